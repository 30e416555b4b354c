#pragma once
// The process-wide runner for small timed jobs that belong to no scene object: it hosts every
// routine and queue on a runner component of its own, on an object kept across scene loads.
#include <functional>
#include <string>
#include <vector>

#include "base/RoutineRunner.h"
#include "base/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class RoutineManager : public Singleton<RoutineManager> {
 public:
  // Declared as the intended number of routines at once; nothing holds to it.
  static constexpr int MaxRunningRoutinesCount = 5;

  // Makes the runner object "RoutineRunner" and keeps it across scene loads.
  RoutineManager();

  // The manager of the running engine: one left from an earlier run is made afresh.
  static RoutineManager& Instance();

  engine::RoutineHandle DoAction(std::vector<RoutineRunner::Action> actionList);
  engine::RoutineHandle DoActionWithDelay(std::vector<RoutineRunner::Action> actionList, float delay);
  engine::RoutineHandle DoAction(engine::Routine routine);
  void QueueAction(const std::string& taskName, RoutineRunner::Action action);
  void ImmediateAction(RoutineRunner::Action action);
  void ClearQueue(const std::string& taskName);
  // Destroys the runner component (its object stays); the manager's calls fail afterwards.
  void Dispose() override;

  RoutineRunner* hoster() const { return m_Hoster.get(); }

 private:
  // The runner, or null (logged) once it is gone.
  RoutineRunner* Runner() const;

  engine::Ref<RoutineRunner> m_Hoster;
  std::uint64_t runStamp_ = 0;
};
