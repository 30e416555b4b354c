/*
 * Holds controller definitions in a process-wide table by path, from which the loader given to
 * Resources builds an asset on request.
 */
#include "engine/anim/AnimatorController.h"

#include <map>

namespace engine {

namespace {
struct Entry {
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorMotion> motions;
};

// A function-local static is built on first use, so Register also works during static
// initialisation.
std::map<std::string, Entry>& Registry() {
  static std::map<std::string, Entry> r;
  return r;
}

std::unique_ptr<Asset> LoadController(const std::string& path) {
  auto it = Registry().find(path);
  if (it == Registry().end()) return nullptr;
  auto c = std::make_unique<AnimatorController>();
  c->SetIdentity(path);
  c->parameters = it->second.parameters;
  c->motions = it->second.motions;
  return c;
}

const bool g_loaderRegistered = [] {
  Resources::RegisterLoader<AnimatorController>(&LoadController);
  return true;
}();
}  // namespace

AnimatorController::~AnimatorController() = default;

void AnimatorController::Register(const std::string& path, std::vector<AnimatorParameter> params,
                                  std::vector<AnimatorMotion> motions) {
  (void)g_loaderRegistered;
  // Registering a path again replaces its entry; controllers already built keep their own copied
  // lists.
  Registry()[path] = Entry{std::move(params), std::move(motions)};
}

}  // namespace engine
