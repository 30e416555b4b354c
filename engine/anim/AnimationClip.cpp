/*
 * Stores curves and events and writes the curves' values at a given time onto an object and its
 * descendants. Names are resolved as rarely as possible: a curve's role is fixed when it is added,
 * its property entry is kept once found, and the transforms its path leads to are kept for the few
 * objects sampled last. Sample writes plain properties and active flags curve by curve but gathers
 * rotation axes and applies them at the end. These caches are mutable members changed by const
 * calls, so sampling one clip from two threads at once isn't possible without a lock.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>

#include "engine/anim/AnimatedProperties.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ScratchVector.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// A local static exists from its first use, so builders can be registered during static
// initialization.
std::map<std::string, AnimationClip::Builder>& Builders() {
  static std::map<std::string, AnimationClip::Builder> b;
  return b;
}

std::unique_ptr<Asset> LoadClip(const std::string& path) {
  auto it = Builders().find(path);
  // Null tells the caller that no builder is known for this path.
  if (it == Builders().end()) return nullptr;
  auto clip = std::make_unique<AnimationClip>();
  clip->SetIdentity(path);
  it->second(*clip);
  return clip;
}

const bool g_loaderRegistered = [] {
  Resources::RegisterLoader<AnimationClip>(&LoadClip);
  return true;
}();

int EulerAxis(const std::string& property) {
  if (property == "localEulerAngles.x") return 0;
  if (property == "localEulerAngles.y") return 1;
  if (property == "localEulerAngles.z") return 2;
  return -1;
}
}  // namespace

AnimationClip::~AnimationClip() = default;

AnimationClip* AnimationClip::Create(const std::string& name) {
  (void)g_loaderRegistered;
  static std::uint64_t counter = 0;
  auto clip = std::make_unique<AnimationClip>();
  // The counter keeps paths apart when names repeat: two clips named "Open" end in "1/Open" and
  // "2/Open" if they are the first two made.
  std::string path = "Generated/AnimationClip/" + std::to_string(++counter) + "/" + name;
  return Resources::Add<AnimationClip>(path, std::move(clip));
}

void AnimationClip::Register(const std::string& path, Builder build) {
  (void)g_loaderRegistered;
  Builders()[path] = std::move(build);
}

void AnimationClip::SetCurve(const std::string& path, const std::string& typeName, const std::string& property,
                             AnimationCurve curve) {
  // The length only grows; replacing a curve by a shorter one doesn't reduce it.
  length = std::max(length, curve.lastTime());
  for (auto& b : curves_) {
    if (b.path == path && b.typeName == typeName && b.property == property) {
      // The names are unchanged, so the curve's role and property entry still hold.
      b.curve = std::move(curve);
      return;
    }
  }
  // The three lists share one index per curve and must grow and be cleared together.
  curves_.push_back({path, typeName, property, std::move(curve)});
  roles_.push_back(RoleOf(curves_.back()));
  entries_.push_back(nullptr);
}

const AnimatedProperties::Entry* AnimationClip::PropertyEntry(std::size_t curve) const {
  const AnimatedProperties::Entry*& entry = entries_[curve];
  // A miss isn't remembered, so a property registered after the first sample is still picked up.
  if (!entry) entry = AnimatedProperties::Find(curves_[curve].typeName, curves_[curve].property);
  return entry;
}

AnimationClip::CurveRole AnimationClip::RoleOf(const CurveBinding& b) {
  if (b.typeName == "GameObject")
    return {b.property == "active" || b.property == "m_IsActive" ? CurveRole::kActive : CurveRole::kIgnored};
  if (b.typeName == "Transform") {
    const int axis = EulerAxis(b.property);
    if (axis >= 0) return {CurveRole::kEuler, static_cast<signed char>(axis)};
    // Scale and position axes go straight to the transform, without a component search by type
    // name.
    return {CurveRole::kProperty, -1, true};
  }
  return {CurveRole::kProperty, -1, false};
}

// Returns the kept lookups for this object, moved to the front of the list. The pointer goes into
// targets_, so another sample of this clip can make it refer to a different object.
AnimationClip::Targets* AnimationClip::TargetsOf(const Ref<SceneObject>& root) const {
  constexpr std::size_t kKept = 4;
  ++samples_;
  const std::uint64_t key = root.Key();
  auto it = std::find_if(targets_.begin(), targets_.end(), [key](const Targets& t) { return t.root == key; });
  if (it == targets_.end()) {
    if (targets_.size() < kKept) {
      it = targets_.insert(targets_.end(), Targets{});
    } else {
      // The object sampled longest ago makes room (it sits last).
      it = targets_.end() - 1;
    }
    it->root = key;
    // One less than the current count can't match it, so a new or reused slot is reset below.
    it->pathChanges = SceneObject::pathChanges() - 1;
  }
  // Most recent first: an object sampled every frame is found at once.
  if (it != targets_.begin()) {
    // The entry moves to the front and those before it shift back by one: A, B, C with C sampled
    // becomes C, A, B.
    std::rotate(targets_.begin(), it, it + 1);
    it = targets_.begin();
  }
  Targets& t = *it;
  // A differing number of curves also forces a reset, because both lists are indexed by curve.
  if (t.pathChanges != SceneObject::pathChanges() || t.found.size() != curves_.size()) {
    t.pathChanges = SceneObject::pathChanges();
    t.found.assign(curves_.size(), Ref<Transform>());
    t.looked.assign(curves_.size(), 0);
  }
  return &t;
}

Transform* AnimationClip::Target(SceneObject& root, std::size_t curve, Targets* targets, std::uint64_t sample) const {
  const std::string& path = curves_[curve].path;
  // A curve's write may have changed the hierarchy (a callback of an object switched on or off)
  // or sampled this clip itself: from then on this sample looks up every path again.
  if (sample != samples_ || targets->pathChanges != SceneObject::pathChanges()) return root.transform().Find(path);
  char& looked = targets->looked[curve];
  // A missing path is remembered too, so it costs no search until some path changes.
  if (looked == 2) return nullptr;
  if (looked == 1) {
    // A kept reference can be null by now; the code then falls through to a new search.
    if (Transform* t = targets->found[curve].get()) return t;
  }
  Transform* t = root.transform().Find(path);
  targets->found[curve] = Ref<Transform>(t);
  looked = t ? 1 : 2;
  return t;
}

void AnimationClip::AddEvent(float time, std::string functionName, MethodArg parameter) {
  length = std::max(length, time);
  AnimationEvent e{time, std::move(functionName), std::move(parameter)};
  // upper_bound puts a new event behind those with an equal time, which keeps the order of adding.
  auto it = std::upper_bound(events_.begin(), events_.end(), time,
                             [](float t, const AnimationEvent& ev) { return t < ev.time; });
  events_.insert(it, std::move(e));
}

void AnimationClip::Sample(SceneObject& root, float time, EulerCache* cache) const {
  struct EulerWrite {
    Ref<Transform> transform;
    std::array<std::optional<float>, 3> axes;
  };
  ScratchVector<EulerWrite> scratch;
  std::vector<EulerWrite>& eulers = *scratch;
  Ref<SceneObject> rootRef(&root);
  Targets* targets = TargetsOf(rootRef);
  // The number of this sample is kept to detect a nested one, which would raise samples_.
  const std::uint64_t sample = samples_;
  for (std::size_t i = 0; i < curves_.size(); ++i) {
    const CurveBinding& b = curves_[i];
    const CurveRole role = roles_[i];
    // An earlier curve's write may have destroyed the root; `root` must not be used after that.
    if (!rootRef) return;
    SceneObject* target = &root;
    if (!b.path.empty()) {
      Transform* t = Target(root, i, targets, sample);
      if (!t) continue;
      target = &t->gameObject();
    }
    float value = b.curve.Evaluate(time);
    if (role.kind == CurveRole::kIgnored) continue;
    if (role.kind == CurveRole::kActive) {
      target->SetActive(value > 0.5f);
      continue;
    }
    if (role.kind == CurveRole::kEuler) {
      // Axes are gathered per transform, so curves for x, y and z lead to a single rotation write.
      Transform* t = &target->transform();
      auto it = std::find_if(eulers.begin(), eulers.end(), [t](const EulerWrite& w) { return w.transform.get() == t; });
      if (it == eulers.end()) {
        eulers.push_back({Ref<Transform>(t), {}});
        it = eulers.end() - 1;
      }
      it->axes[static_cast<std::size_t>(role.axis)] = value;
      continue;
    }
    const AnimatedProperties::Entry* entry = PropertyEntry(i);
    if (!entry || !entry->set) continue;
    Component* c = role.onTransform ? &target->transform() : target->GetComponent(b.typeName);
    if (c) entry->set(*c, value);
  }
  for (auto& w : eulers) {
    Transform* t = w.transform.get();
    if (!t) continue;
    Vector3 e;
    Vector3* kept = nullptr;
    if (cache) {
      auto [it, fresh] = cache->try_emplace(w.transform.Key());
      // The transform's rotation is read only the first time; later samples build on the kept
      // angles, since angles read back from a rotation can come out as a different but equal
      // triple. With (0, 90, 0) kept, a curve setting x to 30 gives (30, 90, 0).
      if (fresh) it->second = t->localEulerAngles();
      kept = &it->second;
      e = *kept;
    } else {
      e = t->localEulerAngles();
    }
    for (int i = 0; i < 3; ++i)
      if (w.axes[i]) e[i] = *w.axes[i];
    if (kept) *kept = e;
    t->SetLocalEulerAngles(e);
  }
}

// The range excludes `from` and includes `to`, so back-to-back calls neither repeat nor lose an
// event. For a loop of length 2 with an event at 0.5, moving from 1.8 to 2.6 checks cycles 0 and 1
// and returns the event once, at 2.5.
std::vector<AnimationEvent> AnimationClip::EventsBetween(float from, float to, bool loop) const {
  std::vector<AnimationEvent> out;
  if (events_.empty()) return out;
  const float len = length;
  const bool repeats = (loop || wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong) && len > 0.0f;
  int firstCycle = 0, lastCycle = 0;
  if (repeats) {
    // A negative start means nothing has been passed yet; without this case it would count as
    // cycle -1.
    firstCycle = from < 0.0f ? 0 : static_cast<int>(std::floor(from / len));
    lastCycle = static_cast<int>(std::floor(to / len));
  }
  for (int k = firstCycle; k <= lastCycle; ++k)
    for (const auto& e : events_) {
      const float at = e.time + static_cast<float>(k) * len;
      if (at > from && at <= to) out.push_back(e);
    }
  return out;
}

}  // namespace engine
