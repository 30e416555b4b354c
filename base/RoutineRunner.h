#pragma once
// The component that steps the base library's jobs: named queues of which each advances by one
// action per frame, an "immediate" queue drained every frame, and ready-made routines (actions one
// per frame or with pauses, a delayed action, polled conditions, a web fetch).
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class WebRequest;
}

class RoutineRunner : public engine::Behaviour {
  NZ_COMPONENT(RoutineRunner, engine::Behaviour)

 public:
  using Action = std::function<void()>;
  static constexpr const char* IMMEDIATE_TASK = "immediate";

  // Creates the task's queue when missing, then appends.
  void AddActionToQueue(const std::string& taskName, Action action);
  void AddActionToImmediate(Action action);
  // Empties the task's queue; unknown and empty names are ignored.
  void ClearQueue(const std::string& taskName);
  // Actions waiting under the task (0 for an unknown one).
  int QueuedCount(const std::string& taskName) const;

  // Routines for a caller to start on a component.
  static engine::Routine ActionOneByOne(std::vector<Action> actionList);
  static engine::Routine ActionOneByOneWithDelay(std::vector<Action> actionList, float delayTime);
  static engine::Routine ActionAfterDelay(Action action, float delayTime);
  template <class T>
  static engine::Routine ActionAfterDelay(std::function<void(T)> action, float delayTime, T para) {
    co_await engine::Seconds(delayTime);
    if (action) action(para);
  }
  static engine::Routine DelayBetweenActions(Action a, float delayTime, Action b);
  // Waits `interval`, asks the condition, and again while it holds.
  static engine::Routine InfiniteDoOneAction(std::function<bool()> condition, float interval);
  // From the next frame on, asks the condition once a frame while it holds.
  static engine::Routine EveryFrameDoOneAction(std::function<bool()> condition);
  // Fetches `path` and hands the finished request over, failed or not: the callback reads its error.
  static engine::Routine WWWLoader(std::string path, std::function<void(engine::WebRequest&)> onSucceed);

  void Update() override;

 private:
  std::deque<Action>* Queue(const std::string& taskName);
  // False when the action failed: the frame's walk stops there.
  bool RunAction(const Action& action);

  // One queue per task, in the order the tasks were first used.
  std::vector<std::pair<std::string, std::deque<Action>>> mQueuedActions;
  Action mInvokeAction;
};
