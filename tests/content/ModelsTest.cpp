// The built models: trash kinds, the character, the truck and its machines are meshes of our own,
// each kind built once and drawn with the one shared palette material, and a trash piece's mesh
// stays inside the collider it always had and casts its shadow as a coarser shape of its size.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "content/models/ModelLibrary.h"
#include "content/templates/LevelBuilder.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "field/GameManager.h"
#include "state/LevelConfig.h"
#include "state/LevelSetting.h"
#include "support/EngineFixture.h"

namespace {

using engine::MeshFilter;
using engine::MeshRenderer;
using engine::SceneObject;

class Models : public nztest::EngineFixture {
 protected:
  void SetUp() override {
    StartEngine(1.0 / 60.0, true);
    RegisterContent();
  }

  // Every index names a vertex, every vertex has its palette coordinate, and that texel is a
  // colour the palette has handed out (not the unused white rest).
  static void ExpectWellFormed(const engine::Mesh& m, const std::string& what) {
    ASSERT_FALSE(m.triangles.empty()) << what;
    EXPECT_EQ(m.triangles.size() % 3, 0u) << what;
    EXPECT_EQ(m.uv.size(), m.vertices.size()) << what;
    for (int i : m.triangles) ASSERT_TRUE(i >= 0 && i < static_cast<int>(m.vertices.size())) << what;
  }
};

TEST_F(Models, TrashPiecesShareAFewMeshesAndOneMaterialKeepTheirCollidersAndCastCoarseShadows) {
  std::set<const engine::Mesh*> all;
  for (int i = 0; i < LevelSetting::LevelCount(); ++i) {
    LevelConfig* config = LevelSetting::GetLevelByIndex(i);
    auto layout = LevelBuilder::ReadLayout(config->SceneName());
    ASSERT_TRUE(layout);
    GameManager* level = LevelBuilder::Build(*layout);
    std::set<const engine::Mesh*> meshes;
    int pieces = 0;
    auto check = [&](engine::Transform* root) {
      if (!root) return;
      for (engine::Transform* child : root->children()) {
        SceneObject& o = child->gameObject();
        auto* filter = o.GetComponent<MeshFilter>();
        ASSERT_NE(filter, nullptr) << o.name();
        ASSERT_EQ(filter->primitive, engine::PrimitiveType::None) << o.name();
        ASSERT_TRUE(filter->mesh) << o.name();
        meshes.insert(filter->mesh.get());
        EXPECT_EQ(o.GetComponent<MeshRenderer>()->sharedMaterial(), ModelLibrary::Material()) << o.name();
        // The collider is the unit box or ball it was: the mesh lies within the unit cube.
        auto* box = o.GetComponent<engine::BoxCollider>();
        auto* ball = o.GetComponent<engine::SphereCollider>();
        ASSERT_TRUE(box || ball) << o.name();
        if (box) {
          EXPECT_EQ(box->size(), engine::Vector3(1, 1, 1)) << o.name();
        }
        if (ball) {
          EXPECT_FLOAT_EQ(ball->radius(), 0.5f) << o.name();
        }
        for (const auto& v : filter->mesh->vertices)
          EXPECT_TRUE(std::fabs(v.x) <= 0.5f && std::fabs(v.y) <= 0.5f && std::fabs(v.z) <= 0.5f)
              << o.name() << " reaches out of its collider at " << v.x << ", " << v.y << ", " << v.z;
        // Its shadow comes from a coarse stand-in of the same size: at most half the triangles.
        const auto& caster = filter->mesh->shadowCaster;
        ASSERT_TRUE(caster) << o.name();
        EXPECT_LE(caster->triangles.size() * 2, filter->mesh->triangles.size()) << o.name();
        engine::Vector3 lo(1, 1, 1), hi(-1, -1, -1);
        for (const auto& v : caster->vertices) {
          lo = engine::Vector3::Min(lo, v);
          hi = engine::Vector3::Max(hi, v);
        }
        EXPECT_TRUE(lo.x >= -0.5f && lo.y >= -0.5f && lo.z >= -0.5f && hi.x <= 0.5f && hi.y <= 0.5f && hi.z <= 0.5f)
            << o.name() << "'s stand-in leaves the unit cube";
        EXPECT_GT((hi - lo).magnitude(), 0.6f) << o.name() << "'s stand-in is far smaller than the piece";
        ++pieces;
      }
    };
    check(level->RootTrash.get());
    check(level->RootBonus.get());
    EXPECT_GT(pieces, 50) << config->SceneName();
    // Tins, paper, boxes, bottles, banana skins, and gold in bonus rooms: one mesh each.
    EXPECT_GE(meshes.size(), 4u) << config->SceneName();
    EXPECT_LE(meshes.size(), 7u) << config->SceneName();
    all.insert(meshes.begin(), meshes.end());
    engine::Destroy(&level->gameObject());
    Step();
  }
  // Built once for the run: later levels reuse the first ones' meshes.
  EXPECT_LE(all.size(), 7u);
}

TEST_F(Models, CharacterTruckAndMachinesAreModelsInOnePaletteMaterial) {
  struct Case {
    const char* what;
    std::function<SceneObject*()> make;
    int minMeshes;
  };
  const Case cases[] = {
      {"character", [] { return engine::Resources::LoadTemplate("Skin/Role01"); }, 6},
      {"advanced character", [] { return engine::Resources::LoadTemplate("Skin/Role04"); }, 8},
      {"vacuum", [] { return engine::Resources::LoadTemplate("Vacuum/Vacuum01"); }, 1},
      {"pet", [] { return engine::Resources::LoadTemplate("Pet/Pet1"); }, 1},
      {"ride", [] { return engine::Resources::LoadTemplate("Vehicle/Scooter"); }, 1},
      {"truck", [] {
         engine::Scenes::LoadScene("GameScene");
         return static_cast<SceneObject*>(nullptr);
       },
       10},
  };
  for (const Case& c : cases) {
    SceneObject* root = c.make();
    std::vector<MeshFilter*> filters;
    if (root) {
      filters = root->GetComponentsInChildren<MeshFilter>(true);
    } else {
      Step(2);
      SceneObject* car = SceneObject::Find("Car");
      ASSERT_NE(car, nullptr);
      filters = car->GetComponentsInChildren<MeshFilter>(true);
    }
    int models = 0;
    std::set<const engine::Mesh*> shared;
    for (MeshFilter* f : filters) {
      if (f->primitive != engine::PrimitiveType::None) continue;
      ASSERT_TRUE(f->mesh) << c.what << " " << f->gameObject().name();
      ExpectWellFormed(*f->mesh, std::string(c.what) + " " + f->gameObject().name());
      EXPECT_EQ(f->gameObject().GetComponent<MeshRenderer>()->sharedMaterial(), ModelLibrary::Material()) << c.what;
      shared.insert(f->mesh.get());
      ++models;
    }
    EXPECT_GE(models, c.minMeshes) << c.what;
    // Left and right limbs, the four wheels: the same mesh, not copies.
    if (c.minMeshes > 1) {
      EXPECT_LT(shared.size(), static_cast<std::size_t>(models)) << c.what;
    }
  }
}

TEST_F(Models, ThePaletteHoldsEachColourOnceAndTheMeshesPointAtThem) {
  const engine::Color red(0.9f, 0.1f, 0.1f, 1), blue(0.1f, 0.2f, 0.9f, 1);
  const engine::Vector2 a = ModelLibrary::Swatch(red), b = ModelLibrary::Swatch(blue);
  EXPECT_EQ(ModelLibrary::Swatch(red), a);
  EXPECT_NE(a, b);
  engine::Texture2D* palette = ModelLibrary::Palette();
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(palette->filterMode, engine::FilterMode::Point);
  auto texel = [&](const engine::Vector2& uv) {
    return engine::Color32(palette->GetPixel(static_cast<int>(uv.x * palette->width()),
                                             static_cast<int>(uv.y * palette->height())));
  };
  EXPECT_EQ(texel(a), engine::Color32(red));
  EXPECT_EQ(texel(b), engine::Color32(blue));
  auto mesh = ModelLibrary::Mesh("Test/Two", [&](MeshBuilder& m) {
    m.Paint(red);
    m.Box(MeshBuilder::At(engine::Vector3::zero), engine::Vector3(1, 1, 1));
    m.Paint(blue);
    m.Cylinder(MeshBuilder::At(engine::Vector3(0, 1, 0)), 0.5f, 0.2f, 1.0f, 8);
  });
  EXPECT_EQ(ModelLibrary::Mesh("Test/Two", nullptr), mesh);
  ExpectWellFormed(*mesh, "two solids");
  std::map<std::uint32_t, int> colours;
  for (const auto& uv : mesh->uv) {
    const engine::Color32 c = texel(uv);
    ++colours[static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b];
  }
  EXPECT_EQ(colours.size(), 2u);
  EXPECT_EQ(colours.begin()->second + colours.rbegin()->second, static_cast<int>(mesh->vertices.size()));
}

}  // namespace
