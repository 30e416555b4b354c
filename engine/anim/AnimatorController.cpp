#include "engine/anim/AnimatorController.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, std::vector<AnimatorParameter>>& Registry() {
  static std::map<std::string, std::vector<AnimatorParameter>> r;
  return r;
}

std::unique_ptr<Asset> LoadController(const std::string& path) {
  auto it = Registry().find(path);
  if (it == Registry().end()) return nullptr;
  auto c = std::make_unique<AnimatorController>();
  c->SetIdentity(path);
  c->parameters = it->second;
  return c;
}

const bool g_loaderRegistered = [] {
  Resources::RegisterLoader<AnimatorController>(&LoadController);
  return true;
}();
}  // namespace

AnimatorController::~AnimatorController() = default;

void AnimatorController::Register(const std::string& path, std::vector<AnimatorParameter> params) {
  (void)g_loaderRegistered;
  Registry()[path] = std::move(params);
}

}  // namespace engine
