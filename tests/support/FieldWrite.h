#pragma once
// Writes a component's field by its declared name, as data-driven setup does.
#include <nlohmann/json.hpp>

#include <string>

namespace engine {
class Component;
}  // namespace engine

namespace nztest {

// False when the type declares no such field or the value does not fit it.
bool WriteField(engine::Component& c, const std::string& name, const nlohmann::json& value);

}  // namespace nztest
