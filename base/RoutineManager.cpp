/*
 * Passes jobs on to a single RoutineRunner, which does the actual stepping. The manager holds that
 * component by a reference that can turn null, so the forwarding calls fetch it through Runner and
 * check it each time. Without a runner, routines give an empty handle and queued actions are
 * dropped, with an error logged.
 */
#include "base/RoutineManager.h"

#include "base/PerRun.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

// The stamp is taken even when no engine runs; it is 0 then, so Instance replaces this manager
// once an engine is current.
RoutineManager::RoutineManager() : runStamp_(CurrentRunStamp()) {
  if (!engine::Engine::Current()) {
    engine::Log::Error("RoutineManager - no engine runs");
    return;
  }
  engine::SceneObject* host = engine::SceneObject::Create("RoutineRunner");
  m_Hoster = host->AddComponent<RoutineRunner>();
  host->DontDestroyOnLoad();
}

RoutineManager& RoutineManager::Instance() {
  // HasInstance comes first so that the stamp is read from an existing manager. With a stored
  // stamp of 1 and a current one of 2, the old manager is released before the next is fetched.
  if (HasInstance() && Singleton<RoutineManager>::Instance().runStamp_ != CurrentRunStamp()) Release();
  return Singleton<RoutineManager>::Instance();
}

RoutineRunner* RoutineManager::Runner() const {
  RoutineRunner* runner = m_Hoster.get();
  if (!runner) engine::Log::Error("RoutineManager - the runner is gone");
  return runner;
}

engine::RoutineHandle RoutineManager::DoAction(std::vector<RoutineRunner::Action> actionList) {
  RoutineRunner* runner = Runner();
  return runner ? runner->StartRoutine(RoutineRunner::ActionOneByOne(std::move(actionList))) : engine::RoutineHandle();
}

engine::RoutineHandle RoutineManager::DoActionWithDelay(std::vector<RoutineRunner::Action> actionList, float delay) {
  RoutineRunner* runner = Runner();
  return runner ? runner->StartRoutine(RoutineRunner::ActionOneByOneWithDelay(std::move(actionList), delay))
                : engine::RoutineHandle();
}

engine::RoutineHandle RoutineManager::DoAction(engine::Routine routine) {
  RoutineRunner* runner = Runner();
  return runner ? runner->StartRoutine(std::move(routine)) : engine::RoutineHandle();
}

void RoutineManager::QueueAction(const std::string& taskName, RoutineRunner::Action action) {
  if (RoutineRunner* runner = Runner()) runner->AddActionToQueue(taskName, std::move(action));
}

void RoutineManager::ImmediateAction(RoutineRunner::Action action) {
  if (RoutineRunner* runner = Runner()) runner->AddActionToImmediate(std::move(action));
}

void RoutineManager::ClearQueue(const std::string& taskName) {
  if (RoutineRunner* runner = Runner()) runner->ClearQueue(taskName);
}

void RoutineManager::Dispose() {
  // Reads the reference directly, so disposing twice logs no error. The stamp stays unchanged.
  if (RoutineRunner* runner = m_Hoster.get()) engine::Destroy(runner);
}
