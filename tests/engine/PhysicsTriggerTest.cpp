// Trigger and collision callbacks: which step reports what, to whom, and what never reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ContactDispatcher.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// One log shared by every ContactLog in the running test, so it records the order of events across
// receivers as well as what each one got. Tests that only care about later frames clear it
// halfway.
std::vector<std::string> g_log;

// Writes "<step> <receiver>: <event> <other>" for every callback it gets; a hook may act on it.
class ContactLog : public Behaviour {
  NZ_COMPONENT(ContactLog, Behaviour)
 public:
  // Empty by default. Tests set it to move, deactivate or destroy objects, or to query physics,
  // from inside a callback, while the step's remaining events are still to be delivered.
  std::function<void(const std::string& event, Collider& other)> hook;

  // The overrides translate callbacks into short event words. Solid contacts are logged at their
  // beginning ("hit") and end ("part") but not while they last, so a body resting on a floor adds
  // no lines, while a trigger pair adds "stay" lines in each step.
  void OnTriggerEnter(Collider& other) override { Add("enter", other); }
  void OnTriggerStay(Collider& other) override { Add("stay", other); }
  void OnTriggerExit(Collider& other) override { Add("exit", other); }
  void OnCollisionEnter(Collision& c) override { Add("hit", *c.collider()); }
  void OnCollisionExit(Collision& c) override { Add("part", *c.collider()); }

 private:
  // The frame number is read at the moment of the callback, so a line such as "2 Zone: enter Ball"
  // also proves in which frame the event was delivered. `other` is the collider on the far side,
  // which may be a child of the body that moved.
  void Add(const std::string& event, Collider& other) {
    g_log.push_back(std::to_string(Time::frameCount()) + " " + name() + ": " + event + " " + other.name());
    // The entry is written before the hook runs, so the event that makes a hook act is in the log
    // even when the hook destroys or deactivates one of the two sides.
    if (hook) hook(event, other);
  }
};
NZ_DEFINE_COMPONENT(ContactLog) {}

// Keeps a copy of every collision it is told about.
class CollisionGrab : public Behaviour {
  NZ_COMPONENT(CollisionGrab, Behaviour)
 public:
  // Held by value because the test reads the collisions many steps after the callback that
  // delivered them has returned.
  std::vector<Collision> seen;
  void OnCollisionEnter(Collision& c) override { seen.push_back(c); }
};
NZ_DEFINE_COMPONENT(CollisionGrab) {}

// Says which Rigidbody, if any, Make adds to the object itself. None does not always mean static:
// with a parent that has a body, the collider becomes part of that body, as with Bumper under Car
// or Arm under Cart.
enum class Body { None, Dynamic, Kinematic };

// One object with a collider (and maybe a body) and a log, at `position`.
template <class C>
C* Make(const std::string& name, const Vector3& position, bool trigger, Body body, Transform* parent = nullptr) {
  SceneObject* o = SceneObject::Create(name, parent);
  // A world position, also under a parent: Bumper is made at (11, 0, 0) below a Car at (10, 0, 0),
  // and so sits one unit from it rather than eleven.
  o->transform().SetPosition(position);
  if (body != Body::None) {
    auto* rb = o->AddComponent<Rigidbody>();
    // Without gravity a dynamic body stays where it was put, so overlaps last until the test
    // changes something. Tests that need weight switch gravity back on afterwards.
    rb->SetUseGravity(false);
    rb->SetIsKinematic(body == Body::Kinematic);
  }
  auto* c = o->AddComponent<C>();
  c->SetIsTrigger(trigger);
  // Every object from Make logs its own events. Objects built by hand, such as the Holder parents,
  // have no log unless the test adds one, and so receive nothing visible.
  o->AddComponent<ContactLog>();
  return c;
}

// Starts a fresh engine for each test. StepTo takes an absolute frame number, not a count:
// StepTo(3) after StepTo(1) runs two frames, and a frame already reached runs none.
class PhysicsTriggerTest : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    // The fixed step is 0.02 seconds, which the cases with velocities depend on: 50 units per
    // second becomes 1 unit per step.
    StartEngine(0.02);
    g_log.clear();
  }
  void TearDown() override {
    // The log is cleared after the engine has stopped, so lines added during shutdown cannot reach
    // the next test either.
    StopEngine();
    g_log.clear();
  }
  // Runs frames up to and including frame `frame` (one fixed step each).
  void StepTo(int frame) {
    while (Time::frameCount() < frame) Step();
  }
};

struct TriggerCase {
  // Becomes part of the test's name, so it has to be unique in its suite and made of letters,
  // digits and underscores, as GoogleTest requires.
  const char* name;
  // Takes the base fixture because TriggerCases is declared further down and itself depends on
  // this struct. The bodies cast back to TriggerCases to call StepTo; that holds because the test
  // body passes `*this`, which derives from it.
  std::function<void(PhysicsTriggerTest&)> run;
  // The whole log, in delivery order. An empty list states that nothing at all may be reported.
  std::vector<std::string> expected;
};

// StepTo is protected in the fixture, and the case lambdas are not members of it. The using
// declaration makes it public for them.
class TriggerCases : public PhysicsTriggerTest, public ::testing::WithParamInterface<TriggerCase> {
 public:
  using PhysicsTriggerTest::StepTo;
};

TEST_P(TriggerCases, ReportsExactly) {
  GetParam().run(*this);
  // Compares complete vectors, so an extra event, a lost one or two swapped ones fail just as a
  // wrong frame number does.
  EXPECT_EQ(g_log, GetParam().expected);
}

// Ten units from the origin, well clear of the zones placed at kIn, which reach at most a unit or
// two from it.
const Vector3 kFar{10, 0, 0};
const Vector3 kIn{0, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    Physics, TriggerCases,
    ::testing::Values(
        TriggerCase{"EnterStayExitSteps",
                    [](PhysicsTriggerTest& t) {
                      // Size 2 makes the zone span -1 to 1 on each axis.
                      Make<BoxCollider>("Zone", kIn, true, Body::None)->SetSize({2, 2, 2});
                      // The zone has no body, so the ball's kinematic one is what allows the pair
                      // to report at all.
                      auto* ball = Make<SphereCollider>("Ball", kFar, false, Body::Kinematic);
                      static_cast<TriggerCases&>(t).StepTo(1);
                      // Written between frames and picked up by the next step: step 2 reports
                      // enter and, in that same step, the first stay. The first step, with the
                      // ball still 10 units away, logs nothing.
                      ball->transform().SetPosition(kIn);
                      static_cast<TriggerCases&>(t).StepTo(3);
                      // Step 4 reports exit without a stay before it, and step 5 stays silent,
                      // which shows that exit comes once.
                      ball->transform().SetPosition(kFar);
                      static_cast<TriggerCases&>(t).StepTo(5);
                    },
                    {"2 Zone: enter Ball", "2 Ball: enter Zone", "2 Zone: stay Ball", "2 Ball: stay Zone",
                     "3 Zone: stay Ball", "3 Ball: stay Zone", "4 Zone: exit Ball", "4 Ball: exit Zone"}},
        TriggerCase{"TriggerAgainstTriggerWithABody",
                    [](PhysicsTriggerTest& t) {
                      Make<BoxCollider>("Zone", kIn, true, Body::None);
                      // Two triggers report to each other as long as one of them has a body.
                      Make<SphereCollider>("Probe", kIn, true, Body::Kinematic);
                      static_cast<TriggerCases&>(t).StepTo(1);
                    },
                    {"1 Zone: enter Probe", "1 Probe: enter Zone", "1 Zone: stay Probe", "1 Probe: stay Zone"}},
        TriggerCase{"StaticOnlyPairsNeverReport",
                    [](PhysicsTriggerTest& t) {
                      Make<BoxCollider>("Zone", kIn, true, Body::None);
                      Make<SphereCollider>("Rock", kIn, false, Body::None);
                      // Gives three overlapping pairs: trigger with solid, trigger with trigger,
                      // and solid with trigger again. None of the objects has a body, so three
                      // steps pass without an event.
                      Make<SphereCollider>("Ghost", kIn, true, Body::None);
                      static_cast<TriggerCases&>(t).StepTo(3);
                    },
                    {}},
        TriggerCase{"KinematicSolidAgainstStaticSolidIsSilent",
                    [](PhysicsTriggerTest& t) {
                      Make<BoxCollider>("Wall", kIn, false, Body::None);
                      // Neither collider is a trigger and neither body is dynamic, so this overlap
                      // produces neither trigger nor collision events.
                      Make<SphereCollider>("Cart", kIn, false, Body::Kinematic);
                      static_cast<TriggerCases&>(t).StepTo(2);
                    },
                    {}},
        TriggerCase{"KinematicTriggerAgainstStaticSolid",
                    [](PhysicsTriggerTest& t) {
                      Make<BoxCollider>("Wall", kIn, false, Body::None);
                      // The same arrangement as the silent wall and cart, except that the moving
                      // side is now a trigger. That is enough for events, and the static wall
                      // receives them too.
                      Make<SphereCollider>("Sensor", kIn, true, Body::Kinematic);
                      static_cast<TriggerCases&>(t).StepTo(1);
                    },
                    {"1 Wall: enter Sensor", "1 Sensor: enter Wall", "1 Wall: stay Sensor", "1 Sensor: stay Wall"}},
        TriggerCase{"ShapesMustOverlapNotJustTheirBoxes",
                    [](PhysicsTriggerTest& t) {
                      // The sphere sits off the box's corner: the boxes around them overlap, the shapes do not.
                      Make<BoxCollider>("Zone", kIn, true, Body::None)->SetSize({2, 2, 2});
                      // The zone's corner is at (1, 1, 1), so the centre is 0.4 away on each axis,
                      // or about 0.69 in all, more than the sphere's radius of 0.5. The sphere's
                      // bounding box starts at 0.9 on each axis and does reach into the zone.
                      Make<SphereCollider>("Ball", {1.4f, 1.4f, 1.4f}, false, Body::Kinematic);
                      static_cast<TriggerCases&>(t).StepTo(2);
                    },
                    {}},
        TriggerCase{"TogglingIsTriggerKeepsThePair",
                    [](PhysicsTriggerTest& t) {
                      Make<BoxCollider>("Zone", kIn, true, Body::None);
                      auto* piece = Make<SphereCollider>("Piece", kIn, false, Body::Dynamic);
                      static_cast<TriggerCases&>(t).StepTo(1);
                      // The zone is a trigger throughout, so the pair is a trigger pair whichever
                      // way this flag stands. Steps 2 and 3 therefore carry on with stay, with no
                      // exit and no second enter.
                      piece->SetIsTrigger(true);
                      static_cast<TriggerCases&>(t).StepTo(2);
                      piece->SetIsTrigger(false);
                      static_cast<TriggerCases&>(t).StepTo(3);
                    },
                    {"1 Zone: enter Piece", "1 Piece: enter Zone", "1 Zone: stay Piece", "1 Piece: stay Zone",
                     "2 Zone: stay Piece", "2 Piece: stay Zone", "3 Zone: stay Piece", "3 Piece: stay Zone"}},
        TriggerCase{"SwitchingTheOnlyTriggerOffAndOnWithinAFrameIsUnseen",
                    [](PhysicsTriggerTest& t) {
                      auto* zone = Make<BoxCollider>("Zone", kIn, true, Body::None);
                      Make<SphereCollider>("Ball", kIn, false, Body::Kinematic);
                      static_cast<TriggerCases&>(t).StepTo(1);
                      // Here the flag that makes this a trigger pair goes away and returns before
                      // the next step. The step sees just the final value, so the pair continues
                      // with stay.
                      zone->SetIsTrigger(false);
                      zone->SetIsTrigger(true);
                      static_cast<TriggerCases&>(t).StepTo(2);
                    },
                    {"1 Zone: enter Ball", "1 Ball: enter Zone", "1 Zone: stay Ball", "1 Ball: stay Zone",
                     "2 Zone: stay Ball", "2 Ball: stay Zone"}},
        TriggerCase{"DeactivationDropsThePairSilentlyAndReactivationEnters",
                    [](PhysicsTriggerTest& t) {
                      Make<BoxCollider>("Zone", kIn, true, Body::None);
                      auto* ball = Make<SphereCollider>("Ball", kIn, false, Body::Kinematic);
                      static_cast<TriggerCases&>(t).StepTo(1);
                      // Deactivation forgets the pair without an exit for either side, the still
                      // active zone included. Code that counts enters against exits has to allow
                      // for this.
                      ball->gameObject().SetActive(false);
                      static_cast<TriggerCases&>(t).StepTo(3);
                      // The ball never moved, yet step 4 reports a fresh enter, because the
                      // earlier pair was dropped.
                      ball->gameObject().SetActive(true);
                      static_cast<TriggerCases&>(t).StepTo(4);
                    },
                    {"1 Zone: enter Ball", "1 Ball: enter Zone", "1 Zone: stay Ball", "1 Ball: stay Zone",
                     "4 Zone: enter Ball", "4 Ball: enter Zone", "4 Zone: stay Ball", "4 Ball: stay Zone"}},
        TriggerCase{"DisabledColliderDropsThePairSilently",
                    [](PhysicsTriggerTest& t) {
                      auto* zone = Make<BoxCollider>("Zone", kIn, true, Body::None);
                      Make<SphereCollider>("Ball", kIn, false, Body::Kinematic);
                      static_cast<TriggerCases&>(t).StepTo(1);
                      // Disables just the collider. The zone's object and its log stay active and
                      // could still be told, but no exit is sent to either side.
                      zone->SetEnabled(false);
                      static_cast<TriggerCases&>(t).StepTo(2);
                      zone->SetEnabled(true);
                      static_cast<TriggerCases&>(t).StepTo(3);
                    },
                    {"1 Zone: enter Ball", "1 Ball: enter Zone", "1 Zone: stay Ball", "1 Ball: stay Zone",
                     "3 Zone: enter Ball", "3 Ball: enter Zone", "3 Zone: stay Ball", "3 Ball: stay Zone"}},
        TriggerCase{"DeactivatedAndReactivatedWithinAFrameEntersAgain",
                    [](PhysicsTriggerTest& t) {
                      Make<BoxCollider>("Zone", kIn, true, Body::None);
                      auto* ball = Make<SphereCollider>("Ball", kIn, false, Body::Kinematic);
                      static_cast<TriggerCases&>(t).StepTo(1);
                      ball->gameObject().SetActive(false);
                      // Unlike a trigger flag switched off and on, this leaves a trace:
                      // deactivating drops the pair at once, so step 2 reports enter again
                      // although the step itself sees an unchanged scene.
                      ball->gameObject().SetActive(true);
                      static_cast<TriggerCases&>(t).StepTo(2);
                    },
                    {"1 Zone: enter Ball", "1 Ball: enter Zone", "1 Zone: stay Ball", "1 Ball: stay Zone",
                     "2 Zone: enter Ball", "2 Ball: enter Zone", "2 Zone: stay Ball", "2 Ball: stay Zone"}},
        TriggerCase{"MovedTogetherNeverLeave",
                    [](PhysicsTriggerTest& t) {
                      auto* zone = Make<BoxCollider>("Zone", kIn, true, Body::Kinematic);
                      auto* ball = Make<SphereCollider>("Ball", kIn, false, Body::Kinematic);
                      static_cast<TriggerCases&>(t).StepTo(1);
                      // Far enough that either move alone would end the overlap.
                      zone->transform().SetPosition({50, 0, 0});
                      // Both new positions must be taken in before the pair is tested. If step 2
                      // saw one move without the other, it would report an exit that never really
                      // happened.
                      ball->transform().SetPosition({50, 0, 0});
                      static_cast<TriggerCases&>(t).StepTo(2);
                    },
                    {"1 Zone: enter Ball", "1 Ball: enter Zone", "1 Zone: stay Ball", "1 Ball: stay Zone",
                     "2 Zone: stay Ball", "2 Ball: stay Zone"}},
        TriggerCase{"MovingAParentCarriesItsStaticCollider",
                    [](PhysicsTriggerTest& t) {
                      SceneObject* holder = SceneObject::Create("Holder");
                      Make<BoxCollider>("Zone", kIn, true, Body::None, &holder->transform());
                      Make<SphereCollider>("Ball", kIn, false, Body::Kinematic);
                      static_cast<TriggerCases&>(t).StepTo(1);
                      // Neither the holder nor the zone has a body, and the zone's own transform
                      // is not written. The move has to reach the static collider through its
                      // parent, and the exit comes in the very next step.
                      holder->transform().SetPosition(kFar);
                      static_cast<TriggerCases&>(t).StepTo(3);
                    },
                    {"1 Zone: enter Ball", "1 Ball: enter Zone", "1 Zone: stay Ball", "1 Ball: stay Zone",
                     "2 Zone: exit Ball", "2 Ball: exit Zone"}},
        TriggerCase{"IgnoredLayersDoNotReportUntilTheyMeetAgain",
                    [](PhysicsTriggerTest& t) {
                      // Set before the objects exist, so the pair overlaps through steps 1 and 2
                      // without reporting.
                      Physics::IgnoreLayerCollision(LayerMask::NameToLayer("Trash"), LayerMask::NameToLayer("Player"));
                      auto* zone = Make<BoxCollider>("Zone", kIn, true, Body::None);
                      zone->gameObject().SetLayer(LayerMask::NameToLayer("Player"));
                      auto* ball = Make<SphereCollider>("Ball", kIn, false, Body::Kinematic);
                      ball->gameObject().SetLayer(LayerMask::NameToLayer("Trash"));
                      static_cast<TriggerCases&>(t).StepTo(2);
                      // Lifting the rule makes the standing overlap count as new: step 3 reports
                      // enter although nothing moved.
                      Physics::IgnoreLayerCollision(LayerMask::NameToLayer("Trash"), LayerMask::NameToLayer("Player"),
                                                    false);
                      static_cast<TriggerCases&>(t).StepTo(3);
                      // Moving onto an ignored layer ends the pair like leaving does.
                      ball->gameObject().SetLayer(LayerMask::NameToLayer("Player"));
                      // Both sides are now on the Player layer, so the rule has to pair that layer
                      // with itself. Unlike deactivation, this end is reported as an exit to both
                      // sides.
                      Physics::IgnoreLayerCollision(LayerMask::NameToLayer("Player"), LayerMask::NameToLayer("Player"));
                      static_cast<TriggerCases&>(t).StepTo(4);
                    },
                    {"3 Zone: enter Ball", "3 Ball: enter Zone", "3 Zone: stay Ball", "3 Ball: stay Zone",
                     "4 Zone: exit Ball", "4 Ball: exit Zone"}},
        TriggerCase{"BodyWithoutCollisionDetectionIsIgnored",
                    [](PhysicsTriggerTest& t) {
                      Make<BoxCollider>("Zone", kIn, true, Body::None);
                      auto* ball = Make<SphereCollider>("Ball", kIn, false, Body::Kinematic);
                      // Turns off detection for the whole body while its collider stays enabled.
                      // Turning it back on before step 3 gives an enter, as for a pair that has
                      // just met.
                      ball->attachedRigidbody()->SetDetectCollisions(false);
                      static_cast<TriggerCases&>(t).StepTo(2);
                      ball->attachedRigidbody()->SetDetectCollisions(true);
                      static_cast<TriggerCases&>(t).StepTo(3);
                    },
                    {"3 Zone: enter Ball", "3 Ball: enter Zone", "3 Zone: stay Ball", "3 Ball: stay Zone"}},
        TriggerCase{"WritesInsideACallbackApplyToTheNextStep",
                    [](PhysicsTriggerTest& t) {
                      auto* zone = Make<BoxCollider>("Zone", kIn, true, Body::None);
                      Make<SphereCollider>("Ball", kIn, false, Body::Kinematic);
                      // The hook moves the ball away during the first event of step 1. The ball's
                      // enter and both stays of that step are still delivered, because the step's
                      // contacts are already decided. Step 2 then sees the new position and
                      // reports exit.
                      zone->GetComponent<ContactLog>()->hook = [](const std::string& event, Collider& other) {
                        if (event == "enter") other.transform().SetPosition(kFar);
                      };
                      static_cast<TriggerCases&>(t).StepTo(3);
                    },
                    {"1 Zone: enter Ball", "1 Ball: enter Zone", "1 Zone: stay Ball", "1 Ball: stay Zone",
                     "2 Zone: exit Ball", "2 Ball: exit Zone"}},
        TriggerCase{"ReparentingUnderABodyMakesAStaticColliderReport",
                    [](PhysicsTriggerTest& t) {
                      Make<BoxCollider>("Zone", kIn, true, Body::None);
                      // Without a body on either side, step 1 finds two static colliders and
                      // reports nothing.
                      auto* crate = Make<BoxCollider>("Crate", kIn, false, Body::None);
                      static_cast<TriggerCases&>(t).StepTo(1);
                      SceneObject* holder = SceneObject::Create("Holder");
                      holder->AddComponent<Rigidbody>()->SetIsKinematic(true);
                      // The crate has no body of its own but now belongs to the holder's, so its
                      // pair with the zone starts to report in step 2. Holder has no log, which is
                      // why just Crate and Zone appear.
                      crate->transform().SetParent(&holder->transform());
                      static_cast<TriggerCases&>(t).StepTo(2);
                    },
                    {"2 Zone: enter Crate", "2 Crate: enter Zone", "2 Zone: stay Crate", "2 Crate: stay Zone"}},
        TriggerCase{"BodyMadeOfTriggersReportsPerCollider",
                    [](PhysicsTriggerTest& t) {
                      Make<BoxCollider>("Post", {3, 0, 0}, false, Body::None);
                      SceneObject* sensor = SceneObject::Create("Sensor");
                      sensor->AddComponent<Rigidbody>()->SetIsKinematic(true);
                      // This object has no collider. It receives events as the owner of the body,
                      // on behalf of its child colliders.
                      sensor->AddComponent<ContactLog>();
                      Make<SphereCollider>("Left", {-3, 0, 0}, true, Body::None, &sensor->transform());
                      // Right overlaps the post at x = 3 while Left, six units away, touches
                      // nothing. The post is told about Right, the collider, not about Sensor, the
                      // body, and the events reach Right before Sensor.
                      Make<SphereCollider>("Right", {3, 0, 0}, true, Body::None, &sensor->transform());
                      static_cast<TriggerCases&>(t).StepTo(1);
                    },
                    {"1 Post: enter Right", "1 Right: enter Post", "1 Sensor: enter Post", "1 Post: stay Right",
                     "1 Right: stay Post", "1 Sensor: stay Post"}},
        TriggerCase{"ChildColliderReportsToItselfAndToTheBody",
                    [](PhysicsTriggerTest& t) {
                      Make<BoxCollider>("Zone", kIn, true, Body::None);
                      SceneObject* car = SceneObject::Create("Car");
                      car->transform().SetPosition(kFar);
                      auto* rb = car->AddComponent<Rigidbody>();
                      rb->SetIsKinematic(true);
                      car->AddComponent<ContactLog>();
                      Make<BoxCollider>("Bumper", kFar + Vector3(1, 0, 0), false, Body::None, &car->transform());
                      static_cast<TriggerCases&>(t).StepTo(1);
                      // Bumper keeps its offset of one unit and lands at the origin, inside the
                      // zone. Each event is delivered three times: to the zone, to the bumper and
                      // to the car that carries the body, with the zone seeing Bumper as the other
                      // side.
                      car->transform().SetPosition({-1, 0, 0});
                      static_cast<TriggerCases&>(t).StepTo(2);
                    },
                    {"2 Zone: enter Bumper", "2 Bumper: enter Zone", "2 Car: enter Zone", "2 Zone: stay Bumper",
                     "2 Bumper: stay Zone", "2 Car: stay Zone"}},
        TriggerCase{"BodyTriggerChildReportsWhileTheBodyPushes",
                    [](PhysicsTriggerTest& t) {
                      // A solid body with a trigger child (the vacuum's shape): the trigger follows the body.
                      SceneObject* player = SceneObject::Create("Player");
                      player->transform().SetPosition({0, 0, -20});
                      auto* rb = player->AddComponent<Rigidbody>();
                      rb->SetUseGravity(false);
                      player->AddComponent<BoxCollider>();
                      player->AddComponent<ContactLog>();
                      auto* nozzle = Make<SphereCollider>("Nozzle", {0, 0, -18}, true, Body::None, &player->transform());
                      // The nozzle's centre at z = -18 with radius 1 meets the dust, whose near
                      // face is at z = -0.5, once the centre passes -1.5. That is the 16.5 units
                      // of travel used below.
                      nozzle->SetRadius(1.0f);
                      Make<BoxCollider>("Dust", {0, 0, 0}, false, Body::None);
                      static_cast<TriggerCases&>(t).StepTo(1);
                      // Set after step 1, so step 2 still tests the starting place. Step 18 sees
                      // 16 units of travel, which is too little; step 19 sees 17 and reports. The
                      // player's own box then ends at z = -2.5, so no solid contact is mixed in.
                      rb->SetVelocity({0, 0, 50});
                      // A step moves the body 1 unit after testing contacts at its start: step k sees the
                      // nozzle k - 2 units on, and it needs more than 16.5 to reach the dust.
                      static_cast<TriggerCases&>(t).StepTo(19);
                    },
                    {"19 Nozzle: enter Dust", "19 Player: enter Dust", "19 Dust: enter Nozzle", "19 Nozzle: stay Dust",
                     "19 Player: stay Dust", "19 Dust: stay Nozzle"}}),
    [](const ::testing::TestParamInfo<TriggerCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsTriggerTest, SleepingBodyInsideATriggerKeepsReportingStay) {
  Make<BoxCollider>("Floor", {0, -1, 0}, false, Body::None)->SetSize({20, 1, 20});
  // The zone also overlaps the floor, but both are static, so that pair adds no lines.
  Make<BoxCollider>("Zone", {0, 0, 0}, true, Body::None)->SetSize({4, 4, 4});
  auto* piece = Make<BoxCollider>("Piece", {0, 0.5f, 0}, false, Body::Dynamic);
  piece->attachedRigidbody()->SetUseGravity(true);
  StepTo(1);
  // The piece hangs half a unit above the floor's top when it is put to sleep. Sleep holds it
  // there, so the overlap stays the same for the rest of the test.
  piece->attachedRigidbody()->Sleep();
  // Drops the enter and first stay of frame 1; what follows must be stays alone.
  g_log.clear();
  StepTo(4);
  // Checked along with the log, because a body that had been woken would also report stay and
  // would hide the case this test is about.
  EXPECT_TRUE(piece->attachedRigidbody()->IsSleeping());
  EXPECT_EQ(g_log, (std::vector<std::string>{"2 Zone: stay Piece", "2 Piece: stay Zone", "3 Zone: stay Piece",
                                             "3 Piece: stay Zone", "4 Zone: stay Piece", "4 Piece: stay Zone"}));
}

TEST_F(PhysicsTriggerTest, OverlapQueriesAmongSleepingPiecesChangeNoContact) {
  Make<BoxCollider>("Floor", {0, -1, 0}, false, Body::None)->SetSize({20, 1, 20});
  Make<BoxCollider>("Zone", {0, 0, 0}, true, Body::None)->SetSize({4, 4, 4});
  auto* piece = Make<BoxCollider>("Piece", {0, 0.5f, 0}, false, Body::Dynamic);
  // The pieces span x from -0.5 to 0.5 and from 0.7 to 1.7, so they do not touch each other. The
  // 0.2 gap between them is where the queries below are centred.
  auto* other = Make<BoxCollider>("Other", {1.2f, 0.5f, 0}, false, Body::Dynamic);
  StepTo(1);
  piece->attachedRigidbody()->Sleep();
  other->attachedRigidbody()->Sleep();
  StepTo(2);
  g_log.clear();
  // Each query touches both pieces and the zone between the steps, and the piece keeps a query of
  // its own while a step runs (its hook asks from inside the callback).
  piece->GetComponent<ContactLog>()->hook = [](const std::string&, Collider&) {
    // The centre at x = 0.6 is 0.1 from each piece, within the radius of 0.3. Triggers are
    // ignored, so the zone around the query is not counted, and the floor lies too low, which
    // leaves two.
    EXPECT_EQ(Physics::OverlapSphere({0.6f, 0.5f, 0}, 0.3f, ~0, QueryTriggerInteraction::Ignore).size(), 2u);
  };
  for (int frame = 3; frame <= 5; ++frame) {
    // Asked between steps, when the queries could disturb stored contacts. The log must still show
    // plain stays for both pieces, with no exit or enter caused by asking.
    EXPECT_EQ(Physics::OverlapSphere({0.6f, 0.5f, 0}, 0.5f, ~0, QueryTriggerInteraction::Ignore).size(), 2u);
    StepTo(frame);
  }
  EXPECT_TRUE(piece->attachedRigidbody()->IsSleeping());
  EXPECT_EQ(g_log, (std::vector<std::string>{"3 Zone: stay Piece", "3 Piece: stay Zone", "3 Zone: stay Other",
                                             "3 Other: stay Zone", "4 Zone: stay Piece", "4 Piece: stay Zone",
                                             "4 Zone: stay Other", "4 Other: stay Zone", "5 Zone: stay Piece",
                                             "5 Piece: stay Zone", "5 Zone: stay Other", "5 Other: stay Zone"}));
}

TEST_F(PhysicsTriggerTest, TriggerMovedOffASleepingBodyReportsExitAndBackEnter) {
  Make<BoxCollider>("Floor", {0, -1, 0}, false, Body::None)->SetSize({20, 1, 20});
  auto* zone = Make<SphereCollider>("Zone", {0, 0.5f, 0}, true, Body::None);
  auto* piece = Make<BoxCollider>("Piece", {0, 0.5f, 0}, false, Body::Dynamic);
  piece->attachedRigidbody()->SetUseGravity(true);
  StepTo(1);
  piece->attachedRigidbody()->Sleep();
  // Four more steps asleep let the pair stand for a while before the trigger moves, so the exit
  // must come out of a contact between objects at rest.
  StepTo(5);
  g_log.clear();
  // Off the piece's corner: the boxes around the two still overlap, the shapes no longer do.
  zone->transform().SetPosition({0.9f, 1.4f, 0.9f});
  // The zone's centre is now 0.4 beyond the piece's corner on each axis, about 0.69 away with a
  // radius of 0.5. Step 6 reports the exit, and step 7 must not repeat it.
  StepTo(7);
  zone->transform().SetPosition({0, 0.5f, 0});
  StepTo(8);
  // The zone's moves have to refresh the pair without waking the piece.
  EXPECT_TRUE(piece->attachedRigidbody()->IsSleeping());
  EXPECT_EQ(g_log, (std::vector<std::string>{"6 Zone: exit Piece", "6 Piece: exit Zone", "8 Zone: enter Piece",
                                             "8 Piece: enter Zone", "8 Zone: stay Piece", "8 Piece: stay Zone"}));
}

// A kinematic cart (always awake) standing in a zone: its trigger pair is not tested again while
// neither side moves or changes, and anything that changes a side has it tested again.
struct StandingCase {
  const char* name;
  // Runs after the cart stood in the zone for three steps, the log cleared (frame 3).
  std::function<void(PhysicsTriggerTest& t, BoxCollider& zone, Collider& cart, Collider& arm)> run;
  // The log starts empty at frame 3, so the first line a case can expect is from frame 4.
  std::vector<std::string> expected;
  bool testsKept;  // the pair's test was kept at least once while the case ran
};

class StandingCases : public PhysicsTriggerTest, public ::testing::WithParamInterface<StandingCase> {
 public:
  using PhysicsTriggerTest::StepTo;
  // The counter keeps running over the engine's life, so callers compare two readings. The static
  // cast is unchecked and relies on the physics world having been set up with a ContactDispatcher.
  long long KeptTests() {
    return static_cast<ContactDispatcher*>(PhysicsSystem::Get().world().getDispatcher())->keptTests();
  }
};

TEST_P(StandingCases, ReportExactly) {
  auto* zone = Make<BoxCollider>("Zone", kIn, true, Body::None);
  zone->SetSize({2, 2, 2});
  auto* cart = Make<BoxCollider>("Cart", kIn, false, Body::Kinematic);
  cart->SetSize({0.5f, 0.5f, 0.5f});
  // Arm has no body and so belongs to the cart's. It spans x from 0.3 to 0.7, the cart from -0.25
  // to 0.25 and the zone from -1 to 1. Cart also receives Arm's events, which is why "Cart: stay
  // Zone" appears twice in a frame.
  auto* arm = Make<SphereCollider>("Arm", {0.5f, 0, 0}, false, Body::None, &cart->transform());
  arm->SetRadius(0.2f);
  StepTo(3);
  g_log.clear();
  // Read after the three settling steps, so tests kept during setup do not count towards the case.
  const long long kept = KeptTests();
  GetParam().run(*this, *zone, *cart, *arm);
  EXPECT_EQ(g_log, GetParam().expected);
  // Compares two truth values. Where testsKept is false, not one test may have been kept, so a
  // result reused after the change fails here even if the log happens to match.
  EXPECT_EQ(KeptTests() > kept, GetParam().testsKept);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, StandingCases,
    ::testing::Values(
        StandingCase{"StaysWithoutTestingAgain",
                     [](PhysicsTriggerTest& t, BoxCollider&, Collider&, Collider&) {
                       static_cast<StandingCases&>(t).StepTo(5);
                     },
                     {"4 Zone: stay Cart", "4 Cart: stay Zone", "4 Zone: stay Arm", "4 Arm: stay Zone",
                      "4 Cart: stay Zone", "5 Zone: stay Cart", "5 Cart: stay Zone", "5 Zone: stay Arm",
                      "5 Arm: stay Zone", "5 Cart: stay Zone"},
                     true},
        StandingCase{"ChildColliderMovedOutExits",
                     [](PhysicsTriggerTest& t, BoxCollider&, Collider&, Collider& arm) {
                       // Just the child moves; the body stays in place. In the same step Cart gets
                       // a stay for its own collider and an exit on behalf of Arm.
                       arm.transform().SetLocalPosition({3, 0, 0});
                       static_cast<StandingCases&>(t).StepTo(4);
                     },
                     {"4 Zone: stay Cart", "4 Cart: stay Zone", "4 Zone: exit Arm", "4 Arm: exit Zone",
                      "4 Cart: exit Zone"},
                     false},
        StandingCase{"ZoneMovedOffExits",
                     [](PhysicsTriggerTest& t, BoxCollider& zone, Collider&, Collider&) {
                       // The zone now spans x from 0.5 to 2.5. The cart ends at 0.25 and is out,
                       // while the arm reaches 0.7 and is still in, so one body gives an exit and
                       // a stay in one step.
                       zone.transform().SetPosition({1.5f, 0, 0});
                       static_cast<StandingCases&>(t).StepTo(4);
                     },
                     {"4 Zone: exit Cart", "4 Cart: exit Zone", "4 Zone: stay Arm", "4 Arm: stay Zone",
                      "4 Cart: stay Zone"},
                     false},
        StandingCase{"ZoneShrunkExits",
                     [](PhysicsTriggerTest& t, BoxCollider& zone, Collider&, Collider&) {
                       // The zone shrinks to 0.05 on either side of the origin. It now lies wholly
                       // inside the cart, which still counts as overlap, but the arm begins at 0.3
                       // and exits. No transform changes here, just the shape.
                       zone.SetSize({0.1f, 0.1f, 0.1f});
                       static_cast<StandingCases&>(t).StepTo(4);
                     },
                     {"4 Zone: stay Cart", "4 Cart: stay Zone", "4 Zone: exit Arm", "4 Arm: exit Zone",
                      "4 Cart: exit Zone"},
                     false},
        StandingCase{"StaysWhileABodyIsAddedElsewhere",
                     [](PhysicsTriggerTest& t, BoxCollider&, Collider&, Collider&) {
                       // A new body far from the zone must not throw away results kept for pairs
                       // it has no part in.
                       Make<SphereCollider>("Other", kFar, false, Body::Dynamic);
                       static_cast<StandingCases&>(t).StepTo(4);
                     },
                     {"4 Zone: stay Cart", "4 Cart: stay Zone", "4 Zone: stay Arm", "4 Arm: stay Zone",
                      "4 Cart: stay Zone"},
                     true},
        StandingCase{"ZoneOnAnIgnoredLayerAndBackEntersAgain",
                     [](PhysicsTriggerTest& t, BoxCollider& zone, Collider&, Collider&) {
                       const int trash = LayerMask::NameToLayer("Trash");
                       zone.gameObject().SetLayer(trash);
                       Physics::IgnoreLayerCollision(trash, 0);
                       static_cast<StandingCases&>(t).StepTo(4);
                       // Removes the exits of step 4, so the expected list covers just the return.
                       g_log.clear();
                       // Lifting the rule moves nothing, yet the zone has to be tested against
                       // both colliders again: each gets an enter followed by a stay, not a stay
                       // from a kept result.
                       Physics::IgnoreLayerCollision(trash, 0, false);
                       static_cast<StandingCases&>(t).StepTo(5);
                     },
                     {"5 Zone: enter Cart", "5 Cart: enter Zone", "5 Zone: stay Cart", "5 Cart: stay Zone",
                      "5 Zone: enter Arm", "5 Arm: enter Zone", "5 Cart: enter Zone", "5 Zone: stay Arm",
                      "5 Arm: stay Zone", "5 Cart: stay Zone"},
                     false},
        StandingCase{"ZoneOnAnIgnoredLayerExits",
                     [](PhysicsTriggerTest& t, BoxCollider& zone, Collider&, Collider&) {
                       // The rule exists before the zone changes layer, so the layer change alone
                       // ends the pairs. Both colliders of the cart exit, and Cart is told twice,
                       // once for itself and once for Arm.
                       Physics::IgnoreLayerCollision(LayerMask::NameToLayer("Trash"), 0);
                       zone.gameObject().SetLayer(LayerMask::NameToLayer("Trash"));
                       static_cast<StandingCases&>(t).StepTo(4);
                     },
                     {"4 Zone: exit Cart", "4 Cart: exit Zone", "4 Zone: exit Arm", "4 Arm: exit Zone",
                      "4 Cart: exit Zone"},
                     false}),
    [](const ::testing::TestParamInfo<StandingCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsTriggerTest, DeactivatingTheOtherSideInsideACallbackStopsItsEvents) {
  // The suction pattern: a stay handler consumes the piece by switching it off.
  auto* zone = Make<BoxCollider>("Zone", kIn, true, Body::None);
  zone->GetComponent<ContactLog>()->hook = [](const std::string& event, Collider& other) {
    // Acts during A's first stay, before A has received its own. A is then inactive, so its stay
    // is skipped and no exit follows in step 2.
    if (event == "stay" && other.name() == "A") other.gameObject().SetActive(false);
  };
  Make<SphereCollider>("A", kIn, false, Body::Kinematic);
  // B stands in the same place and must be unaffected. The expected order also shows that a pair's
  // enter and stay are both delivered before the next pair's events.
  Make<SphereCollider>("B", kIn, false, Body::Kinematic);
  StepTo(2);
  EXPECT_EQ(g_log, (std::vector<std::string>{
                       "1 Zone: enter A", "1 A: enter Zone", "1 Zone: stay A",  // A leaves: no "A: stay", no exit
                       "1 Zone: enter B", "1 B: enter Zone", "1 Zone: stay B", "1 B: stay Zone",
                       "2 Zone: stay B", "2 B: stay Zone"}));
}

TEST_F(PhysicsTriggerTest, DestroyingEitherSideInsideACallbackIsSafeAndSilent) {
  auto* zone = Make<BoxCollider>("Zone", kIn, true, Body::None);
  auto* ball = Make<SphereCollider>("Ball", kIn, false, Body::Kinematic);
  Make<SphereCollider>("Other", kIn, false, Body::Kinematic);
  // The ball destroys the zone, and itself, on its first contact.
  ball->GetComponent<ContactLog>()->hook = [&](const std::string& event, Collider&) {
    // The zone receives its enter first, so both enters are in the log before anything is
    // destroyed. Without this check a later event would ask for the same destroys again.
    if (event != "enter") return;
    // Takes effect for delivery at once: the stays of this step are dropped, and Other, which
    // overlaps the same zone, gets no enter from it. The two following frames must then run
    // without events from objects that are gone.
    Destroy(&zone->gameObject());
    Destroy(&ball->gameObject());
  };
  StepTo(3);
  EXPECT_EQ(g_log, (std::vector<std::string>{"1 Zone: enter Ball", "1 Ball: enter Zone"}));
}

// Delivery passes over objects none of whose components takes the callback (as found at an
// earlier delivery), and over the parent walk while nothing is set to be destroyed; each case
// changes what that rests on after the piece stood in the zone for three steps.
struct TakerCase {
  const char* name;
  // Runs at frame 3 with the log cleared; `piece` has a kinematic body and no log of its own,
  // `holder` is its body's object (the piece is its child).
  std::function<void(SceneObject& piece, SceneObject& holder, BoxCollider& zone)> run;
  std::vector<std::string> expected;  // frames 4 and 5
};

class TakerCases : public PhysicsTriggerTest, public ::testing::WithParamInterface<TakerCase> {};

TEST_P(TakerCases, ReportExactly) {
  auto* zone = Make<BoxCollider>("Zone", kIn, true, Body::None);
  // Made before the piece, and its events are expected first in each step. The case that dooms the
  // parent depends on that order.
  Make<SphereCollider>("Early", kIn, false, Body::Kinematic);
  SceneObject* holder = SceneObject::Create("Holder");
  holder->AddComponent<Rigidbody>()->SetIsKinematic(true);
  SceneObject* piece = SceneObject::Create("Piece", &holder->transform());
  piece->AddComponent<SphereCollider>();
  // The piece has a component that could take the callbacks, but it is disabled. The zone still
  // logs events about Piece while Piece logs none, which is the state delivery may remember.
  piece->AddComponent<ContactLog>()->SetEnabled(false);
  // Three steps give delivery the chance to find that neither Piece nor Holder takes anything,
  // before the case changes that.
  StepTo(3);
  g_log.clear();
  GetParam().run(*piece, *holder, *zone);
  StepTo(5);
  EXPECT_EQ(g_log, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, TakerCases,
    ::testing::Values(
        TakerCase{"NothingChanged",
                  [](SceneObject&, SceneObject&, BoxCollider&) {},
                  {"4 Zone: stay Early", "4 Early: stay Zone", "4 Zone: stay Piece", "5 Zone: stay Early",
                   "5 Early: stay Zone", "5 Zone: stay Piece"}},
        TakerCase{"DisabledTakerEnabled",
                  [](SceneObject& piece, SceneObject&, BoxCollider&) {
                    // No component is added or removed, so the change of the enabled flag alone
                    // must bring the piece back into delivery by frame 4.
                    piece.GetComponent<ContactLog>()->SetEnabled(true);
                  },
                  {"4 Zone: stay Early", "4 Early: stay Zone", "4 Zone: stay Piece", "4 Piece: stay Zone",
                   "5 Zone: stay Early", "5 Early: stay Zone", "5 Zone: stay Piece", "5 Piece: stay Zone"}},
        TakerCase{"TakerAddedToTheBodysObject",
                  [](SceneObject&, SceneObject& holder, BoxCollider&) { holder.AddComponent<ContactLog>(); },
                  {"4 Zone: stay Early", "4 Early: stay Zone", "4 Zone: stay Piece", "4 Holder: stay Zone",
                   "5 Zone: stay Early", "5 Early: stay Zone", "5 Zone: stay Piece", "5 Holder: stay Zone"}},
        TakerCase{"TakerRemovedAndAnotherAdded",
                  [](SceneObject& piece, SceneObject&, BoxCollider&) {
                    Destroy(piece.GetComponent<ContactLog>());
                    // The new log is added while the old one is still waiting to be destroyed. The
                    // number of components may look unchanged, but the new one is enabled and has
                    // to be found in the next step.
                    piece.AddComponent<ContactLog>();
                  },
                  {"4 Zone: stay Early", "4 Early: stay Zone", "4 Zone: stay Piece", "4 Piece: stay Zone",
                   "5 Zone: stay Early", "5 Early: stay Zone", "5 Zone: stay Piece", "5 Piece: stay Zone"}},
        // An earlier callback of the same step sets the piece's parent to be destroyed: the
        // piece's events go silent at once.
        TakerCase{"ParentDoomedByAnEarlierCallback",
                  [](SceneObject& piece, SceneObject& holder, BoxCollider& zone) {
                    // With its own log enabled, the piece would report in frame 4. Its silence can
                    // therefore be put down to the doomed parent.
                    piece.GetComponent<ContactLog>()->SetEnabled(true);
                    // The hook runs again in frame 5, when the holder is already gone, so it keeps
                    // a Ref by value instead of a raw pointer to the object.
                    Ref<SceneObject> doomed(&holder);
                    zone.GetComponent<ContactLog>()->hook = [doomed](const std::string& event, Collider& other) {
                      // Fires on Early's stay, ahead of the piece's pair in the same step. Even
                      // the zone's "stay Piece" is left out of frame 4, because the piece counts
                      // as doomed through its parent.
                      if (event == "stay" && other.name() == "Early") Destroy(doomed);
                    };
                  },
                  {"4 Zone: stay Early", "4 Early: stay Zone", "5 Zone: stay Early", "5 Early: stay Zone"}}),
    [](const ::testing::TestParamInfo<TakerCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsTriggerTest, PendingDestroysAreCountedUntilTheObjectsGo) {
  // Everything below is measured against this reading, so destroys left pending by the engine's
  // start do not matter.
  const std::uint64_t before = Object::pendingDestroys();
  SceneObject* a = SceneObject::Create("A");
  SceneObject* b = SceneObject::Create("B");
  SceneObject* child = SceneObject::Create("Child", &b->transform());
  child->AddComponent<SphereCollider>();
  Destroy(a);
  Destroy(a);  // asked twice, counted once
  Destroy(child->GetComponent<SphereCollider>());
  // Two new entries: object A, and the sphere collider as a component of its own.
  EXPECT_EQ(Object::pendingDestroys(), before + 2);
  Destroy(b);
  // Asking for B adds one, not one for each thing beneath it. Child and its collider go with it
  // when the frame runs.
  EXPECT_EQ(Object::pendingDestroys(), before + 3);
  Step();  // b's subtree is destroyed too: its child and their components came and went
  // The count must come back exactly, although the collider was asked for directly and was also
  // inside B's subtree. Counting it down twice would show up here.
  EXPECT_EQ(Object::pendingDestroys(), before);
}

TEST_F(PhysicsTriggerTest, CollisionsReportContactsAndEnd) {
  Make<BoxCollider>("Floor", {0, -0.5f, 0}, false, Body::None)->SetSize({20, 1, 20});
  // The floor's top is at y = 0 and the ball's radius is 0.5, so it falls 2.5 units. At 9.81 units
  // per second squared that takes about 0.7 seconds, or some 36 of the 60 steps, and ends near 7
  // units per second.
  auto* ball = Make<SphereCollider>("Ball", {0, 3, 0}, false, Body::Dynamic);
  ball->attachedRigidbody()->SetUseGravity(true);
  // Refers to the vector inside the component, so it fills while the steps run and is valid as
  // long as the ball lives.
  const std::vector<Collision>& seen = ball->gameObject().AddComponent<CollisionGrab>()->seen;
  StepTo(60);
  // Exactly one enter: the ball may not lose the floor and meet it again while it settles. An
  // assertion, because the next line reads the first element.
  ASSERT_EQ(seen.size(), 1u);
  const Collision& c = seen[0];
  EXPECT_EQ(c.collider()->name(), "Floor");
  // The collision describes the other side as the ball sees it. The floor has no body, so this is
  // null while the collider and game object are still given.
  EXPECT_EQ(c.rigidbody(), nullptr);
  EXPECT_EQ(c.gameObject()->name(), "Floor");
  ASSERT_GE(c.contactCount(), 1);
  EXPECT_NEAR(c.GetContact(0).normal.y, 1.0f, 1e-3f);  // pushes the ball up
  EXPECT_NEAR(c.GetContact(0).point.y, 0.0f, 0.15f);  // within one step's fall of the surface
  // From the receiver's side, "this" is the ball's own collider, not the floor's.
  EXPECT_EQ(c.GetContact(0).thisCollider.get(), ball);
  EXPECT_LT(c.relativeVelocity().y, -6.0f);  // falling onto a still floor
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);

  g_log.clear();
  ball->transform().SetPosition({0, 5, 0});
  Step();
  // The frame number is taken from the clock, and both sides are told in the single step after the
  // move.
  EXPECT_EQ(g_log, (std::vector<std::string>{std::to_string(Time::frameCount()) + " Floor: part Ball",
                                             std::to_string(Time::frameCount()) + " Ball: part Floor"}));
}

// Solid contacts of sleeping bodies: Bullet leaves them as they were, and they stand until
// something moves, changes layer or goes away.
struct SleepCase {
  const char* name;
  // Runs after the pieces settled asleep on the floor (frame 1), the log cleared.
  std::function<void(PhysicsTriggerTest& t, Collider& floor, Collider& piece)> run;
  // Cases start at frame 3, so the first step they run is numbered 4.
  std::vector<std::string> expected;
};

class SleepingContactCases : public PhysicsTriggerTest, public ::testing::WithParamInterface<SleepCase> {
 public:
  using PhysicsTriggerTest::StepTo;
};

TEST_P(SleepingContactCases, ReportExactly) {
  auto* floor = Make<BoxCollider>("Floor", {0, -0.5f, 0}, false, Body::None);
  floor->SetSize({20, 1, 20});
  // The floor's top is at y = 0 and the piece's underside starts exactly there, so the contact
  // exists from the first step.
  auto* piece = Make<BoxCollider>("Piece", {0, 0.5f, 0}, false, Body::Dynamic);
  piece->attachedRigidbody()->SetUseGravity(true);
  // A neighbour asleep on the same floor throughout: none of its contacts may end or begin.
  auto* other = Make<BoxCollider>("Other", {5, 0.5f, 0}, false, Body::Dynamic);
  other->attachedRigidbody()->SetUseGravity(true);
  StepTo(1);
  piece->attachedRigidbody()->Sleep();
  other->attachedRigidbody()->Sleep();
  StepTo(3);
  // Removes the "hit" lines of both pieces, leaving just what the case itself brings about.
  g_log.clear();
  GetParam().run(*this, *floor, *piece);
  EXPECT_EQ(g_log, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, SleepingContactCases,
    ::testing::Values(
        SleepCase{"StandQuietlyWhileNothingMoves",
                  [](PhysicsTriggerTest& t, Collider&, Collider& piece) {
                    // Many steps asleep: the contact must neither end nor begin anew merely
                    // because it is no longer refreshed.
                    static_cast<SleepingContactCases&>(t).StepTo(40);
                    EXPECT_TRUE(piece.attachedRigidbody()->IsSleeping());
                  },
                  {}},
        SleepCase{"BodyMovedByScriptPartsAndMeetsAgain",
                  [](PhysicsTriggerTest& t, Collider&, Collider& piece) {
                    piece.transform().SetPosition({0, 5, 0});
                    static_cast<SleepingContactCases&>(t).StepTo(4);
                    piece.transform().SetPosition({0, 0.5f, 0});
                    // Clears whatever speed the piece has after its step in the air, so it meets
                    // the floor at rest in step 5.
                    piece.attachedRigidbody()->SetVelocity(Vector3::zero);
                    static_cast<SleepingContactCases&>(t).StepTo(5);
                  },
                  {"4 Floor: part Piece", "4 Piece: part Floor", "5 Floor: hit Piece", "5 Piece: hit Floor"}},
        SleepCase{"StaticColliderMovedAwayParts",
                  [](PhysicsTriggerTest& t, Collider& floor, Collider& piece) {
                    // Off this piece, still under the other one.
                    floor.transform().SetPosition({15, -0.5f, 0});
                    // The floor is 20 wide and now spans x from 5 to 25. The piece ends at 0.5 and
                    // loses it, while the neighbour, from 4.5 to 5.5, is still half on it and must
                    // stay silent. Step 5 shows that the end is reported once.
                    static_cast<SleepingContactCases&>(t).StepTo(5);
                    EXPECT_TRUE(piece.attachedRigidbody()->IsSleeping());
                  },
                  {"4 Floor: part Piece", "4 Piece: part Floor"}},
        SleepCase{"ChildColliderMovedWhileItsBodySleepsParts",
                  [](PhysicsTriggerTest& t, Collider&, Collider& piece) {
                    // A second collider on the sleeping body, resting on the floor, then lifted off it.
                    auto* foot = Make<BoxCollider>("Foot", {1, 0.5f, 0}, false, Body::None, &piece.transform());
                    piece.attachedRigidbody()->WakeUp();
                    static_cast<SleepingContactCases&>(t).StepTo(5);
                    piece.attachedRigidbody()->Sleep();
                    // Three steps asleep with both colliders on the floor add nothing to the log.
                    static_cast<SleepingContactCases&>(t).StepTo(8);
                    // Foot leaves the floor while the piece's own box still rests on it. "Piece:
                    // part Floor" is Foot's event passed on to the body's object; there is no
                    // "Floor: part Piece", because that contact stands.
                    foot->transform().SetPosition({1, 4, 0});
                    static_cast<SleepingContactCases&>(t).StepTo(9);
                  },
                  {"4 Floor: hit Foot", "4 Foot: hit Floor", "4 Piece: hit Floor", "9 Floor: part Foot",
                   "9 Foot: part Floor", "9 Piece: part Floor"}},
        SleepCase{"MovingOntoAnIgnoredLayerParts",
                  [](PhysicsTriggerTest& t, Collider&, Collider& piece) {
                    // Nothing is on the Trash layer yet, so the rule alone must not disturb the
                    // sleeping contacts in steps 4 to 6.
                    Physics::IgnoreLayerCollision(LayerMask::NameToLayer("Trash"), 0);
                    static_cast<SleepingContactCases&>(t).StepTo(6);
                    // The piece has not moved, but its contact with the floor is now excluded. It
                    // ends in step 7, and step 8 adds nothing.
                    piece.gameObject().SetLayer(LayerMask::NameToLayer("Trash"));
                    static_cast<SleepingContactCases&>(t).StepTo(8);
                  },
                  {"7 Floor: part Piece", "7 Piece: part Floor"}},
        SleepCase{"RemovedNeighbourPartsSilently",
                  [](PhysicsTriggerTest& t, Collider& floor, Collider& piece) {
                    // The lid's underside is at y = 1, right on top of the piece, so the two touch
                    // in step 4.
                    auto* lid = Make<BoxCollider>("Lid", {0, 1.5f, 0}, false, Body::Dynamic);
                    lid->attachedRigidbody()->SetUseGravity(true);
                    static_cast<SleepingContactCases&>(t).StepTo(5);
                    lid->attachedRigidbody()->Sleep();
                    piece.attachedRigidbody()->Sleep();
                    static_cast<SleepingContactCases&>(t).StepTo(8);
                    // As with triggers, switching one side off drops the contact without a "part"
                    // for the side that remains.
                    lid->gameObject().SetActive(false);
                    static_cast<SleepingContactCases&>(t).StepTo(10);
                    (void)floor;
                  },
                  {"4 Piece: hit Lid", "4 Lid: hit Piece"}}),
    [](const ::testing::TestParamInfo<SleepCase>& info) { return std::string(info.param.name); });

// Pairs of two pieces asleep and unmarked are passed over in the narrow phase, not tested; a
// piece woken, moved or put on another layer has its pairs tested again in that very step.
TEST_F(PhysicsTriggerTest, SleepingPairsStandUntilEitherSideStirs) {
  Make<BoxCollider>("Floor", {0, -0.5f, 0}, false, Body::None)->SetSize({20, 1, 20});
  auto* zone = Make<BoxCollider>("Zone", {4, 0.5f, 0}, true, Body::None);
  // The zone spans x from 3 to 5, which takes in Piece1 alone, since the pieces stand at 0, 4 and
  // 8.
  zone->SetSize({2, 2, 2});
  std::vector<Collider*> pieces;
  for (int i = 0; i < 3; ++i) {
    pieces.push_back(Make<BoxCollider>("Piece" + std::to_string(i), {4.0f * static_cast<float>(i), 0.5f, 0}, false,
                                       Body::Dynamic));
    pieces.back()->attachedRigidbody()->SetUseGravity(true);
  }
  StepTo(1);
  for (Collider* p : pieces) p->attachedRigidbody()->Sleep();
  // Two steps asleep let the contacts settle before standing pairs are counted.
  StepTo(3);
  auto* dispatcher = static_cast<ContactDispatcher*>(PhysicsSystem::Get().world().getDispatcher());
  // Runs exactly one step with an empty log and returns how many pairs were passed over in it,
  // taken as the difference of a running counter.
  auto standingInStep = [&] {
    const long long before = dispatcher->standingPairs();
    g_log.clear();
    Step();
    return dispatcher->standingPairs() - before;
  };
  // Puts the current frame number before each event, so it has to be called after the step whose
  // log it is compared with.
  auto logged = [](const std::vector<std::string>& events) {
    std::vector<std::string> out;
    for (const std::string& e : events) out.push_back(std::to_string(Time::frameCount()) + " " + e);
    return out;
  };
  const std::vector<std::string> stays{"Zone: stay Piece1", "Piece1: stay Zone"};
  // Three pieces on the floor and one in the zone: four pairs, none tested.
  for (int i = 0; i < 3; ++i) {
    // One floor pair for each of the three pieces, plus the zone with Piece1.
    EXPECT_EQ(standingInStep(), 4);
    EXPECT_EQ(g_log, logged(stays));
  }
  struct Stir {
    const char* name;
    std::function<void()> poke;
    long long standing;  // in the step right after the poke
    std::vector<std::string> events;
  };
  const int trash = LayerMask::NameToLayer("Trash");
  // The pokes build on each other. Waking Piece1 takes its floor and zone pairs from the four,
  // leaving 2; waking Piece0 takes one, leaving 3. The layer change has all tested and ends
  // Piece2's floor pair, so three remain, and moving the zone then leaves the 2 floor pairs of
  // Piece0 and Piece1.
  const std::vector<Stir> stirs{
      {"piece in the zone woken", [&] { pieces[1]->attachedRigidbody()->WakeUp(); }, 2, stays},
      {"piece on the floor woken", [&] { pieces[0]->attachedRigidbody()->WakeUp(); }, 3, stays},
      {"piece put on an ignored layer (every pair is classified again)",
       [&] {
         Physics::IgnoreLayerCollision(trash, 0);
         pieces[2]->gameObject().SetLayer(trash);
       },
       0,
       {"Floor: part Piece2", "Piece2: part Floor", stays[0], stays[1]}},
      // Just clear of the piece: the boxes around the two still overlap, so the pair stays.
      {"zone moved off its piece", [&] { zone->transform().SetPosition({5.52f, 0.5f, 0}); }, 2,
       {"Zone: exit Piece1", "Piece1: exit Zone"}},
  };
  for (const Stir& stir : stirs) {
    SCOPED_TRACE(stir.name);
    stir.poke();
    EXPECT_EQ(standingInStep(), stir.standing);
    EXPECT_EQ(g_log, logged(stir.events));
    // Puts every piece back to sleep and runs two more steps, so the next poke again starts from
    // pairs that all stand.
    for (Collider* p : pieces) p->attachedRigidbody()->Sleep();
    StepTo(Time::frameCount() + 2);
  }
}

// Movers crossing a turned zone in small steps, through faces, an edge and a corner: most of the
// steps' trigger tests are settled from the two shapes alone, and every step reports exactly what
// it reports with each test run in full (debug builds also run Bullet's test beside every settled
// one and compare).
TEST_F(PhysicsTriggerTest, SettledTriggerTestsReportWhatFullTestsReport) {
  struct Mover {
    Collider* collider;
    Vector3 from, to;
  };
  // Plays the same scene with settling on or off and returns the log with the number of settled
  // tests. Log lines carry frame numbers, so each run needs a newly started engine for the two
  // logs to be comparable.
  auto run = [&](bool settle) {
    // SetUp has already started an engine, and the second run finds the one left by the first.
    // TearDown stops the last.
    StopEngine();
    StartEngine(0.02);
    g_log.clear();
    auto* dispatcher = static_cast<ContactDispatcher*>(PhysicsSystem::Get().world().getDispatcher());
    // Set before any collider exists, so the whole run uses one mode.
    dispatcher->SetSettleTriggers(settle);
    auto* zone = Make<BoxCollider>("Zone", kIn, true, Body::None);
    zone->SetSize({2, 1, 3});
    // Turned about two axes, so the zone's faces do not line up with the world axes or with the
    // crate's.
    zone->transform().SetEulerAngles({10, 35, 0});
    auto* ball = Make<SphereCollider>("Ball", {}, false, Body::Kinematic);
    ball->SetRadius(0.3f);
    auto* crate = Make<BoxCollider>("Crate", {}, true, Body::Kinematic);
    crate->SetSize({0.5f, 0.4f, 0.6f});
    crate->transform().SetEulerAngles({0, 20, 5});
    auto* pill = Make<CapsuleCollider>("Pill", {}, false, Body::Kinematic);
    pill->SetRadius(0.2f);
    pill->SetHeight(0.9f);
    pill->SetDirection(0);
    // A solid body's trigger follows it as an object of its own.
    auto* cart = Make<BoxCollider>("Cart", {}, false, Body::Kinematic);
    SceneObject* arm = SceneObject::Create("Arm", &cart->transform());
    arm->transform().SetLocalPosition({0, 0.6f, 0});
    arm->AddComponent<BoxCollider>()->SetIsTrigger(true);
    arm->AddComponent<ContactLog>();
    // Each path begins and ends outside the zone and crosses it on the way, so every mover should
    // give both an enter and an exit.
    const std::vector<Mover> movers{{ball, {-3, 0.1f, 0.2f}, {3, 0.1f, 0.2f}},
                                    {crate, {0, -2.5f, 0.3f}, {0.2f, 2.5f, 0.3f}},
                                    {pill, {-2.5f, -2.5f, -2.5f}, {2.5f, 2.5f, 2.5f}},
                                    {cart, {0.5f, 0, -4}, {0.5f, 0, 4}}};
    const int steps = 160;
    // Both end points are included, which makes 161 steps. The ball, for example, covers 6 units
    // in 160 moves of 0.0375, fine enough to land many steps close to the surface.
    for (int i = 0; i <= steps; ++i) {
      const float f = static_cast<float>(i) / steps;
      for (const Mover& m : movers) m.collider->transform().SetPosition(m.from + (m.to - m.from) * f);
      Step();
    }
    // Copies the log into the result, because the next run clears it, and reads the counter while
    // this run's dispatcher still exists.
    return std::make_pair(g_log, dispatcher->settledTests());
  };
  const auto settled = run(true);
  const auto full = run(false);
  EXPECT_EQ(settled.first, full.first);
  // Shows that the switch really turns settling off; otherwise the two logs would come from the
  // same method.
  EXPECT_EQ(full.second, 0);
  // Makes sure settling was used often in the first run, so that equal logs say something about
  // it.
  EXPECT_GT(settled.second, 300);
  for (const char* event : {"Zone: enter Ball", "Zone: exit Ball", "Zone: enter Crate", "Zone: exit Crate",
                            "Zone: enter Pill", "Zone: exit Pill", "Zone: enter Arm", "Zone: exit Arm"}) {
    // Two empty logs would also be equal. This requires each enter and exit to occur somewhere in
    // the full run, matched as part of a line because the frame number comes first.
    const bool seen = std::any_of(full.first.begin(), full.first.end(),
                                  [&](const std::string& line) { return line.find(event) != std::string::npos; });
    EXPECT_TRUE(seen) << event;
  }
}

TEST_F(PhysicsTriggerTest, TimeScaleZeroRunsNoStep) {
  Make<BoxCollider>("Zone", kIn, true, Body::None);
  Make<SphereCollider>("Ball", kIn, false, Body::Kinematic);
  Time::SetTimeScale(0.0f);
  // Frames still count up at time scale zero, or this loop would not end, but no physics step runs
  // in them and the overlap goes unreported.
  StepTo(3);
  EXPECT_TRUE(g_log.empty());
  Time::SetTimeScale(1.0f);
  // The first physics step falls in frame 4, so the enter carries that number, not 1.
  StepTo(4);
  EXPECT_EQ(g_log.front(), "4 Zone: enter Ball");
}

}  // namespace
