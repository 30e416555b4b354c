#pragma once
// Window and OpenGL tests skip where a machine has no virtual display or GL. Where both are
// installed (CI sets NOZZLE_REQUIRE_GL=1), the same cases fail instead, so a broken window path
// cannot hide as a skip.
#include <gtest/gtest.h>

namespace nztest {

class GlRequirement {
 public:
  static bool Required();
};

}  // namespace nztest

// Ends the current test (or its SetUp) with a skip, or a failure where GL is required; streams
// the reason like GTEST_SKIP.
#define NOZZLE_SKIP_WITHOUT_GL()                                                                  \
  return GTEST_MESSAGE_(::nztest::GlRequirement::Required() ? "NOZZLE_REQUIRE_GL is set and " : "", \
                        ::nztest::GlRequirement::Required() ? ::testing::TestPartResult::kFatalFailure \
                                                            : ::testing::TestPartResult::kSkip)
