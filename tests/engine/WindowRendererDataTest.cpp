// What the window renderer builds on the CPU: the built-in primitives at their documented unit
// sizes with usable texture coordinates, rich-text colours laid over the same plain text the
// interface measures, the least alpha of a texture (whether it can cut holes) as it changes, and
// which meshes are closed solids whose back faces can be culled.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GlMesh.h"
#include "engine/render/gl/GlTextPainter.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/render/gl/PrimitiveMeshes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Checks CPU-side render data without drawing: mesh bounds and indices, the winding found for
// closed and broken meshes, per-byte text colours, and a texture's least alpha. Most winding cases
// are edits of one built cube, compared with that cube's own result. The text test runs one string
// through both Text and GlTextPainter, because the colours are only usable if both strip the same
// tags.
TEST(WindowRendererData, PrimitivesHaveTheirUnitSizes) {
  struct Case {
    PrimitiveType type;
    Vector3 min, max;
  };
  const std::vector<Case> cases = {
      {PrimitiveType::Cube, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {PrimitiveType::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {PrimitiveType::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
      {PrimitiveType::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
      {PrimitiveType::Plane, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
      {PrimitiveType::Quad, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    Mesh m = PrimitiveMeshes::Build(c.type);
    ASSERT_FALSE(m.triangles.empty());
    ASSERT_EQ(m.triangles.size() % 3, 0u);
    // One texture coordinate per vertex, which is what lets the floor check below read both arrays
    // with one index.
    ASSERT_EQ(m.uv.size(), m.vertices.size());
    // The bounds start from a real vertex. Starting from zero would hide a mesh that stops short
    // of the origin.
    Vector3 lo = m.vertices[0], hi = m.vertices[0];
    for (const auto& v : m.vertices) {
      lo = Vector3::Min(lo, v);
      hi = Vector3::Max(hi, v);
    }
    EXPECT_NEAR(lo.x, c.min.x, 1e-3f);
    EXPECT_NEAR(lo.y, c.min.y, 1e-3f);
    EXPECT_NEAR(lo.z, c.min.z, 1e-3f);
    EXPECT_NEAR(hi.x, c.max.x, 1e-3f);
    EXPECT_NEAR(hi.y, c.max.y, 1e-3f);
    EXPECT_NEAR(hi.z, c.max.z, 1e-3f);
    for (int i : m.triangles) {
      EXPECT_GE(i, 0);
      EXPECT_LT(i, static_cast<int>(m.vertices.size()));
    }
  }
  // The floor's texture runs with the world: u along +x, v along +z (masks are painted that way).
  Mesh plane = PrimitiveMeshes::Build(PrimitiveType::Plane);
  // The 10-unit floor maps onto 0 to 1: x = -5 gives u = 0, x = 0 gives 0.5 and x = 5 gives 1,
  // with z doing the same for v.
  for (std::size_t i = 0; i < plane.vertices.size(); ++i) {
    EXPECT_NEAR(plane.uv[i].x, (plane.vertices[i].x + 5.0f) / 10.0f, 1e-5f);
    EXPECT_NEAR(plane.uv[i].y, (plane.vertices[i].z + 5.0f) / 10.0f, 1e-5f);
  }
}

TEST(WindowRendererData, ClosedSolidsKnowWhichWayTheirFacesTurn) {
  const Mesh cube = PrimitiveMeshes::Build(PrimitiveType::Cube);
  Mesh inverted = cube;
  // Mirroring one axis turns every triangle the other way round but leaves the surface closed, so
  // only the sign of the winding may change.
  for (Vector3& v : inverted.vertices) v.x = -v.x;
  Mesh open = cube;
  // Six indices are two triangles; without them the cube has a hole and no longer counts as a
  // solid.
  open.triangles.resize(open.triangles.size() - 6);
  Mesh flipped = cube;
  // Swapping two corners reverses a triangle. Only the first two are reversed, so they disagree
  // with their neighbours although no edge is left open.
  std::swap(flipped.triangles[0], flipped.triangles[1]);
  std::swap(flipped.triangles[3], flipped.triangles[4]);
  Mesh two = cube;  // two cubes apart in one mesh, as built models are
  for (std::size_t i = 0; i < cube.vertices.size(); ++i) two.vertices.push_back(cube.vertices[i] + Vector3(3, 0, 0));
  // The copied indices must skip the first cube's vertices, or they would draw the first cube
  // again.
  for (int t : cube.triangles) two.triangles.push_back(t + static_cast<int>(cube.vertices.size()));
  Mesh mixed = two;  // ...one of them inside out
  // 6 - x mirrors about x = 3, the second cube's centre: 2.5 and 3.5 change places, so it stays
  // where it was, inside out.
  for (std::size_t i = cube.vertices.size(); i < mixed.vertices.size(); ++i) mixed.vertices[i].x = 6.0f - mixed.vertices[i].x;
  // Later results are compared with this value, so the test doesn't depend on which sign stands
  // for which direction.
  const int cubeWinding = GlMesh::Winding(cube);
  EXPECT_NE(cubeWinding, 0);
  EXPECT_EQ(GlMesh::Winding(inverted), -cubeWinding);
  EXPECT_EQ(GlMesh::Winding(two), cubeWinding);
  // Each cube is closed on its own, but no single culling side suits both, so the answer is 0.
  EXPECT_EQ(GlMesh::Winding(mixed), 0);
  EXPECT_EQ(GlMesh::Winding(open), 0);
  EXPECT_EQ(GlMesh::Winding(flipped), 0);
  EXPECT_EQ(GlMesh::Winding(PrimitiveMeshes::Build(PrimitiveType::Plane)), 0);
  EXPECT_EQ(GlMesh::Winding(PrimitiveMeshes::Build(PrimitiveType::Quad)), 0);
  for (PrimitiveType solid : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder})
    EXPECT_NE(GlMesh::Winding(PrimitiveMeshes::Build(solid)), 0) << static_cast<int>(solid);
}

class WindowRendererText : public nztest::EngineFixture {};

TEST_F(WindowRendererText, RichTextColoursFollowThePlainTextTheInterfaceMeasures) {
  struct Case {
    const char* text;
    std::vector<std::pair<char, Color32>> probes;  // first byte with that character, its colour
  };
  // Hex pairs become bytes: CC is 204, and the fourth pair 80 is an alpha of 128. Six digits leave
  // alpha at 255.
  const Color32 white(255, 255, 255, 255), red(255, 0, 0, 255), gold(255, 204, 0, 255), half(0, 0, 255, 128);
  const std::vector<Case> cases = {
      {"plain", {{'p', white}}},
      {"a <color=#ff0000>b</color> c", {{'a', white}, {'b', red}, {'c', white}}},
      {"<b>x</b><color=#FFCC00>y<color=red>z</color>w</color>", {{'x', white}, {'y', gold}, {'z', red}, {'w', gold}}},
      {"<color=#0000ff80>q</color><unknown>", {{'q', half}, {'<', white}}},
      {"<size=30>s</size> <i>t</i>", {{'s', white}, {'t', white}}},
  };
  SceneObject* o = SceneObject::Create("T", nullptr, RectTransform::StaticType());
  Text* text = o->AddComponent<Text>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    text->SetText(c.text);
    std::vector<Color> colors;
    std::string plain = GlTextPainter::ParseRichText(c.text, Color::white, colors);
    EXPECT_EQ(plain, text->plainText());
    // Colours are looked up by byte position in the plain text, so a size mismatch must stop the
    // test before the indexing below.
    ASSERT_EQ(colors.size(), plain.size());
    for (const auto& [ch, expected] : c.probes) {
      auto at = plain.find(ch);
      ASSERT_NE(at, std::string::npos) << ch;
      // Compared as bytes, so float rounding in Color can't fail an equal colour.
      EXPECT_EQ(Color32(colors[at]), expected) << ch;
    }
  }
}

}  // namespace

TEST_F(WindowRendererText, TextureCacheKnowsTheLeastAlphaOfTheCurrentPixels) {
  GlTextureCache cache;
  EXPECT_EQ(cache.MinAlpha(nullptr), 1.0f);
  Texture2D* t = Texture2D::Create(4, 4, TextureFormat::RGBA32, "Alpha");
  t->SetPixels(std::vector<Color>(16, Color::white));
  t->Apply();
  EXPECT_EQ(cache.MinAlpha(t), 1.0f);
  // One clear texel among sixteen is enough to bring the least alpha to 0.
  t->SetPixel(2, 3, Color(1, 1, 1, 0));
  t->Apply();
  EXPECT_EQ(cache.MinAlpha(t), 0.0f) << "a changed texture is looked at again";
  // The least alpha has to rise again from 0, so a minimum merely carried over from earlier pixels
  // would fail here.
  t->SetPixel(2, 3, Color(1, 1, 1, 0.6f));
  t->Apply();
  EXPECT_NEAR(cache.MinAlpha(t), 0.6f, 0.01f);
  Destroy(t);
}
