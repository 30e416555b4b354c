/*
 * Steps queued actions from Update and supplies coroutines for timed work. Queued actions go
 * through RunAction, which logs exceptions and tells Update whether to go on. The coroutines call
 * their actions directly, without that catch, and take their arguments by value so that these
 * outlive the pauses.
 */
#include "base/RoutineRunner.h"

#include <exception>
#include <memory>

#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestOperation.h"

NZ_DEFINE_COMPONENT(RoutineRunner) {}

std::deque<RoutineRunner::Action>* RoutineRunner::Queue(const std::string& taskName) {
  // A linear search keeps the tasks in order of first use, which is also the order Update serves
  // them in.
  for (auto& [name, queue] : mQueuedActions)
    if (name == taskName) return &queue;
  return nullptr;
}

void RoutineRunner::AddActionToQueue(const std::string& taskName, Action action) {
  std::deque<Action>* queue = Queue(taskName);
  if (!queue) {
    mQueuedActions.emplace_back(taskName, std::deque<Action>());
    queue = &mQueuedActions.back().second;
  }
  queue->push_back(std::move(action));
}

void RoutineRunner::AddActionToImmediate(Action action) { AddActionToQueue(IMMEDIATE_TASK, std::move(action)); }

void RoutineRunner::ClearQueue(const std::string& taskName) {
  if (taskName.empty()) return;
  // Only the waiting actions go. The entry stays, so the task keeps its place and Update's indexes
  // remain valid.
  if (std::deque<Action>* queue = Queue(taskName)) queue->clear();
}

int RoutineRunner::QueuedCount(const std::string& taskName) const {
  for (const auto& [name, queue] : mQueuedActions)
    if (name == taskName) return static_cast<int>(queue.size());
  return 0;
}

bool RoutineRunner::RunAction(const Action& action) {
  // An empty action counts as done and does not stop the frame.
  if (!action) return true;
  try {
    action();
    return true;
  } catch (const std::exception& e) {
    engine::Log::Exception(std::string("RoutineRunner - an action failed: ") + e.what());
  } catch (...) {
    engine::Log::Exception("RoutineRunner - an action failed");
  }
  return false;
}

void RoutineRunner::Update() {
  // Looked up afresh each time: an action may add queues, which moves them.
  for (;;) {
    std::deque<Action>* immediate = Queue(IMMEDIATE_TASK);
    if (!immediate || immediate->empty()) break;
    // Taken out before it runs, so a failing action is not retried and an action may add to this
    // queue. Immediate actions added that way still run in this frame.
    Action action = std::move(immediate->front());
    immediate->pop_front();
    if (!RunAction(action)) return;
  }
  // Queues made during the walk are served from the next frame on.
  const std::size_t count = mQueuedActions.size();
  // With A holding two actions and B one, the first frame runs A1 and B1, the next A2. Indexes are
  // used because a new queue can move the vector's storage; `queue` must not be touched after
  // RunAction.
  for (std::size_t i = 0; i < count; ++i) {
    std::deque<Action>& queue = mQueuedActions[i].second;
    if (queue.empty()) continue;
    mInvokeAction = std::move(queue.front());
    queue.pop_front();
    const Action action = mInvokeAction;
    // The remaining queues wait for the next frame after a failure.
    if (!RunAction(action)) return;
  }
}

engine::Routine RoutineRunner::ActionOneByOne(std::vector<Action> actionList) {
  for (std::size_t i = 0; i < actionList.size(); ++i) {
    // Empty entries still take up their frame.
    if (i > 0) co_await engine::NextFrame();
    if (actionList[i]) actionList[i]();
  }
}

engine::Routine RoutineRunner::ActionOneByOneWithDelay(std::vector<Action> actionList, float delayTime) {
  for (std::size_t i = 0; i < actionList.size(); ++i) {
    if (i > 0) co_await engine::Seconds(delayTime);
    if (actionList[i]) actionList[i]();
  }
  // Holds the routine open for one last pause: three actions with a delay of 2 run at 0, 2 and 4
  // seconds, and it ends at 6.
  if (!actionList.empty()) co_await engine::Seconds(delayTime);
}

engine::Routine RoutineRunner::ActionAfterDelay(Action action, float delayTime) {
  co_await engine::Seconds(delayTime);
  if (action) action();
}

engine::Routine RoutineRunner::DelayBetweenActions(Action a, float delayTime, Action b) {
  if (a) a();
  co_await engine::Seconds(delayTime);
  if (b) b();
}

engine::Routine RoutineRunner::InfiniteDoOneAction(std::function<bool()> condition, float interval) {
  do {
    // The wait comes before the question, so an empty condition means one pause and then the end.
    co_await engine::Seconds(interval);
  } while (condition && condition());
}

engine::Routine RoutineRunner::EveryFrameDoOneAction(std::function<bool()> condition) {
  do {
    co_await engine::NextFrame();
  } while (condition && condition());
}

engine::Routine RoutineRunner::WWWLoader(std::string path, std::function<void(engine::WebRequest&)> onSucceed) {
  // The local pointer keeps the operation alive across the wait and during the callback.
  const std::shared_ptr<engine::AsyncOperation> operation = engine::WebRequest::Get(path)->Send();
  co_await operation;
  auto* web = static_cast<engine::WebRequestOperation*>(operation.get());
  if (onSucceed) onSucceed(web->request());
}
