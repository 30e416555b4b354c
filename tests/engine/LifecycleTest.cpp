// Creation, activation, Start deferral, destruction and lookups of the object model.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Shared by all probes, so it shows the order of callbacks across objects. Tests clear it after
// their setup to look at later events alone.
std::vector<std::string> g_log;

// Logs its lifecycle callbacks by label and then runs the hook a test has set, so entries made by
// a hook follow the probe's own. Updates are counted, not logged, which keeps g_log free of one
// entry per frame.
class Probe : public Behaviour {
  NZ_COMPONENT(Probe, Behaviour)
 public:
  std::string label = "p";
  std::function<void(Probe&)> onAwake;
  std::function<void(Probe&)> onStart;
  std::function<void(Probe&)> onUpdate;
  int updates = 0;

  void Awake() override {
    g_log.push_back("Awake:" + label);
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override { g_log.push_back("OnEnable:" + label); }
  void Start() override {
    g_log.push_back("Start:" + label);
    if (onStart) onStart(*this);
  }
  void Update() override {
    ++updates;
    if (onUpdate) onUpdate(*this);
  }
  void OnDisable() override { g_log.push_back("OnDisable:" + label); }
  void OnDestroy() override { g_log.push_back("OnDestroy:" + label); }
  void Ping() { g_log.push_back("Ping:" + label); }
  void Say(std::string text) { g_log.push_back("Say:" + label + ":" + text); }
};

NZ_DEFINE_COMPONENT(Probe) {
  // SendMessage and PostMessage find methods by these names. Update is left out, so sending
  // "Update" reaches nothing and returns 0.
  t.Field("label", &Probe::label).Method("Ping", &Probe::Ping).Method("Say", &Probe::Say);
}

// Awake and OnEnable run inside the last SetActive when the object was active; an inactive one
// stays inactive and its probe stays asleep. The switch acts on the whole object, so probes
// already on it would log an extra OnDisable and OnEnable.
Probe* AddProbe(SceneObject* o, const std::string& label) {
  // Label must be set before Awake, so build the probe on an inactive object when needed.
  bool wasActive = o->activeSelf();
  o->SetActive(false);
  auto* p = o->AddComponent<Probe>();
  p->label = label;
  o->SetActive(wasActive);
  return p;
}

class Lifecycle : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The log is global and would otherwise still hold the entries of the test before.
    g_log.clear();
  }
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(Lifecycle, AddComponentRunsAwakeAndOnEnableBeforeReturningAndStartNextFrame) {
  auto* o = SceneObject::Create("A");
  auto* p = o->AddComponent<Probe>();
  EXPECT_EQ(g_log, (Log{"Awake:p", "OnEnable:p"}));
  EXPECT_FALSE(p->HasStarted());
  Step();
  EXPECT_EQ(g_log, (Log{"Awake:p", "OnEnable:p", "Start:p"}));
  EXPECT_EQ(p->updates, 1);  // Start then Update in the same frame
}

TEST_F(Lifecycle, NestedCreationInsideAwakeCompletesInsideTheOuterCall) {
  auto* o = SceneObject::Create("A");
  o->SetActive(false);
  auto* outer = o->AddComponent<Probe>();
  outer->label = "outer";
  // Runs in the middle of outer's activation. The child is active, so its probe gets Awake and
  // OnEnable before AddComponent returns, and outer's own OnEnable follows when this hook is done.
  outer->onAwake = [](Probe& self) {
    auto* child = SceneObject::Create("Child", &self.transform());
    auto* inner = child->AddComponent<Probe>();
    (void)inner;
    g_log.push_back("after-inner-add");
  };
  o->SetActive(true);
  EXPECT_EQ(g_log, (Log{"Awake:outer", "Awake:p", "OnEnable:p", "after-inner-add", "OnEnable:outer"}));
  Step();
  // Starts run in creation order of the OnEnable calls.
  EXPECT_EQ(std::vector<std::string>(g_log.end() - 2, g_log.end()), (Log{"Start:p", "Start:outer"}));
}

TEST_F(Lifecycle, InactiveObjectsAwakeOnFirstActivationOnly) {
  auto* parent = SceneObject::Create("Parent");
  parent->SetActive(false);
  // The child's own flag is on, but its parent is off, so AddProbe restoring that flag does not
  // wake the probe.
  auto* child = SceneObject::Create("Child", &parent->transform());
  auto* p = AddProbe(child, "c");
  EXPECT_TRUE(g_log.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  Step(3);
  EXPECT_EQ(p->updates, 0);
  parent->SetActive(true);
  EXPECT_EQ(g_log, (Log{"Awake:c", "OnEnable:c"}));
  parent->SetActive(false);
  // The second activation repeats OnEnable but not Awake. Start is still due, because no frame has
  // run since the first activation.
  parent->SetActive(true);
  EXPECT_EQ(g_log, (Log{"Awake:c", "OnEnable:c", "OnDisable:c", "OnEnable:c"}));
  Step();
  EXPECT_EQ(g_log.back(), "Start:c");
}

TEST_F(Lifecycle, StartWaitsForEnableAndRunsOnce) {
  auto* o = SceneObject::Create("A");
  o->SetActive(false);
  auto* p = o->AddComponent<Probe>();
  // Disabling the probe before its object wakes separates the two switches: activation still runs
  // Awake, while OnEnable and Start wait for the probe to be enabled.
  p->SetEnabled(false);
  o->SetActive(true);
  EXPECT_EQ(g_log, (Log{"Awake:p"}));
  Step(2);
  EXPECT_FALSE(p->HasStarted());
  p->SetEnabled(true);
  Step();
  // Off and on again after Start gives one more OnDisable and OnEnable, but no second Start.
  p->SetEnabled(false);
  p->SetEnabled(true);
  Step();
  EXPECT_EQ(g_log, (Log{"Awake:p", "OnEnable:p", "Start:p", "OnDisable:p", "OnEnable:p"}));
}

TEST_F(Lifecycle, ComponentCreatedDuringUpdateStartsNextFrameNotInside) {
  auto* o = SceneObject::Create("A");
  auto* p = AddProbe(o, "a");
  Probe* late = nullptr;
  p->onUpdate = [&](Probe& self) {
    // The guard keeps later updates from adding more probes. The check inside the hook shows that
    // adding a component during Update does not run its Start on the spot.
    if (!late) {
      late = self.gameObject().AddComponent<Probe>();
      EXPECT_FALSE(late->HasStarted());
    }
  };
  Step();  // a starts and updates, creating the late probe
  ASSERT_NE(late, nullptr);
  EXPECT_FALSE(late->HasStarted());
  // The new probe gets neither Start nor Update in the frame that created it; both come in the
  // next Step.
  EXPECT_EQ(late->updates, 0);
  Step();
  EXPECT_TRUE(late->HasStarted());
  EXPECT_EQ(late->updates, 1);
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndRefsReadNoneAfterwards) {
  auto* parent = SceneObject::Create("Parent");
  auto* child = SceneObject::Create("Child", &parent->transform());
  auto* pp = AddProbe(parent, "parent");
  AddProbe(child, "child");
  Ref<SceneObject> parentRef(parent), childRef(child);
  Ref<Probe> probeRef(pp);
  Step();
  g_log.clear();
  // Called between frames, so the parent lives until the end of the next Step. The child is
  // destroyed with it, though it was never named.
  Destroy(parent);
  EXPECT_TRUE(parentRef);  // still usable until the end of the frame
  EXPECT_EQ(parent->name(), "Parent");
  Step();
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(probeRef);
  EXPECT_EQ(probeRef.get(), nullptr);
  // All OnDisable calls come before the first OnDestroy, and in both rounds the parent goes before
  // the child.
  EXPECT_EQ(g_log, (Log{"OnDisable:parent", "OnDisable:child", "OnDestroy:parent", "OnDestroy:child"}));
}

TEST_F(Lifecycle, DelayedDestroyAndComponentDestroy) {
  auto* o = SceneObject::Create("A");
  auto* p = AddProbe(o, "a");
  Ref<SceneObject> ref(o);
  Ref<Probe> pref(p);
  // Destroying a component removes it alone: its Ref reads none after the frame while the object's
  // Ref still holds.
  Destroy(p);
  Step();
  EXPECT_TRUE(ref);
  EXPECT_FALSE(pref);
  EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
  Destroy(o, 0.5f);  // 30 frames at 1/60
  // After 29 frames about 0.483 s have passed and the object is still there; the 30th reaches 0.5
  // s and removes it.
  Step(29);
  EXPECT_TRUE(ref);
  Step();
  EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, InactiveObjectsDestroyedGetOnDestroyOnlyIfTheyAwoke) {
  auto* o = SceneObject::Create("A");
  o->SetActive(false);
  AddProbe(o, "never");  // AddProbe keeps it inactive
  auto* woke = SceneObject::Create("B");
  AddProbe(woke, "woke");
  woke->SetActive(false);
  g_log.clear();
  Destroy(o);
  Destroy(woke);
  Step();
  // The first probe never awoke, so it gets no callback at all. The second was disabled before the
  // log was cleared, and destroying it does not repeat OnDisable.
  EXPECT_EQ(g_log, (Log{"OnDestroy:woke"}));
}

TEST_F(Lifecycle, LookupsByTypeNameAndTag) {
  auto* root = SceneObject::Create("Root");
  auto* a = SceneObject::Create("A", &root->transform());
  auto* b = SceneObject::Create("B", &a->transform());
  auto* hidden = SceneObject::Create("Hidden", &root->transform());
  b->SetTag("Player");
  AddProbe(b, "b");
  AddProbe(hidden, "h");
  hidden->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Probe>()->label, "b");
  // An inactive object is skipped by default; passing true, as below, includes it.
  EXPECT_EQ(root->GetComponentsInChildren<Probe>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Probe>(true).size(), 2u);
  // The search starts at the object itself, so b's own Transform is found before that of A.
  EXPECT_EQ(b->GetComponentInParent<Transform>(), &b->transform());
  EXPECT_EQ(SceneObject::Find("B"), b);
  // Find takes a bare name or a path from a root object, and passes over inactive objects such as
  // Hidden. Transform::Find, further down, takes a path that starts at the children, so "Root" is
  // not part of it.
  EXPECT_EQ(SceneObject::Find("Root/A/B"), b);
  EXPECT_EQ(SceneObject::Find("Hidden"), nullptr);
  EXPECT_EQ(SceneObject::FindWithTag("Player"), b);
  EXPECT_EQ(FindObjectOfType<Probe>()->label, "b");
  EXPECT_EQ(FindObjectsOfType<Probe>(true).size(), 2u);
  EXPECT_EQ(b->GetComponent("Probe"), b->GetComponent<Probe>());
  // A base class name finds the derived component too.
  EXPECT_EQ(b->GetComponent("Behaviour"), b->GetComponent<Probe>());
  EXPECT_EQ(root->transform().Find("A/B"), &b->transform());
}

TEST_F(Lifecycle, SendMessageAndPostedMessagesReachRegisteredMethodsOnly) {
  auto* o = SceneObject::Create("_Target_");
  AddProbe(o, "t");
  Step();
  g_log.clear();
  EXPECT_EQ(o->SendMessage("Ping"), 1);
  EXPECT_EQ(o->SendMessage("Update"), 0);  // not registered: nothing runs
  // Only queued here: the log still holds just the Ping until the next Step delivers the call with
  // its text. SendMessage above ran at once and returned the number of methods called.
  engine().PostMessage("_Target_", "Say", "hello");
  EXPECT_EQ(g_log, (Log{"Ping:t"}));
  Step();
  EXPECT_EQ(g_log, (Log{"Ping:t", "Say:t:hello"}));
}

TEST_F(Lifecycle, DeactivationStopsRoutinesButDelayedCallsSurvive) {
  auto* o = SceneObject::Create("A");
  auto* p = AddProbe(o, "a");
  int ticks = 0;
  // A coroutine lambda reaches its captures through the lambda object, so loop must stay alive as
  // long as any routine made from it can resume; calling a temporary lambda here would leave it
  // with dangling captures.
  auto loop = [&]() -> Routine {
    for (;;) {
      ++ticks;
      co_await NextFrame();
    }
  };
  RoutineHandle h = p->StartRoutine(loop());
  p->Invoke("Ping", 0.1f);
  Step(2);
  // Three ticks from two frames: one when the routine starts, then one per Step.
  EXPECT_EQ(ticks, 3);
  o->SetActive(false);
  EXPECT_FALSE(h.IsRunning());
  // The call was due after 0.1 s, about six frames, of which two ran before deactivation. These
  // ten pass that point: Ping is logged although the object is inactive, and the routine does not
  // tick again.
  Step(10);
  EXPECT_EQ(ticks, 3);
  EXPECT_NE(std::find(g_log.begin(), g_log.end(), "Ping:a"), g_log.end());
  // Starting a routine on an inactive host is refused.
  EXPECT_FALSE(p->StartRoutine(loop()).IsRunning());
}

TEST_F(Lifecycle, InvokeTimingCancelAndDestruction) {
  auto* o = SceneObject::Create("A");
  auto* p = AddProbe(o, "a");
  Step();
  g_log.clear();
  p->Invoke("Ping", 0.5f);
  EXPECT_TRUE(p->IsInvoking("Ping"));
  Step(29);
  EXPECT_TRUE(g_log.empty());
  Step();
  EXPECT_EQ(g_log, (Log{"Ping:a"}));
  p->Invoke("Ping", 0.1f);
  p->CancelInvoke("Ping");
  // Twenty frames go well past the 0.1 s delay, so a count still at 1 shows that the cancelled
  // call is gone.
  Step(20);
  EXPECT_EQ(g_log.size(), 1u);
  p->InvokeRepeating("Ping", 0.0f, 0.25f);
  Step(31);  // fires at 1/60 then every 0.25 s
  // The 1 is the Ping from the first Invoke. The repeating call fires in frame 1 and then every 15
  // frames, in frames 16 and 31, which makes the 3.
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "Ping:a"), 1 + 3);
  Destroy(o);
  // The next repeat would fall within these 30 frames, so the unchanged count of 4 shows that
  // destroying the object ends it.
  Step(30);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "Ping:a"), 4);
}

TEST_F(Lifecycle, TimeScaleZeroFreezesDelayedCalls) {
  auto* o = SceneObject::Create("A");
  auto* p = AddProbe(o, "a");
  Step();
  g_log.clear();
  p->Invoke("Ping", 0.1f);
  Time::SetTimeScale(0);
  Step(100);
  EXPECT_TRUE(g_log.empty());
  Time::SetTimeScale(1);
  // The 100 frames at scale 0 used up none of the delay, so the full 0.1 s, six frames at 1/60, is
  // still to run.
  Step(6);
  EXPECT_EQ(g_log, (Log{"Ping:a"}));
}

TEST_F(Lifecycle, UpdatesFollowEnableStartAndDestroyAtOnceAndMidFrameInListOrder) {
  // Objects of their own, so activation can be switched per probe too.
  std::vector<Probe*> probes;
  std::vector<std::string> order;
  for (const char* label : {"a", "b", "c", "d", "e"}) {
    Probe* p = AddProbe(SceneObject::Create(label), label);
    p->onUpdate = [&order](Probe& self) { order.push_back(self.label); };
    probes.push_back(p);
  }
  Probe *a = probes[0], *b = probes[1], *c = probes[2], *d = probes[3], *e = probes[4];
  // Runs one frame and returns the labels in the order their Update ran, so a string such as "ace"
  // checks both who was called and in which place.
  auto frame = [&] {
    order.clear();
    Step();
    std::string s;
    for (auto& l : order) s += l;
    return s;
  };
  EXPECT_EQ(frame(), "abcde");
  b->SetEnabled(false);
  d->SetEnabled(false);
  // Several quiet frames in a row: the walks that only visit what was called stay exact.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(frame(), "ace");
  b->SetEnabled(true);
  EXPECT_EQ(frame(), "abce");
  b->SetEnabled(false);
  d->SetEnabled(true);
  EXPECT_EQ(frame(), "acde");
  EXPECT_EQ(frame(), "acde");
  // Switched on by an earlier entry in the same walk: called in this walk, in its place.
  a->onUpdate = [&](Probe& self) {
    order.push_back(self.label);
    d->SetEnabled(false);
    b->SetEnabled(true);
    // Puts the plain hook back so the switch happens once. It must stay the last statement: the
    // assignment destroys the lambda that is running, so its captures cannot be used afterwards.
    a->onUpdate = [&order](Probe& s) { order.push_back(s.label); };
  };
  EXPECT_EQ(frame(), "abce");
  EXPECT_EQ(frame(), "abce");
  // Switched on by a later entry: the walk has passed it, the next one calls it.
  e->onUpdate = [&](Probe& self) {
    order.push_back(self.label);
    d->SetEnabled(true);
    e->onUpdate = [&order](Probe& s) { order.push_back(s.label); };
  };
  EXPECT_EQ(frame(), "abce");
  EXPECT_EQ(frame(), "abcde");
  // Switched off mid-walk by an earlier entry: not called.
  b->onUpdate = [&](Probe& self) {
    // c comes after b in the list, so switching it off here takes effect in the same walk and d
    // follows b directly.
    order.push_back(self.label);
    c->SetEnabled(false);
    b->onUpdate = [&order](Probe& s) { order.push_back(s.label); };
  };
  EXPECT_EQ(frame(), "abde");
  EXPECT_EQ(frame(), "abde");
  // Objects switched off and on, idle ones destroyed, new ones started.
  d->gameObject().SetActive(false);
  EXPECT_EQ(frame(), "abe");
  EXPECT_EQ(frame(), "abe");
  // c is already disabled, so its removal must change nothing in who is called or in what order.
  Destroy(c);
  EXPECT_EQ(frame(), "abe");
  d->gameObject().SetActive(true);
  EXPECT_EQ(frame(), "abde");
  // Created between frames, f gets Start and its first Update in the very next Step, unlike a
  // probe added during an Update. It joins at the end of the list.
  Probe* f = AddProbe(SceneObject::Create("f"), "f");
  f->onUpdate = [&order](Probe& self) { order.push_back(self.label); };
  EXPECT_EQ(frame(), "abdef");
  EXPECT_EQ(frame(), "abdef");
  Destroy(&a->gameObject());
  EXPECT_EQ(frame(), "abdef");  // destroyed at the end of that frame
  EXPECT_EQ(frame(), "bdef");
  EXPECT_EQ(frame(), "bdef");
}
