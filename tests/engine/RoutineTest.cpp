// Routine waits, their timing under time scale 0 and 1, nesting and stop rules.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Adds no behaviour of its own; it exists to own the routines under test.
class Host : public Behaviour {
  NZ_COMPONENT(Host, Behaviour)
};
NZ_DEFINE_COMPONENT(Host) {}

class Routines : public nztest::EngineFixture {
 protected:
  // Creates the host on first use and caches the raw pointer. After StartEngine() the cache must
  // be cleared, or the next call would return a component from the previous engine.
  Host* host() {
    if (!host_) host_ = SceneObject::Create("Host")->AddComponent<Host>();
    return host_;
  }
  Host* host_ = nullptr;
};

// Frame on which a routine body passes its wait, for each kind of wait (dt = 1/60).
struct WaitCase {
  const char* name;
  float timeScale;
  std::function<Routine(int&)> body;
  int expectedFrame;  // -1: never within 200 frames
};

// The routine writes through the caller's reference after it has been suspended, so that int must
// outlive the routine; s is a value and is copied into the coroutine.
Routine AfterSeconds(int& frame, float s) {
  co_await Seconds(s);
  frame = Time::frameCount();
}
Routine AfterRealSeconds(int& frame, float s) {
  co_await RealSeconds(s);
  frame = Time::frameCount();
}
Routine AfterNextFrame(int& frame) {
  co_await NextFrame();
  frame = Time::frameCount();
}
Routine AfterPredicate(int& frame) {
  co_await Until([] { return Time::frameCount() >= 5; });
  frame = Time::frameCount();
}
Routine AfterWhile(int& frame) {
  co_await While([] { return Time::frameCount() < 7; });
  frame = Time::frameCount();
}
// The condition holds at once, so frame is written inside StartRoutine, while the frame count is
// still 0.
Routine ImmediatePredicate(int& frame) {
  co_await Until([] { return true; });
  frame = Time::frameCount();
}

}  // namespace

TEST_F(Routines, WaitsEndOnKnownFramesUnderTimeScale) {
  // At 1/60 s a frame, 0.5 s takes 30 frames. At scale 0.5 each frame adds 1/120 s, giving 60, and
  // at scale 0 scaled time stands still, so the wait does not end.
  const std::vector<WaitCase> cases = {
      {"seconds", 1.0f, [](int& f) { return AfterSeconds(f, 0.5f); }, 30},
      {"seconds frozen", 0.0f, [](int& f) { return AfterSeconds(f, 0.5f); }, -1},
      {"seconds half speed", 0.5f, [](int& f) { return AfterSeconds(f, 0.5f); }, 60},
      {"zero seconds waits a frame", 1.0f, [](int& f) { return AfterSeconds(f, 0.0f); }, 1},
      {"real seconds ignore scale", 0.0f, [](int& f) { return AfterRealSeconds(f, 0.5f); }, 30},
      {"next frame", 1.0f, [](int& f) { return AfterNextFrame(f); }, 1},
      {"next frame frozen", 0.0f, [](int& f) { return AfterNextFrame(f); }, 1},
      {"until", 1.0f, [](int& f) { return AfterPredicate(f); }, 5},
      {"while", 0.0f, [](int& f) { return AfterWhile(f); }, 7},
      {"until already true does not wait", 1.0f, [](int& f) { return ImmediatePredicate(f); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new engine, so frame counts start from 0 and the expected numbers do not
    // depend on earlier cases.
    StartEngine();
    host_ = nullptr;
    Time::SetTimeScale(c.timeScale);
    int frame = -1;
    host()->StartRoutine(c.body(frame));
    // -1 means not yet resumed. The loop ends as soon as a frame is recorded, and for the
    // immediate case it makes no step at all.
    for (int i = 0; i < 200 && frame < 0; ++i) Step();
    EXPECT_EQ(frame, c.expectedFrame);
  }
}

TEST_F(Routines, RunsSynchronouslyToTheFirstWaitAndResumesAfterUpdate) {
  std::vector<std::string> log;
  // A coroutine lambda reaches its captures through the closure object, so the closure is kept in
  // a named local that outlives the routine. Calling a temporary lambda would leave the captures
  // dangling after the first wait.
  auto body = [&]() -> Routine {
    log.push_back("first");
    co_await NextFrame();
    log.push_back("second");
  };
  RoutineHandle h = host()->StartRoutine(body());
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  EXPECT_TRUE(h.IsRunning());
  Step();
  EXPECT_EQ(log.size(), 2u);
  EXPECT_FALSE(h.IsRunning());
  StopRoutine(h);  // stopping a finished routine is harmless
}

TEST_F(Routines, StopFromInsideItsOwnStepFinishesTheStepThenEnds) {
  std::vector<std::string> log;
  // Captured by reference and assigned only when StartRoutine returns. Step 0 runs before that, so
  // the stop waits for i == 1, when the handle is set.
  RoutineHandle self;
  auto body = [&]() -> Routine {
    for (int i = 0;; ++i) {
      log.push_back("step" + std::to_string(i));
      if (i == 1) {
        StopRoutine(self);
        log.push_back("after-stop");
      }
      co_await NextFrame();
    }
  };
  self = host()->StartRoutine(body());
  // The first of these frames logs step1 and after-stop; the routine is then not resumed from its
  // next wait, so the other four add nothing.
  Step(5);
  EXPECT_EQ(log, (std::vector<std::string>{"step0", "step1", "after-stop"}));
  EXPECT_FALSE(self.IsRunning());
}

TEST_F(Routines, SubRoutinesAwaitedInlineAndByHandle) {
  std::vector<std::string> log;
  // name is taken by value so that the coroutine keeps its own copy across the waits.
  auto child = [&](std::string name, int frames) -> Routine {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    log.push_back(name + "@" + std::to_string(Time::frameCount()));
  };
  auto parent = [&]() -> Routine {
    co_await child("inline", 2);
    log.push_back("parent-after-inline@" + std::to_string(Time::frameCount()));
    // Started without a host on frame 2, the child waits three frames and ends on frame 5; the
    // parent resumes from the handle within that same frame.
    RoutineHandle h = StartRoutine(nullptr, child("handle", 3));
    co_await h;
    log.push_back("parent-done@" + std::to_string(Time::frameCount()));
  };
  host()->StartRoutine(parent());
  Step(10);
  EXPECT_EQ(log, (std::vector<std::string>{"inline@2", "parent-after-inline@2", "handle@5", "parent-done@5"}));
}

TEST_F(Routines, StoppingAParentStopsItsInlineChild) {
  int childTicks = 0;
  auto child = [&]() -> Routine {
    for (;;) {
      ++childTicks;
      co_await NextFrame();
    }
  };
  // The child is awaited directly and has no handle of its own, so stopping the parent is the only
  // way this test ends it.
  auto parent = [&]() -> Routine { co_await child(); };
  RoutineHandle h = host()->StartRoutine(parent());
  Step(2);
  StopRoutine(h);
  // One tick at the start and one in each of two frames make 3; the count must still be 3 after
  // three more frames.
  int seen = childTicks;
  Step(3);
  EXPECT_EQ(childTicks, seen);
}

TEST_F(Routines, HostDestructionEndsRoutinesAtTheEndOfTheFrame) {
  int ticks = 0;
  auto body = [&]() -> Routine {
    for (;;) {
      ++ticks;
      co_await NextFrame();
    }
  };
  RoutineHandle h = host()->StartRoutine(body());
  // Destruction takes effect during the following Step, so the handle is checked only after it.
  // host_ keeps the old address, and host() is not called again here.
  Destroy(&host()->gameObject());
  Step();
  EXPECT_FALSE(h.IsRunning());
  int seen = ticks;
  Step(3);
  EXPECT_EQ(ticks, seen);
}

TEST_F(Routines, EndOfFrameAndFixedStepWaits) {
  std::vector<std::string> log;
  auto eof = [&]() -> Routine {
    co_await EndOfFrame();
    log.push_back("eof@" + std::to_string(Time::frameCount()));
    // Awaited at the end of frame 1, this resumes at the end of frame 2, not again in the same
    // frame.
    co_await EndOfFrame();
    log.push_back("eof@" + std::to_string(Time::frameCount()));
  };
  auto fixed = [&]() -> Routine {
    co_await NextFixedStep();
    // The suffix records that the routine was resumed inside the fixed step, which on frame 2
    // comes before the end-of-frame resume.
    log.push_back("fixed@" + std::to_string(Time::frameCount()) + (Time::inFixedTimeStep() ? "+in" : ""));
  };
  StartEngine(0.01);  // fixed steps of 0.02 s happen every second frame
  host_ = nullptr;
  host()->StartRoutine(eof());
  host()->StartRoutine(fixed());
  Step(3);
  EXPECT_EQ(log, (std::vector<std::string>{"eof@1", "fixed@2+in", "eof@2"}));
}

TEST_F(Routines, AwaitsAsyncOperations) {
  auto op = std::make_shared<AsyncOperation>();
  int frame = -1;
  auto body = [&]() -> Routine {
    co_await op;
    frame = Time::frameCount();
  };
  host()->StartRoutine(body());
  Step(3);
  // Completed between frames 3 and 4, so the routine sees it on the next step, frame 4.
  op->Complete();
  Step();
  EXPECT_EQ(frame, 4);
}

TEST_F(Routines, PredicatesMayCaptureSharedState) {
  auto op = std::make_shared<AsyncOperation>();
  std::weak_ptr<AsyncOperation> watch = op;
  int frame = -1;
  // The shared pointer is a parameter, so the coroutine owns a copy, and each predicate holds
  // another.
  auto body = [&frame](std::shared_ptr<AsyncOperation> o) -> Routine {
    auto done = [o] { return o->isDone(); };
    co_await Until(done);
    frame = Time::frameCount();
    auto pending = [o] { return !o->isDone(); };
    // The operation is already done, so this wait passes at once and the routine finishes on frame
    // 3.
    co_await While(pending);
  };
  host()->StartRoutine(body(op));
  Step(2);
  op->Complete();
  Step();
  EXPECT_EQ(frame, 3);
  op.reset();
  Step();
  // With the test's own pointer reset, expiry proves that the finished routine has released its
  // parameter and both predicates.
  EXPECT_TRUE(watch.expired());
}
