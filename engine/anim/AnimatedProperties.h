#pragma once
// Float properties that clips can drive, by component type name and property name
// ("Camera" + "fieldOfView"). Transform position/scale axes, camera values and canvas-group alpha
// are built in; other modules register their own; rotation axes ("localEulerAngles.x") and
// the object's active flag ("GameObject" + "active") are handled by the clip sampler itself.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Component;

class AnimatedProperties {
 public:
  using Setter = std::function<void(Component&, float)>;
  using Getter = std::function<float(const Component&)>;
  struct Entry {
    Setter set;
    Getter get;
  };

  static void Register(const std::string& typeName, const std::string& property, Setter set, Getter get = {});
  // The entry registered for the pair, or null.
  static const Entry* Find(std::string_view typeName, std::string_view property);
};

}  // namespace engine
