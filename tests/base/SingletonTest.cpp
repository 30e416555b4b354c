// Single-instance bases: a component made on first use under a persistent "Boot" object, a
// duplicate refused, no new instance once one was destroyed; a plain object made afresh after
// Release.
#include <gtest/gtest.h>

#include "base/ComponentSingleton.h"
#include "base/Singleton.h"
#include "engine/core/Scenes.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Puts both single-instance bases through their paces with two small subclasses that count their
// own Init calls, so a test can tell a reused object from a new one. The component tests run
// inside the fixture's engine: Step passes frames, which is when a destroyed object really goes,
// and a fresh StartEngine lets an instance be made again. The plain counter needs no engine and is
// released by hand at the end of its test.
class BundleKeeper : public ComponentSingleton<BundleKeeper> {
  NZ_COMPONENT(BundleKeeper, ComponentSingleton<BundleKeeper>)
 public:
  int inits = 0;

 protected:
  void Init() override { ++inits; }
};
NZ_DEFINE_COMPONENT(BundleKeeper) {}

class Counter : public Singleton<Counter> {
 public:
  // Counts constructions across all instances, while inits belongs to one object.
  static inline int made = 0;
  int inits = 0;
  void Init() override { ++inits; }
  void Dispose() override {}
  Counter() { ++made; }
};

class Singletons : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    StartEngine();
    Scenes::Register("SingletonScene", [](Scene&) {});
  }
};

}  // namespace

TEST_F(Singletons, MadeOnFirstUseUnderBootAndKeptAcrossLoads) {
  BundleKeeper* k = BundleKeeper::Instance();
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->inits, 1);
  EXPECT_EQ(k->gameObject().name(), "BundleKeeper");
  ASSERT_NE(k->transform().parent(), nullptr);
  EXPECT_EQ(k->transform().parent()->gameObject().name(), "Boot");
  EXPECT_EQ(BundleKeeper::Instance(), k);
  Scenes::LoadScene("SingletonScene");
  Step(2);
  EXPECT_EQ(BundleKeeper::Instance(), k);
  EXPECT_NE(SceneObject::Find("Boot"), nullptr);
}

TEST_F(Singletons, FoundInTheSceneWhenPlacedThere) {
  BundleKeeper* placed = SceneObject::Create("Placed")->AddComponent<BundleKeeper>();
  EXPECT_EQ(BundleKeeper::Instance(), placed);
  // No Boot object appears, because the placed component is adopted and nothing new is made.
  EXPECT_EQ(SceneObject::Find("Boot"), nullptr);
}

TEST_F(Singletons, DuplicateRefusedThenNoMoreInstances) {
  BundleKeeper* first = BundleKeeper::Instance();
  SceneObject* dup = SceneObject::Create("Dup");
  BundleKeeper* second = dup->AddComponent<BundleKeeper>();
  EXPECT_EQ(second->inits, 1);  // the rest of the creation step still runs
  Ref<SceneObject> gone(dup);
  Step(1);
  EXPECT_FALSE(gone);
  EXPECT_EQ(BundleKeeper::Instance(), first);
  // Destroying the refused duplicate has set this flag, yet the surviving first instance is still
  // handed out.
  EXPECT_TRUE(BundleKeeper::applicationIsQuitting());
  first->DestroySelf();
  Step(1);
  // With the flag set, a lost instance is not replaced, so callers get null.
  EXPECT_EQ(BundleKeeper::Instance(), nullptr);
}

TEST_F(Singletons, EachRunStartsAfresh) {
  BundleKeeper::Instance()->DestroySelf();
  Step(1);
  EXPECT_EQ(BundleKeeper::Instance(), nullptr);
  StartEngine();
  EXPECT_NE(BundleKeeper::Instance(), nullptr);
}

TEST(PlainSingleton, ReleaseThenInstanceMakesANewOne) {
  // The count is static, so it is zeroed first to keep earlier constructions, as in a repeated
  // run, out of the expected 2.
  Counter::made = 0;
  Counter& a = Counter::Instance();
  EXPECT_EQ(&Counter::Instance(), &a);
  EXPECT_EQ(a.inits, 1);
  Counter::Release();
  Counter& b = Counter::Instance();
  EXPECT_EQ(b.inits, 1);
  EXPECT_EQ(Counter::made, 2);
  Counter::Release();
}
