// Clip players (curves, events, wrap modes, restarts) and animator parameters.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimatedProperties.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "support/EngineFixture.h"
#include "support/FieldWrite.h"

using namespace engine;

namespace {

// Records clip events and exposes a float that clips can drive through the property registry.
class EventSink : public Behaviour {
  NZ_COMPONENT(EventSink, Behaviour)
 public:
  std::vector<std::string> log;
  float dial = 0.0f;
  void Mark(const std::string& text) { log.push_back(text + "@" + std::to_string(Time::frameCount())); }
  void Ping() { log.push_back("ping@" + std::to_string(Time::frameCount())); }
  void PlayOther() {
    if (auto* a = GetComponent<Animation>()) a->Play("Other");
  }
};
NZ_DEFINE_COMPONENT(EventSink) {
  t.Method("Mark", &EventSink::Mark).Method("Ping", &EventSink::Ping).Method("PlayOther", &EventSink::PlayOther);
}

class Clips : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    StartEngine(0.25);  // quarter-second frames keep the expected times exact
    AnimatedProperties::Register(
        "EventSink", "dial", [](Component& c, float v) { static_cast<EventSink&>(c).dial = v; },
        [](const Component& c) { return static_cast<const EventSink&>(c).dial; });
    root = SceneObject::Create("Door");
    child = SceneObject::Create("Lid", &root->transform());
    sink = root->AddComponent<EventSink>();
    anim = root->AddComponent<Animation>();
  }

  AnimationClip* MakeOpen(WrapMode mode = WrapMode::Once) {
    AnimationClip* c = AnimationClip::Create("Open");
    c->wrapMode = mode;
    c->SetCurve("", "Transform", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 2));
    c->SetCurve("Lid", "Transform", "localEulerAngles.y", AnimationCurve::Linear(0, 0, 1, 90));
    c->SetCurve("", "EventSink", "dial", AnimationCurve::EaseInOut(0, 10, 1, 20));
    c->SetCurve("Lid", "GameObject", "active", AnimationCurve::Steps({{0, 1}, {0.5f, 0}}));
    return c;
  }

  SceneObject* root = nullptr;
  SceneObject* child = nullptr;
  EventSink* sink = nullptr;
  Animation* anim = nullptr;
};

}  // namespace

TEST_F(Clips, CurvesDriveBoundPropertiesAndKeepTheLastValue) {
  anim->AddClip(MakeOpen());
  ASSERT_TRUE(anim->Play("Open"));
  struct Row {
    float x, lidYaw, dial;
    bool lidActive, playing;
  };
  // Frame 1 samples the start; each later frame advances 0.25 s; the clip ends at frame 5.
  const std::vector<Row> rows = {
      {0.0f, 0.0f, 10.0f, true, true},   {0.5f, 22.5f, 11.5625f, true, true}, {1.0f, 45.0f, 15.0f, false, true},
      {1.5f, 67.5f, 18.4375f, false, true}, {2.0f, 90.0f, 20.0f, false, false}, {2.0f, 90.0f, 20.0f, false, false},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    Step();
    EXPECT_FLOAT_EQ(root->transform().localPosition().x, rows[i].x);
    EXPECT_NEAR(child->transform().localEulerAngles().y, rows[i].lidYaw, 1e-3f);
    EXPECT_NEAR(sink->dial, rows[i].dial, 1e-4f);
    EXPECT_EQ(child->activeSelf(), rows[i].lidActive);
    EXPECT_EQ(anim->IsPlaying("Open"), rows[i].playing);
    EXPECT_EQ(anim->isPlaying(), rows[i].playing);
  }
}

TEST_F(Clips, EventsFireOnceInTimeOrderAlsoWhenAFrameJumpsPastSeveral) {
  AnimationClip* c = MakeOpen();
  c->AddEvent(0.2f, "Mark", std::string("b"));
  c->AddEvent(0.1f, "Mark", std::string("a"));
  c->AddEvent(0.0f, "Ping");
  c->AddEvent(1.0f, "Mark", std::string("end"));
  anim->AddClip(c);
  anim->Play("Open");
  Step(8);
  EXPECT_EQ(sink->log, (std::vector<std::string>{"ping@1", "a@2", "b@2", "end@5"}));
}

TEST_F(Clips, LoopingClipsWrapAndRefireEventsEachCycle) {
  AnimationClip* c = MakeOpen(WrapMode::Loop);
  c->AddEvent(0.5f, "Ping");
  anim->AddClip(c);
  anim->Play("Open");
  Step(7);  // t = 1.5 s: events at 0.5 and 1.5
  EXPECT_TRUE(anim->IsPlaying("Open"));
  EXPECT_FLOAT_EQ(root->transform().localPosition().x, 1.0f);
  EXPECT_EQ(sink->log, (std::vector<std::string>{"ping@3", "ping@7"}));
}

TEST_F(Clips, PlayRestartsStopsOthersAndSampleWritesAtATime) {
  AnimationClip* open = MakeOpen();
  open->AddEvent(0.0f, "Ping");
  AnimationClip* other = AnimationClip::Create("Other");
  other->SetCurve("", "Transform", "localScale.y", AnimationCurve::Linear(0, 1, 2, 3));
  anim->AddClip(open);
  anim->AddClip(other);
  EXPECT_EQ(anim->clip(), open);  // the first clip added is the default
  EXPECT_TRUE(anim->HasClip("Other"));
  EXPECT_FALSE(anim->HasClip("Missing"));
  EXPECT_FLOAT_EQ(anim->GetClip("Other")->length, 2.0f);
  EXPECT_FALSE(anim->Play("Missing"));

  anim->Play();
  Step(3);
  EXPECT_FLOAT_EQ(root->transform().localPosition().x, 1.0f);
  anim->Play("Open");  // restart: back to the start on the next frame, the start event again
  Step();
  EXPECT_FLOAT_EQ(root->transform().localPosition().x, 0.0f);
  EXPECT_EQ(sink->log, (std::vector<std::string>{"ping@1", "ping@4"}));

  anim->Play("Other");
  EXPECT_FALSE(anim->IsPlaying("Open"));
  EXPECT_TRUE(anim->IsPlaying("Other"));
  Step(2);
  EXPECT_FLOAT_EQ(root->transform().localScale().y, 1.25f);
  EXPECT_FLOAT_EQ(root->transform().localPosition().x, 0.0f);  // Open no longer drives x

  ASSERT_TRUE(anim->Sample("Open", 0.5f));
  EXPECT_FLOAT_EQ(root->transform().localPosition().x, 1.0f);
  EXPECT_TRUE(anim->IsPlaying("Other"));
  anim->Stop();
  EXPECT_FALSE(anim->isPlaying());
}

TEST_F(Clips, AnEventThatPlaysAnotherClipHandsOverCleanly) {
  AnimationClip* open = MakeOpen();
  open->AddEvent(0.25f, "PlayOther");
  open->AddEvent(0.5f, "Mark", std::string("never"));
  AnimationClip* other = AnimationClip::Create("Other");
  other->SetCurve("", "Transform", "localScale.y", AnimationCurve::Linear(0, 1, 1, 2));
  anim->AddClip(open);
  anim->AddClip(other);
  anim->Play("Open");
  Step(7);  // Other starts on frame 3 and ends on frame 7
  EXPECT_TRUE(sink->log.empty());
  EXPECT_FALSE(anim->IsPlaying("Open"));
  EXPECT_FLOAT_EQ(root->transform().localScale().y, 2.0f);
}

TEST_F(Clips, FrozenTimeHoldsClipsAndTheDefaultPlaysWhenEnabled) {
  anim->SetPlayAutomatically(true);
  anim->SetClip(MakeOpen());
  SceneObject* copy = Instantiate(*root);  // copies carry their clips and play the default
  Animation* copied = copy->GetComponent<Animation>();
  ASSERT_NE(copied, nullptr);
  EXPECT_TRUE(copied->IsPlaying("Open"));
  Step(2);
  EXPECT_FLOAT_EQ(copy->transform().localPosition().x, 0.5f);
  Time::SetTimeScale(0.0f);
  Step(4);
  EXPECT_FLOAT_EQ(copy->transform().localPosition().x, 0.5f);
  Time::SetTimeScale(1.0f);
  Step();
  EXPECT_FLOAT_EQ(copy->transform().localPosition().x, 1.0f);
}

TEST_F(Clips, CameraFieldOfViewAndCanvasGroupAlphaAreAnimatable) {
  auto* cam = root->AddComponent<Camera>();
  auto* group = child->AddComponent<CanvasGroup>();
  AnimationClip* c = AnimationClip::Create("Zoom");
  c->SetCurve("", "Camera", "fieldOfView", AnimationCurve::Linear(0, 60, 0.5f, 40));
  c->SetCurve("Lid", "CanvasGroup", "alpha", AnimationCurve::Linear(0, 1, 0.5f, 0));
  anim->AddClip(c);
  anim->Play("Zoom");
  Step(2);
  EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
  Step();
  EXPECT_FLOAT_EQ(cam->fieldOfView, 40.0f);
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
}

TEST_F(Clips, ClipsRegisteredByPathLoadThroughResources) {
  AnimationClip::Register("Anim/Test/Blink", [](AnimationClip& c) {
    c.SetCurve("", "Transform", "localPosition.z", AnimationCurve::Linear(0, 0, 0.5f, 5));
  });
  auto* c = Resources::Load<AnimationClip>("Anim/Test/Blink");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->name(), "Blink");
  EXPECT_EQ(Resources::Load<AnimationClip>("Anim/Test/Blink"), c);
  EXPECT_EQ(Resources::Load<AnimationClip>("Anim/Test/Nothing"), nullptr);
  c->SampleAnimation(*root, 0.25f);
  EXPECT_FLOAT_EQ(root->transform().localPosition().z, 2.5f);
}

TEST(AnimationCurves, InterpolationModes) {
  AnimationCurve hermite({{0, 0, 0, 4}, {1, 1, 0, 0}});
  // h10 * out0 at s=0.5: 0.125 * 4 = 0.5, plus h01 * 1 = 0.5.
  EXPECT_FLOAT_EQ(hermite.Evaluate(0.5f), 1.0f);
  EXPECT_FLOAT_EQ(hermite.Evaluate(-1.0f), 0.0f);
  EXPECT_FLOAT_EQ(hermite.Evaluate(2.0f), 1.0f);
  EXPECT_FLOAT_EQ(AnimationCurve::Polyline({{0, 0}, {1, 10}, {3, 0}}).Evaluate(2.0f), 5.0f);
  EXPECT_FLOAT_EQ(AnimationCurve::Steps({{0, 1}, {1, 0}}).Evaluate(0.999f), 1.0f);
  EXPECT_FLOAT_EQ(AnimationCurve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f), 0.15625f);
}

class Animators : public nztest::EngineFixture {};

TEST_F(Animators, ParametersAndControllerSwapReset) {
  AnimatorController::Register("Anim/Truck", {{"move", AnimatorParameterType::Bool, 0, 0, false},
                                              {"speed", AnimatorParameterType::Float, 1.5f, 0, false}});
  AnimatorController::Register("Anim/Box", {{"on", AnimatorParameterType::Bool, 0, 0, true}});
  auto* a = SceneObject::Create("Truck")->AddComponent<Animator>();
  a->SetRuntimeAnimatorController("Anim/Truck");
  EXPECT_EQ(a->parameterCount(), 2);
  EXPECT_FLOAT_EQ(a->GetFloat("speed"), 1.5f);
  a->SetBool("move", true);
  a->SetInteger("gear", 3);
  a->SetTrigger("honk");
  EXPECT_TRUE(a->GetBool("move"));
  EXPECT_EQ(a->GetInteger("gear"), 3);
  EXPECT_TRUE(a->GetTrigger("honk"));
  a->ResetTrigger("honk");
  EXPECT_FALSE(a->GetTrigger("honk"));

  a->SetRuntimeAnimatorController("Anim/Box");
  EXPECT_EQ(a->runtimeAnimatorController(), "Anim/Box");
  EXPECT_FALSE(a->HasParameter("move"));
  EXPECT_FALSE(a->HasParameter("gear"));
  EXPECT_TRUE(a->GetBool("on"));
  a->SetRuntimeAnimatorController("Anim/Missing");
  EXPECT_EQ(a->parameterCount(), 0);
}

// The controller's motions: the first whose condition holds loops its clip on the animator's
// object, at the rate of its speed parameter, and its events reach that object's components.
TEST_F(Animators, MotionsPlayTheirClipWhileTheirConditionHoldsAndFireItsEvents) {
  StartEngine(0.25);
  AnimationClip::Register("Anim/Clips/Stride", [](AnimationClip& c) {
    c.SetCurve("Leg", "Transform", "localEulerAngles.x", AnimationCurve::Linear(0, 0, 1, 40));
    c.AddEvent(0.5f, "Mark", MethodArg(std::string("step")));
    c.AddEvent(1.0f, "Mark", MethodArg(std::string("step")));
  });
  AnimationClip::Register("Anim/Clips/Rest", [](AnimationClip& c) {
    c.SetCurve("Leg", "Transform", "localEulerAngles.x", AnimationCurve::Linear(0, 0, 1, 0));
  });
  AnimatorController::Register("Anim/Walker", {{"Speed", AnimatorParameterType::Float, 0, 0, false}},
                               {{"Walk", "Anim/Clips/Stride", "Speed", 0.1f, "Speed"}, {"Rest", "Anim/Clips/Rest", "", 0.0f, ""}});
  SceneObject* body = SceneObject::Create("Walker");
  Transform& leg = SceneObject::Create("Leg", &body->transform())->transform();
  auto* sink = body->AddComponent<EventSink>();
  auto* a = body->AddComponent<Animator>();
  a->SetRuntimeAnimatorController("Anim/Walker");

  Step(2);
  EXPECT_EQ(a->currentMotion(), "Rest");
  EXPECT_TRUE(sink->log.empty());

  a->SetFloat("Speed", 1.0f);
  Step(1);  // the walk starts at its first frame
  EXPECT_EQ(a->currentMotion(), "Walk");
  Step(3);  // 0.75 s in: one step, the leg three quarters forward
  EXPECT_NEAR(leg.localEulerAngles().x, 30.0f, 0.01f);
  ASSERT_EQ(sink->log.size(), 1u);
  Step(4);  // a whole cycle later the clip has looped: two more steps
  EXPECT_EQ(sink->log.size(), 3u);

  a->SetFloat("Speed", 0.5f);  // half speed: a quarter second moves the clip an eighth
  Step(1);
  EXPECT_NEAR(leg.localEulerAngles().x, 35.0f, 0.01f);

  a->SetFloat("Speed", 0.0f);
  Step(4);
  EXPECT_EQ(a->currentMotion(), "Rest");
  EXPECT_NEAR(leg.localEulerAngles().x, 0.0f, 0.01f);
  EXPECT_EQ(sink->log.size(), 3u);

  // A copy walks on its own; a disabled animator stands still.
  SceneObject* twin = Instantiate(*body);
  twin->GetComponent<Animator>()->SetFloat("Speed", 1.0f);
  a->SetFloat("Speed", 1.0f);
  a->SetEnabled(false);
  Step(5);
  EXPECT_EQ(twin->GetComponent<EventSink>()->log.size(), 2u);
  EXPECT_EQ(sink->log.size(), 3u);
}

// What a curve drives is read from its names: the active flag under either name, other object
// values ignored, rotation axes, positions, and component values by type, including a property
// registered only after the clip first played; a clip whose curves are cleared and set again
// drives the new ones only.
TEST_F(Clips, CurvesDriveWhatTheirNamesSayAsClipsChange) {
  AnimationClip* c = AnimationClip::Create("Mixed");
  c->SetCurve("Lid", "GameObject", "m_IsActive", AnimationCurve::Steps({{0, 1}, {0.6f, 0}}));
  c->SetCurve("", "GameObject", "layer", AnimationCurve::Linear(0, 0, 1, 5));
  c->SetCurve("Lid", "Transform", "localEulerAngles.z", AnimationCurve::Linear(0, 0, 1, 40));
  c->SetCurve("", "Transform", "localPosition.y", AnimationCurve::Linear(0, 0, 1, 2));
  c->SetCurve("", "EventSink", "knob", AnimationCurve::Linear(0, 0, 1, 8));
  c->wrapMode = WrapMode::ClampForever;
  anim->AddClip(c);
  anim->Play("Mixed");
  Step(2);
  EXPECT_TRUE(child->activeSelf());
  EXPECT_NEAR(child->transform().localEulerAngles().z, 10.0f, 1e-3f);
  EXPECT_FLOAT_EQ(root->transform().localPosition().y, 0.5f);
  EXPECT_EQ(root->layer(), 0);
  EXPECT_FLOAT_EQ(sink->dial, 0.0f);
  AnimatedProperties::Register("EventSink", "knob",
                               [](Component& s, float v) { static_cast<EventSink&>(s).dial = 10.0f * v; });
  Step();
  EXPECT_FLOAT_EQ(sink->dial, 40.0f);
  Step();
  EXPECT_FALSE(child->activeSelf());
  EXPECT_NEAR(child->transform().localEulerAngles().z, 30.0f, 1e-3f);
  c->ClearCurves();
  c->SetCurve("Lid", "GameObject", "active", AnimationCurve::Steps({{0, 1}}));
  Step();
  EXPECT_TRUE(child->activeSelf());
  EXPECT_NEAR(child->transform().localEulerAngles().z, 30.0f, 1e-3f);
  EXPECT_FLOAT_EQ(sink->dial, 60.0f);
  EXPECT_FLOAT_EQ(root->transform().localPosition().y, 1.5f);
}

namespace {
// Notes the order the animation step reaches each player in: every player's clip drives a
// property whose setter notes its label.
std::string g_reached;
class Reached : public Behaviour {
  NZ_COMPONENT(Reached, Behaviour)
 public:
  std::string label;
  std::function<void()> then;
  void Note() {
    g_reached += label;
    if (auto f = std::move(then)) f();
  }
};
NZ_DEFINE_COMPONENT(Reached) {}
}  // namespace

TEST_F(Clips, PlayersSwitchedOnAndOffAreSteppedFromTheNextPlayerOnInListOrder) {
  AnimatedProperties::Register(
      "Reached", "note", [](Component& c, float) { static_cast<Reached&>(c).Note(); },
      [](const Component&) { return 0.0f; });
  std::vector<Animation*> players;
  std::vector<Reached*> marks;
  for (const char* label : {"a", "b", "c", "d"}) {
    SceneObject* o = SceneObject::Create(label);
    marks.push_back(o->AddComponent<Reached>());
    marks.back()->label = label;
    AnimationClip* c = AnimationClip::Create(label);
    c->wrapMode = WrapMode::Loop;
    c->SetCurve("", "Reached", "note", AnimationCurve::Linear(0, 0, 1, 1));
    Animation* a = o->AddComponent<Animation>();
    a->AddClip(c);
    a->Play(label);
    players.push_back(a);
  }
  auto frame = [&] {
    g_reached.clear();
    Step();
    return g_reached;
  };
  EXPECT_EQ(frame(), "abcd");
  players[1]->SetEnabled(false);
  players[3]->gameObject().SetActive(false);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(frame(), "ac");
  // Switched on by a player before it in the same step: stepped in this one.
  marks[0]->then = [&] { players[1]->SetEnabled(true); };
  EXPECT_EQ(frame(), "abc");
  EXPECT_EQ(frame(), "abc");
  marks[2]->then = [&] { players[3]->gameObject().SetActive(true); };
  EXPECT_EQ(frame(), "abcd");
  // Switched off by a later one: this step has passed it.
  marks[3]->then = [&] { players[0]->SetEnabled(false); };
  EXPECT_EQ(frame(), "abcd");
  EXPECT_EQ(frame(), "bcd");
  // Between frames, by field and by activity; a destroyed player leaves the others in order.
  ASSERT_TRUE(nztest::WriteField(*players[0], "m_Enabled", true));
  EXPECT_EQ(frame(), "abcd");
  players[2]->gameObject().SetActive(false);
  EXPECT_EQ(frame(), "abd");
  Destroy(players[1]);
  EXPECT_EQ(frame(), "abd");
  EXPECT_EQ(frame(), "ad");
  players[2]->gameObject().SetActive(true);
  EXPECT_EQ(frame(), "acd");
}

namespace {
// Runs a callback when switched on: a curve's write that changes the hierarchy mid-sample.
class OnEnableHook : public Behaviour {
  NZ_COMPONENT(OnEnableHook, Behaviour)
 public:
  std::function<void()> hook;
  void OnEnable() override {
    if (hook) hook();
  }
};
NZ_DEFINE_COMPONENT(OnEnableHook) {}
}  // namespace

TEST_F(Clips, CurvePathsFindTheirTargetAfreshAfterEveryHierarchyChange) {
  AnimationClip* clip = AnimationClip::Create("Reach");
  clip->SetCurve("Arm", "GameObject", "active", AnimationCurve::Constant(0, 100, 1));
  clip->SetCurve("Arm/Hand", "Transform", "localPosition.x", AnimationCurve::Linear(0, 0, 100, 100));
  clip->SetCurve("Arm", "Transform", "localPosition.y", AnimationCurve::Linear(0, 0, 100, 100));
  std::vector<Ref<Transform>> made;  // every transform a path could name
  auto add = [&](const char* name, Transform* parent) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->transform().SetLocalPosition(Vector3(-1, -1, 0));
    made.emplace_back(&o->transform());
    return o;
  };
  // Samples at `t`; exactly what the paths name now takes the values, nothing else moves.
  float t = 0;
  auto sample = [&](SceneObject* body) {
    t += 1;
    Transform* arm = body->transform().Find("Arm");
    Transform* hand = body->transform().Find("Arm/Hand");
    std::vector<Vector3> before;
    for (auto& r : made) before.push_back(r ? r->localPosition() : Vector3());
    clip->SampleAnimation(*body, t);
    for (std::size_t i = 0; i < made.size(); ++i) {
      Transform* m = made[i].get();
      if (!m) continue;
      const Vector3 p = m->localPosition();
      const std::string at = m->gameObject().name() + " at " + std::to_string(t);
      if (m == hand) {
        EXPECT_FLOAT_EQ(p.x, t) << at;
      } else {
        EXPECT_EQ(p.x, before[i].x) << at;
      }
      if (m == arm) {
        EXPECT_FLOAT_EQ(p.y, t) << at;
      } else {
        EXPECT_EQ(p.y, before[i].y) << at;
      }
    }
  };
  SceneObject* body = add("Body", nullptr);
  SceneObject* arm = add("Arm", &body->transform());
  SceneObject* hand = add("Hand", &arm->transform());
  sample(body);
  sample(body);
  hand->SetName("Palm");
  sample(body);
  SceneObject* second = add("Hand", &arm->transform());
  sample(body);
  SceneObject* first = add("Hand", &arm->transform());
  first->transform().SetSiblingIndex(0);
  sample(body);
  first->transform().SetParent(&body->transform());
  sample(body);
  first->transform().SetParent(&arm->transform());
  first->transform().SetAsFirstSibling();
  sample(body);
  Destroy(first);
  Step();
  sample(body);
  second->SetName("Thumb");
  sample(body);  // no hand at all
  hand->SetName("Hand");
  sample(body);
  // An arm switched on by the clip's first curve renames the hand it holds: the hand curve after
  // it finds the new one.
  arm->SetActive(false);
  arm->AddComponent<OnEnableHook>()->hook = [&] {
    hand->SetName("Wrist");
    second->SetName("Hand");
  };
  clip->SampleAnimation(*body, 20);
  EXPECT_TRUE(arm->activeSelf());
  EXPECT_FLOAT_EQ(second->transform().localPosition().x, 20.0f);
  EXPECT_EQ(hand->transform().localPosition().x, t);

  // More animated objects than the clip keeps answers for, sampled in turn.
  std::vector<SceneObject*> bodies;
  for (int i = 0; i < 7; ++i) {
    bodies.push_back(add("Body", nullptr));
    add("Hand", &add("Arm", &bodies.back()->transform())->transform());
  }
  for (int round = 0; round < 3; ++round)
    for (std::size_t i = 0; i < bodies.size(); i += 1 + static_cast<std::size_t>(round)) sample(bodies[i]);
  bodies[2]->transform().Find("Arm/Hand")->gameObject().SetName("Gone");
  for (SceneObject* b : bodies) sample(b);
}
