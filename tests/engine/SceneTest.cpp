// Scene loading (single, additive, unload), the scene-loaded event order, keep-across-loads
// objects, and template copies with references inside the template.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Marker callbacks and the scene-loaded handler append to this one log, so a single vector
// comparison checks their order against each other. It is global and outlives a test, so SetUp
// clears it and tests clear it again right before the step they measure.
std::vector<std::string> g_events;

// A probe component: its callbacks write to the log, and its fields cover the cases a copy has to
// handle, which are a plain value, a reference inside the copied tree, one outside it, and a list
// of references.
class Marker : public Behaviour {
  NZ_COMPONENT(Marker, Behaviour)
 public:
  std::string m_Name;
  Ref<Transform> m_Target;
  Ref<SceneObject> m_Outside;
  std::vector<Ref<Marker>> m_Peers;
  void Awake() override { g_events.push_back("Awake:" + gameObject().name()); }
  void OnEnable() override { g_events.push_back("OnEnable:" + gameObject().name()); }
  void Start() override { g_events.push_back("Start:" + gameObject().name()); }
  void OnDestroy() override { g_events.push_back("OnDestroy:" + gameObject().name()); }
};
NZ_DEFINE_COMPONENT(Marker) {
  t.Field("m_Name", &Marker::m_Name)
      .Field("m_Target", &Marker::m_Target)
      .Field("m_Outside", &Marker::m_Outside)
      .Field("m_Peers", &Marker::m_Peers);
}

void RegisterTestScenes() {
  // The builder runs when the load is applied, not when it is registered or requested, so its
  // objects and their log entries appear only in a later step.
  Scenes::Register("TestMain", [](Scene&) {
    SceneObject::Create("MainObject")->AddComponent<Marker>();
  });
  Scenes::Register("TestLevel", [](Scene&) {
    auto* root = SceneObject::Create("LevelRoot");
    root->AddComponent<Marker>();
    SceneObject::Create("LevelChild", &root->transform())->AddComponent<Marker>();
  });
  Resources::RegisterTemplate("Test/Pair", [] {
    auto* root = SceneObject::Create("Pair");
    auto* a = SceneObject::Create("A", &root->transform());
    auto* b = SceneObject::Create("B", &root->transform());
    // This offset shows up in the copy test: under a parent at (10, 0, 0) the copied B must stand
    // at (11, 2, 3).
    b->transform().SetLocalPosition(Vector3(1, 2, 3));
    auto* ma = a->AddComponent<Marker>();
    auto* mb = b->AddComponent<Marker>();
    ma->m_Name = "first";
    ma->m_Target = &b->transform();
    // The sibling comes first and the marker itself second, so a copy that mixes up the order or
    // mishandles a self-reference is noticed.
    ma->m_Peers = {mb, ma};
    return root;
  });
}

class Scenes_ : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    RegisterTestScenes();
    g_events.clear();
    loadedToken_ = Scenes::sceneLoaded().Add([](Scene& s, LoadSceneMode m) {
      // A trailing plus marks an additive load, as in "loaded:TestLevel+"; a single load logs the
      // bare name.
      g_events.push_back("loaded:" + s.name() + (m == LoadSceneMode::Additive ? "+" : ""));
    });
  }
  EventToken loadedToken_ = 0;
};

}  // namespace

TEST_F(Scenes_, SingleLoadAppliesAtTheEndOfTheFrameAndKeepsKeptObjects) {
  auto* kept = SceneObject::Create("Kept");
  kept->DontDestroyOnLoad();
  auto* dropped = SceneObject::Create("Dropped");
  dropped->AddComponent<Marker>();
  Ref<SceneObject> keptRef(kept), droppedRef(dropped);
  // Lets Dropped get its Start over with, so the log compared below holds only what the load
  // causes.
  Step();
  g_events.clear();
  Scenes::LoadScene("TestMain");
  // The request alone changes nothing: the old scene stays active until the frame is stepped.
  EXPECT_NE(Scenes::GetActiveScene()->name(), "TestMain");
  Step();
  EXPECT_EQ(Scenes::GetActiveScene()->name(), "TestMain");
  // The checks go through Ref because the raw pointer to a destroyed object must not be used; a
  // Ref turns false once its object is gone.
  EXPECT_TRUE(keptRef);
  EXPECT_FALSE(droppedRef);
  // The old scene's objects are destroyed before the new ones wake, and the loaded event comes
  // after Awake and OnEnable but before any Start.
  EXPECT_EQ(g_events, (std::vector<std::string>{"OnDestroy:Dropped", "Awake:MainObject", "OnEnable:MainObject",
                                                "loaded:TestMain"}));
  Step();
  EXPECT_EQ(g_events.back(), "Start:MainObject");
  // Comparing pointers shows that the very same object survived, not a rebuilt one with the same
  // name.
  EXPECT_EQ(SceneObject::Find("Kept"), kept);
}

TEST_F(Scenes_, AdditiveLoadActivatesLaterKeepsTheActiveSceneAndFiresBeforeStart) {
  Scenes::LoadScene("TestMain");
  // The first step applies the load and the second runs MainObject's Start, which would otherwise
  // land in the log after it is cleared.
  Step(2);
  g_events.clear();
  auto op = Scenes::LoadSceneAsync("TestLevel", LoadSceneMode::Additive);
  ASSERT_TRUE(op);
  // The operation exists at once but is not done, and the level's objects are not built until the
  // step.
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(SceneObject::Find("LevelRoot"), nullptr);
  Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(Scenes::GetActiveScene()->name(), "TestMain");
  EXPECT_EQ(Scenes::sceneCount(), 2);
  // Each object is woken and enabled before the next one, parent before child, and the event
  // follows the last of them.
  EXPECT_EQ(g_events, (std::vector<std::string>{"Awake:LevelRoot", "OnEnable:LevelRoot", "Awake:LevelChild",
                                                "OnEnable:LevelChild", "loaded:TestLevel+"}));
  Step();
  EXPECT_EQ(g_events.back(), "Start:LevelChild");
  // Objects made without a parent join the active scene, not the additive one.
  auto* loose = SceneObject::Create("Loose");
  EXPECT_EQ(loose->scene()->name(), "TestMain");

  g_events.clear();
  // Unloading waits for the step as loading does; the scene count then falls from 2 to 1.
  auto unload = Scenes::UnloadSceneAsync("TestLevel");
  ASSERT_TRUE(unload);
  Step();
  EXPECT_TRUE(unload->isDone());
  EXPECT_EQ(Scenes::sceneCount(), 1);
  EXPECT_EQ(SceneObject::Find("LevelRoot"), nullptr);
  // MainObject carries a Marker too, so this exact match also shows that unloading TestLevel
  // destroyed nothing in TestMain.
  EXPECT_EQ(g_events, (std::vector<std::string>{"OnDestroy:LevelRoot", "OnDestroy:LevelChild"}));
}

TEST_F(Scenes_, UnknownScenesAreRefusedWithoutCrashing) {
  // The asynchronous form reports an unknown name with a null operation. LoadScene's outcome is
  // checked by stepping a frame and finding no scene of that name.
  EXPECT_EQ(Scenes::LoadSceneAsync("NoSuchScene", LoadSceneMode::Additive), nullptr);
  Scenes::LoadScene("NoSuchScene");
  Step();
  EXPECT_EQ(Scenes::GetSceneByName("NoSuchScene"), nullptr);
}

TEST_F(Scenes_, TemplatesAreBuiltOnceHeldInactiveAndCopiedWithInternalReferences) {
  auto* outside = SceneObject::Create("Outside");
  SceneObject* tpl = Resources::LoadTemplate("Test/Pair");
  ASSERT_NE(tpl, nullptr);
  // A second request returns the same object, so a change made to the template is seen by everyone
  // who loads it.
  EXPECT_EQ(Resources::LoadTemplate("Test/Pair"), tpl);
  EXPECT_FALSE(tpl->activeInHierarchy());
  EXPECT_TRUE(g_events.empty());  // nothing in a template ever wakes
  // Set on the template itself, pointing at an object outside its tree, so that the copy below has
  // a reference which must not be remapped.
  tpl->transform().Find("A")->gameObject().GetComponent<Marker>()->m_Outside = outside;

  auto* parent = SceneObject::Create("Parent");
  parent->transform().SetPosition(Vector3(10, 0, 0));
  SceneObject* copy = Instantiate(*tpl, &parent->transform());
  EXPECT_EQ(copy->name(), "Pair(Clone)");
  EXPECT_EQ(copy->transform().parent(), &parent->transform());
  // The root of the pair has no Marker, so only A and B log, in the order they were created under
  // it.
  EXPECT_EQ(g_events, (std::vector<std::string>{"Awake:A", "OnEnable:A", "Awake:B", "OnEnable:B"}));

  auto* a = copy->transform().Find("A")->gameObject().GetComponent<Marker>();
  auto* b = copy->transform().Find("B")->gameObject().GetComponent<Marker>();
  ASSERT_TRUE(a);
  ASSERT_TRUE(b);
  EXPECT_EQ(a->m_Name, "first");
  EXPECT_EQ(a->m_Target.get(), &b->transform());  // remapped into the copy
  EXPECT_EQ(a->m_Outside.get(), outside);          // outside references stay
  // This has to be an ASSERT, because the next lines index into the list.
  ASSERT_EQ(a->m_Peers.size(), 2u);
  EXPECT_EQ(a->m_Peers[0].get(), b);
  EXPECT_EQ(a->m_Peers[1].get(), a);
  EXPECT_TRUE(b->transform().position() == Vector3(11, 2, 3));

  // A parentless copy joins the active scene; the component form returns the copy's component.
  auto* tplA = tpl->transform().Find("A")->gameObject().GetComponent<Marker>();
  // Instantiating a component copies the object it sits on, here A alone without its sibling B.
  Marker* loose = Instantiate(*tplA);
  ASSERT_NE(loose, nullptr);
  EXPECT_NE(loose, tplA);
  EXPECT_EQ(loose->gameObject().scene(), Scenes::GetActiveScene());
  // Its target lies outside the copied object, so it still names the template's own.
  EXPECT_EQ(loose->m_Target.get(), tpl->transform().Find("B"));

  EXPECT_EQ(InstantiateTemplate("Test/Missing"), nullptr);
}

namespace {
// Derives from a declared component without a type table of its own, and adds an interface.
class Countable {
 public:
  virtual ~Countable() = default;
  virtual int Count() const { return 1; }
};
class PlainMarker : public Marker, public Countable {};
}  // namespace

TEST_F(Scenes_, ComponentLookupsTellDeclaredUndeclaredAndInterfaceTypesApart) {
  auto* o = SceneObject::Create("Holder");
  auto* first = o->AddComponent<Marker>();
  auto* plain = o->AddComponent<PlainMarker>();
  auto* second = o->AddComponent<Marker>();

  EXPECT_EQ(o->GetComponent<Marker>(), first);
  EXPECT_EQ(o->GetComponent<PlainMarker>(), plain);
  // Countable is a second base of PlainMarker and sits at its own offset in the object, so the
  // lookup has to return an adjusted pointer, just as the static_cast does.
  EXPECT_EQ(o->GetComponent<Countable>(), static_cast<Countable*>(plain));
  // Marker derives from Behaviour, so asking for the base finds the first one added.
  EXPECT_EQ(o->GetComponent<Behaviour>(), first);
  EXPECT_EQ(o->GetComponents<Marker>(), (std::vector<Marker*>{first, plain, second}));
  // Asking for the derived type must skip the plain Marker objects on either side of it.
  EXPECT_EQ(o->GetComponents<PlainMarker>(), (std::vector<PlainMarker*>{plain}));
  EXPECT_EQ(o->GetComponents<Component>().size(), 4u);  // with the transform

  // The visitor sees the same components in the same order, and stops when told to.
  std::vector<Marker*> seen;
  o->ForEachComponent<Marker>([&](Marker& m) { seen.push_back(&m); });
  EXPECT_EQ(seen, (std::vector<Marker*>{first, plain, second}));
  seen.clear();
  o->ForEachComponent<Marker>([&](Marker& m) {
    seen.push_back(&m);
    // Returning false ends the visit: first and plain are seen, second is not. The visitor above
    // returns nothing and therefore sees all three.
    return &m != plain;
  });
  EXPECT_EQ(seen, (std::vector<Marker*>{first, plain}));
  int counted = 0;
  o->ForEachComponent<Countable>([&](Countable& c) { counted += c.Count(); });
  EXPECT_EQ(counted, 1);
  EXPECT_EQ(SceneObject::As<Transform>(o->GetComponent<Marker>()), nullptr);
  EXPECT_EQ(SceneObject::As<Transform>(&o->transform()), &o->transform());
}

namespace {
// Many component types, more than the kept casts have places for, with interfaces at several
// offsets inside the object (or none), so a kept answer handed to the wrong type shows.
class Sized {
 public:
  virtual ~Sized() = default;
  virtual int Size() const = 0;
};
template <int N>
struct Padding {
  virtual ~Padding() = default;
  // The size cycles through 8, 16, 24 and 32 bytes as N % 4 goes from 0 to 3, which moves the
  // interface bases behind it; N = 5 gives 16 bytes.
  char bytes[8 * (N % 4 + 1)] = {};
};
template <int N>
class Probe : public Marker, public Padding<N>, public Countable, public Sized {
 public:
  // The result depends on N, so a call through a pointer meant for another probe type shows up in
  // the sums.
  int Count() const override { return N; }
  int Size() const override { return N * 10; }
};
template <int N>
class Bare : public Marker, public Padding<N> {};

// Multiples of 3 become Bare, which has neither interface, and the rest become Probe. The fold
// adds them in rising order of N, and the cast gives both branches of the conditional one common
// type.
template <int... N>
void AddProbes(SceneObject& o, std::integer_sequence<int, N...>) {
  ((N % 3 == 0 ? static_cast<Component*>(o.AddComponent<Bare<N>>()) : o.AddComponent<Probe<N>>()), ...);
}
}  // namespace

TEST_F(Scenes_, InterfaceLookupsKeepTheirAnswerPerComponentType) {
  auto* o = SceneObject::Create("Probes");
  AddProbes(*o, std::make_integer_sequence<int, 48>());
  auto* plain = o->AddComponent<PlainMarker>();
  std::vector<Component*> all;
  for (auto& c : o->components()) all.push_back(c.get());
  // Forwards, backwards and forwards again: each kept answer is asked for by every other type
  // that shares its place, in both orders.
  std::vector<Component*> order = all;
  order.insert(order.end(), all.rbegin(), all.rend());
  order.insert(order.end(), all.begin(), all.end());
  int counted = 0, sized = 0;
  for (Component* c : order) {
    // Both interfaces are asked of every component in turn, and dynamic_cast supplies the answer
    // to compare with, including null for types that lack the interface.
    Countable* countable = SceneObject::As<Countable>(c);
    Sized* size = SceneObject::As<Sized>(c);
    ASSERT_EQ(countable, dynamic_cast<Countable*>(c)) << typeid(*c).name();
    ASSERT_EQ(size, dynamic_cast<Sized*>(c)) << typeid(*c).name();
    ASSERT_EQ(SceneObject::As<PlainMarker>(c), dynamic_cast<PlainMarker*>(c));
    if (countable) counted += countable->Count();
    if (size) sized += size->Size();
  }
  // Probes 1, 2, 4, 5, ... 47 (not the multiples of 3) and the plain marker, three times over.
  int probes = 0;
  for (int n = 0; n < 48; ++n)
    if (n % 3 != 0) probes += n;
  // The numbers 0 to 47 add up to 1128 and the multiples of 3 among them to 360, leaving 768. The
  // plain marker counts 1, so three passes give 3 * 769 = 2307, and the sizes give 3 * 7680 =
  // 23040.
  EXPECT_EQ(counted, 3 * (probes + 1));
  EXPECT_EQ(sized, 3 * probes * 10);
  // Number 0 is a Bare, so Probe<1> is the first component that has the interface.
  EXPECT_EQ(o->GetComponent<Countable>(), static_cast<Countable*>(o->GetComponent<Probe<1>>()));
  // Of the 48 types 16 are multiples of 3, which leaves 32 with Sized; PlainMarker has only
  // Countable.
  EXPECT_EQ(o->GetComponents<Sized>().size(), 32u);
  EXPECT_EQ(SceneObject::As<Countable>(nullptr), nullptr);
  (void)plain;
}

TEST_F(Scenes_, WorldToLocalFollowsEveryPoseChangeOfManyTransforms) {
  // More transforms than any handful of kept inverses, moved in turns, some freed and made anew.
  std::vector<SceneObject*> parents;
  for (int i = 0; i < 150; ++i) {
    SceneObject* p = SceneObject::Create("P" + std::to_string(i));
    SceneObject::Create("C", &p->transform());
    parents.push_back(p);
  }
  const Vector3 probe(1.5f, -2.0f, 3.25f);
  auto check = [&](const char* when) {
    for (SceneObject* p : parents) {
      Transform& c = *p->transform().GetChild(0);
      for (Transform* t : {&p->transform(), &c}) {
        // The expected value is inverted afresh from the current pose. The comparison is exact,
        // with no tolerance, so a kept inverse must equal the fresh one bit for bit in value.
        const Vector3 want = t->localToWorldMatrix().inverse().MultiplyPoint3x4(probe);
        const Vector3 got = t->InverseTransformPoint(probe);
        ASSERT_TRUE(got.x == want.x && got.y == want.y && got.z == want.z) << when << " " << p->name();
        const Matrix4x4 w = t->worldToLocalMatrix(), inv = t->localToWorldMatrix().inverse();
        for (int k = 0; k < 16; ++k) ASSERT_EQ(w.m[k], inv.m[k]) << when << " " << p->name();
      }
    }
  };
  check("made");
  // Each asked right before and right after its own change or its parent's.
  auto same = [&](Transform& t, const char* when) {
    const Vector3 want = t.localToWorldMatrix().inverse().MultiplyPoint3x4(probe);
    const Vector3 got = t.InverseTransformPoint(probe);
    EXPECT_TRUE(got.x == want.x && got.y == want.y && got.z == want.z) << when << " " << t.name();
  };
  for (int round = 0; round < 3; ++round) {
    // Round 0 moves parents 0, 3, 6 and so on, round 1 moves 1, 4, 7, so after three rounds each
    // index has had its turn once.
    for (std::size_t i = round; i < parents.size(); i += 3) {
      Transform& t = parents[i]->transform();
      Transform& c = *t.GetChild(0);
      // Asking before the move gives the transform a chance to keep the inverse of the old pose;
      // the same question after it must then not get that old answer.
      same(t, "before");
      same(c, "before");
      t.SetPositionAndRotation(Vector3(float(i), float(round), -float(i)), Quaternion::Euler(10.0f * round, float(i), 0));
      same(t, "moved");
      // The child's own local pose has not been touched here; its world pose changed only through
      // the parent.
      same(c, "parent moved");
      c.SetLocalScale(Vector3(1.0f + round, 2.0f, 0.5f));
      same(c, "scaled");
    }
    check("moved");
    // Indices 10, 11 and 12 are replaced, one per round. The vector holds a dead pointer between
    // the step and the next line, so no check may run before the new object is stored.
    Destroy(parents[round + 10]);
    Step();
    parents[round + 10] = SceneObject::Create("N");
    SceneObject::Create("C", &parents[round + 10]->transform())->transform().SetLocalPosition(Vector3(0, float(round), 0));
    check("made anew");
  }
}

// Tags are held once for all objects: a tag set from a text that is gone still reads, objects
// with the same tag share it, and copies keep their original's tag.
TEST_F(Scenes_, TagsOutliveTheTextsTheyWereSetFrom) {
  SceneObject* a = SceneObject::Create("A");
  SceneObject* b = SceneObject::Create("B");
  SceneObject* c = SceneObject::Create("C");
  EXPECT_EQ(c->tag(), "Untagged");
  EXPECT_TRUE(c->CompareTag("Untagged"));
  {
    std::string text = "Gold";
    a->SetTag(text);
    // Overwriting the text and then letting it go out of scope shows that the object does not read
    // its tag from the caller's string.
    text = "Trash";
  }
  b->SetTag(std::string("Go") + "ld");
  EXPECT_EQ(a->tag(), "Gold");
  // The addresses are compared, not the texts: b's tag was put together separately, yet both
  // objects refer to one stored string.
  EXPECT_EQ(&a->tag(), &b->tag());
  EXPECT_TRUE(b->CompareTag("Gold"));
  EXPECT_FALSE(b->CompareTag("Gol"));
  SceneObject* copy = Instantiate(*a);
  EXPECT_EQ(copy->tag(), "Gold");
  // Since the stored text is shared, giving a new tag must not write into it, or the copy would
  // change along with a.
  a->SetTag("TrashStack");
  EXPECT_EQ(a->tag(), "TrashStack");
  EXPECT_EQ(copy->tag(), "Gold");
}
