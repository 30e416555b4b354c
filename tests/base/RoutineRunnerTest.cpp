// The job runner: named queues advancing one action a frame each, the immediate queue drained in
// its frame, a failing action ending the frame's walk, the ready-made routines and their timing,
// the web fetch handing over failed requests too, and the process-wide manager with its runner.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/RoutineManager.h"
#include "base/RoutineRunner.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestSystem.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"

using engine::Time;

namespace {

// Quarter-second frames keep the waits exact.
class Jobs : public nztest::EngineFixture {
 protected:
  // The engine is started before the runner is made, since the runner hangs on a scene object.
  void SetUp() override {
    StartEngine(0.25);
    runner_ = engine::SceneObject::Create("Jobs")->AddComponent<RoutineRunner>();
  }
  // Runs `frames` frames and notes "<what>@<frame>" as actions fire.
  RoutineRunner::Action Note(const std::string& what) {
    // The frame number is read when the action fires, not when Note is called, so an entry shows
    // when the runner really got to it. The lambda holds `this`, so actions must not outlive the
    // fixture.
    return [this, what] { log_.push_back(what + "@" + std::to_string(Time::frameCount())); };
  }
  int Frame() const { return Time::frameCount(); }
  std::string At(const std::string& what, int frame) const { return what + "@" + std::to_string(frame); }

  // Belongs to its scene object; the fixture only borrows it.
  RoutineRunner* runner_ = nullptr;
  std::vector<std::string> log_;
};

}  // namespace

TEST_F(Jobs, EachQueueAdvancesOneActionAFrame) {
  for (const char* a : {"a1", "a2", "a3"}) runner_->AddActionToQueue("a", Note(a));
  for (const char* t : {"x", "y", "z"}) runner_->AddActionToQueue(t, Note(t));
  // Queued actions wait for the next step, so the first can fire in the frame after this one.
  const int f = Frame() + 1;
  Step(4);
  // Queue "a" needs three frames, f to f + 2, for its three actions. "x", "y" and "z" are queues
  // of their own, so all fire in f, in the order the queues were first used. The fourth step adds
  // nothing.
  EXPECT_EQ(log_, (std::vector<std::string>{At("a1", f), At("x", f), At("y", f), At("z", f), At("a2", f + 1), At("a3", f + 2)}));
}

TEST_F(Jobs, TheImmediateQueueDrainsInItsFrame) {
  runner_->AddActionToQueue("later", Note("later"));
  runner_->AddActionToImmediate(Note("i1"));
  runner_->AddActionToImmediate([this] {
    Note("i2")();
    runner_->AddActionToImmediate(Note("i3"));  // added while draining: same frame
  });
  const int f = Frame() + 1;
  Step();
  // "later" was added first but comes last: the immediate queue is drained before the named ones
  // are walked.
  EXPECT_EQ(log_, (std::vector<std::string>{At("i1", f), At("i2", f), At("i3", f), At("later", f)}));
  EXPECT_EQ(runner_->QueuedCount(RoutineRunner::IMMEDIATE_TASK), 0);
}

TEST_F(Jobs, ClearingAndNewQueues) {
  runner_->AddActionToQueue("a", Note("a1"));
  runner_->AddActionToQueue("a", Note("a2"));
  // Clearing an unknown or empty name must leave the other queues alone, hence the count of 2
  // below.
  runner_->ClearQueue("nope");
  runner_->ClearQueue("");
  EXPECT_EQ(runner_->QueuedCount("a"), 2);
  runner_->AddActionToQueue("b", [this] {
    Note("b")();
    runner_->AddActionToQueue("new", Note("new"));  // a queue made during the walk
  });
  const int f = Frame() + 1;
  Step();
  // a1 has fired in frame f; this drops a2 before its turn in f + 1.
  runner_->ClearQueue("a");
  Step(2);
  // The queue "new" was made during the walk of frame f, yet its action waits for f + 1.
  EXPECT_EQ(log_, (std::vector<std::string>{At("a1", f), At("b", f), At("new", f + 1)}));
}

TEST_F(Jobs, AFailingActionEndsTheFramesWalk) {
  int exceptions = 0;
  // The listener writes to a local by reference, so it has to be removed before the test returns.
  auto token = engine::Log::OnMessage().Add([&](const std::string&, const std::string&, engine::LogType t) {
    if (t == engine::LogType::Exception) ++exceptions;
  });
  runner_->AddActionToQueue("a", [] { throw std::runtime_error("broken"); });
  runner_->AddActionToQueue("a", Note("a2"));
  runner_->AddActionToQueue("b", Note("b"));
  const int f = Frame() + 1;
  Step();
  // "b" is skipped as well: the exception from "a" stops the walk before it gets there.
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(exceptions, 1);
  Step();
  // The throwing action has left its queue and is not tried again, so a2 is next. "b" lost a frame
  // but not its action.
  EXPECT_EQ(log_, (std::vector<std::string>{At("a2", f + 1), At("b", f + 1)}));
  engine::Log::OnMessage().Remove(token);
}

TEST_F(Jobs, ReadyMadeRoutinesKeepTheirTiming) {
  const int f = Frame();  // routines run at once up to their first wait
  runner_->StartRoutine(RoutineRunner::ActionOneByOne({Note("one"), Note("two"), Note("three")}));
  runner_->StartRoutine(RoutineRunner::ActionOneByOneWithDelay({Note("d1"), Note("d2")}, 0.5f));
  runner_->StartRoutine(RoutineRunner::ActionAfterDelay(Note("late"), 0.75f));
  // The trailing 7 is handed to the action when the delay is over, giving "with 7".
  runner_->StartRoutine(RoutineRunner::ActionAfterDelay<int>([this](int v) { Note("with " + std::to_string(v))(); }, 0.25f, 7));
  runner_->StartRoutine(RoutineRunner::DelayBetweenActions(Note("a"), 0.5f, Note("b")));
  Step(6);
  // At 0.25 s a frame, waits of 0.25, 0.5 and 0.75 s end one, two and three frames after f. Within
  // one frame the entries follow the order in which the routines were started, so f + 2 reads
  // "three", "d2", "b".
  const std::vector<std::string> want = {At("one", f),      At("d1", f),   At("a", f),    At("two", f + 1),
                                         At("with 7", f + 1), At("three", f + 2), At("d2", f + 2), At("b", f + 2),
                                         At("late", f + 3)};
  EXPECT_EQ(log_, want);
}

TEST_F(Jobs, PolledConditions) {
  int asked = 0;
  // The interval of 0.5 s is two frames, and the wait comes before the question. The answer false
  // then ends the routine after a single call.
  engine::RoutineHandle once = runner_->StartRoutine(RoutineRunner::InfiniteDoOneAction([&] { ++asked; return false; }, 0.5f));
  Step();
  EXPECT_TRUE(once.IsRunning());  // a false condition still waits one interval
  EXPECT_EQ(asked, 0);
  Step();
  EXPECT_FALSE(once.IsRunning());
  EXPECT_EQ(asked, 1);

  int polls = 0;
  std::vector<int> frames;
  engine::RoutineHandle every = runner_->StartRoutine(RoutineRunner::EveryFrameDoOneAction([&] {
    frames.push_back(Time::frameCount());
    // True asks for another frame. The third call gives false, so the last two of the five steps
    // must add no frame.
    return ++polls < 3;
  }));
  EXPECT_TRUE(frames.empty());  // not in the starting frame
  const int f = Frame();
  Step(5);
  EXPECT_EQ(frames, (std::vector<int>{f + 1, f + 2, f + 3}));
  EXPECT_FALSE(every.IsRunning());

  int repeats = 0;
  runner_->StartRoutine(RoutineRunner::InfiniteDoOneAction([&] { return ++repeats < 3; }, 0.5f));
  // Three calls two frames apart take six steps; the other two leave room for a fourth call, which
  // must not come.
  Step(8);
  EXPECT_EQ(repeats, 3);
}

TEST_F(Jobs, TheWebFetchHandsOverFailedRequestsToo) {
  engine::WebRequestSystem::Get().SetPollWaitMilliseconds(5);
  nztest::LoopbackServer server;
  server.Put("/ok", nztest::LoopbackServer::Reply::Of("fine"));
  const std::string base = server.Base();

  struct Got {
    // -1 means no answer yet; the waiting loop below relies on it.
    long code = -1;
    std::string body, error;
  } ok, missing;
  // The callback keeps a reference to its Got, so both records must live until their requests
  // finish. It copies what it needs out of the request during the call.
  auto keep = [](Got& g) {
    return [&g](engine::WebRequest& r) {
      g.code = r.responseCode();
      g.body = r.body().value_or("");
      g.error = r.error();
    };
  };
  runner_->StartRoutine(RoutineRunner::WWWLoader(base + "/ok", keep(ok)));
  runner_->StartRoutine(RoutineRunner::WWWLoader(base + "/missing", keep(missing)));
  // Replies come over a real socket, so their frame can't be foretold. The bound keeps a lost
  // reply from hanging the test; the code then stays -1 and the checks below fail.
  for (int i = 0; i < 4000 && (ok.code < 0 || missing.code < 0); ++i) Step();
  EXPECT_EQ(ok.code, 200);
  EXPECT_EQ(ok.body, "fine");
  EXPECT_TRUE(ok.error.empty());
  EXPECT_EQ(missing.code, 404);
  // A 404 is a full reply, yet it carries an error text, and the callback still ran.
  EXPECT_FALSE(missing.error.empty());
}

TEST_F(Jobs, TheManagerHostsEverythingOnItsRunner) {
  RoutineManager& manager = RoutineManager::Instance();
  EXPECT_EQ(&RoutineManager::Instance(), &manager);
  RoutineRunner* host = manager.hoster();
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->gameObject().name(), "RoutineRunner");
  EXPECT_TRUE(host->gameObject().IsKeptAcrossLoads());

  const int f = Frame();
  manager.DoAction({Note("list1"), Note("list2")});
  manager.DoActionWithDelay({Note("slow1"), Note("slow2")}, 0.25f);
  manager.DoAction(RoutineRunner::ActionAfterDelay(Note("routine"), 0.5f));
  manager.QueueAction("q", Note("q1"));
  manager.QueueAction("q", Note("q2"));
  manager.ImmediateAction(Note("now"));
  Step(3);
  // DoAction and DoActionWithDelay fire their first action at once, in f, while queued and
  // immediate ones wait for f + 1. Within f + 1 the immediate queue comes first, then "q", then
  // the resumed routines, so "list2" and "slow2" follow "q1".
  EXPECT_EQ(log_, (std::vector<std::string>{At("list1", f), At("slow1", f), At("now", f + 1), At("q1", f + 1),
                                            At("list2", f + 1), At("slow2", f + 1), At("q2", f + 2), At("routine", f + 2)}));

  // Emptied so that the final check sees only what fires from here on.
  log_.clear();
  manager.QueueAction("q", Note("dropped"));
  manager.ClearQueue("q");
  manager.Dispose();
  Step();
  EXPECT_EQ(manager.hoster(), nullptr);
  EXPECT_NE(engine::SceneObject::Find("RoutineRunner"), nullptr);  // the object stays
  EXPECT_FALSE(manager.DoAction({Note("never")}).IsRunning());  // logged, nothing runs
  manager.QueueAction("q", Note("never"));
  Step(2);
  EXPECT_TRUE(log_.empty());

  // A new run of the engine gets a manager with a live runner.
  StartEngine(0.25);
  // Instance() is asked again because the earlier manager was disposed and the engine restarted.
  RoutineManager& fresh = RoutineManager::Instance();
  ASSERT_NE(fresh.hoster(), nullptr);
  fresh.ImmediateAction(Note("fresh"));
  Step();
  EXPECT_EQ(log_.size(), 1u);
  // The manager is process-wide, so it is let go here rather than left for the next test.
  RoutineManager::Release();
}
