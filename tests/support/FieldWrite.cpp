/*
 * Searches the component's own type first and then its bases, so the most derived field of a name
 * wins, even when it has no setter.
 */
#include "support/FieldWrite.h"

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace nztest {

bool WriteField(engine::Component& c, const std::string& name, const nlohmann::json& value) {
  for (const engine::TypeInfo* t = &c.GetType(); t; t = t->Base())
    for (const engine::FieldInfo& f : t->OwnFields())
      if (f.name == name) return f.set && f.set(c, value);
  return false;
}

}  // namespace nztest
