#pragma once
// The frame budget of the bundle library: work that must not stall a frame waits a frame once
// 0.016 s of real time have passed since the frame began.
namespace AssetBundles {

class Updater {
 public:
  static constexpr float kFrameBudgetSeconds = 0.016f;

  float RealTimeAtFrameStartSinceStartup = 0.0f;

  // Called at the start of the manager's frame.
  void Update();
  bool Busy() const;
};

}  // namespace AssetBundles
