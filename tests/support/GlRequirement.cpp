/*
 * Reads the environment on each call; unset, empty and "0" all mean not required.
 */
#include "support/GlRequirement.h"

#include <cstdlib>
#include <string>

namespace nztest {

bool GlRequirement::Required() {
  const char* v = std::getenv("NOZZLE_REQUIRE_GL");
  return v && *v && std::string(v) != "0";
}

}  // namespace nztest
