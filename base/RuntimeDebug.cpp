/*
 * Watches for taps on a sequence of screen anchors and flips a switch when the last one is hit.
 * `currentInx` is the number of steps passed and so also the index of the anchor expected next.
 * Update advances or resets it on each tap, and a finished sequence is noticed at the start of the
 * following Update, which raises the event.
 */
#include "base/RuntimeDebug.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"

NZ_DEFINE_COMPONENT(RuntimeDebug) {
  t.Field("areaRatio", &RuntimeDebug::areaRatio)
      .Field("CommandPositions", &RuntimeDebug::CommandPositions)
      .Field("currentInx", &RuntimeDebug::currentInx)
      .Field("IsSomethingEnabled", &RuntimeDebug::IsSomethingEnabled);
}

RuntimeDebug* RuntimeDebug::CreateRuntimeCommand(const std::string& name, std::vector<CommandPosEnum> positions,
                                                 std::function<void(bool)> callback) {
  auto* debug = engine::SceneObject::Create(name)->AddComponent<RuntimeDebug>();
  // Update does nothing while the list is empty, so the switch rests until the positions are in.
  debug->CommandPositions = std::move(positions);
  debug->OnEnableStateChanged.Add(std::move(callback));
  return debug;
}

std::vector<RuntimeDebug::CommandPosEnum> RuntimeDebug::FromValues(const std::vector<int>& values) {
  std::vector<CommandPosEnum> out;
  for (int v : values)
    if (v >= LeftTop && v <= Left) out.push_back(static_cast<CommandPosEnum>(v));
  return out;
}

engine::Vector2 RuntimeDebug::AnchorOf(CommandPosEnum pos) {
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  switch (pos) {
    case LeftTop: return {0, h};
    case Top: return {w / 2, h};
    case RightTop: return {w, h};
    case Right: return {w, h / 2};
    case RightBottom: return {w, 0};
    case Bottom: return {w / 2, 0};
    case LeftBottom: return {0, 0};
    case Left: return {0, h / 2};
  }
  return {0, 0};
}

engine::EventToken RuntimeDebug::SetOnEnableStateChangedCallback(std::function<void(bool)> callback) {
  return OnEnableStateChanged.Add(std::move(callback));
}

int RuntimeDebug::areaInPixel() const {
  // At the default ratio a width of 1920 gives 384 pixels, used as the radius vertically too.
  return static_cast<int>(areaRatio * static_cast<float>(engine::Screen::width()));
}

void RuntimeDebug::Start() { gameObject().DontDestroyOnLoad(); }

bool RuntimeDebug::Hits(CommandPosEnum pos, const engine::Vector2& point) const {
  // Neighbouring circles can overlap: on 1920 x 1080 a tap at (0, 810) is 270 pixels from both
  // Left and LeftTop and hits either.
  return engine::Vector2::Distance(point, AnchorOf(pos)) <= static_cast<float>(areaInPixel());
}

void RuntimeDebug::Update() {
  if (CommandPositions.empty()) return;
  const int count = static_cast<int>(CommandPositions.size());
  // Must come before the tap is handled, as it brings the index back into range for the lookup
  // below.
  if (currentInx >= count) {
    currentInx = 0;
    IsSomethingEnabled = !IsSomethingEnabled;
    OnEnableStateChanged.Raise(IsSomethingEnabled);
    engine::Log::Warning("Succeed: " + name() + "enabled " + (IsSomethingEnabled ? "True" : "False"));
  }
  if (!engine::Input::GetMouseButtonDown(0)) return;
  const engine::Vector3 p3 = engine::Input::mousePosition();
  const engine::Vector2 p(p3.x, p3.y);
  // Progress is logged by step number only: the anchors are the code.
  if (Hits(CommandPositions[currentInx], p)) {
    engine::Log::Info("Passed: " + name() + "    <----" + std::to_string(currentInx));
    ++currentInx;
    return;
  }
  if (currentInx >= 2) engine::Log::Info("failed:     <----" + std::to_string(currentInx));
  currentInx = 0;
  // A wrong tap may itself start a new try. With Left, Top, Right expected, tapping Left twice
  // misses Top but leaves the index at 1, not 0.
  if (Hits(CommandPositions[0], p)) {
    engine::Log::Info("Passed: " + name() + "    <----0");
    currentInx = 1;
  }
}
