// The window renderer on a virtual display, in this process: a lit cube on a floor with its shadow,
// copies of a mesh drawn together, shadows cast from out of view, from a caster's coarse stand-in
// or not at all,
// interface images, fills, masks and texts where the cameras put them, blended objects, cameras
// drawing into render textures that the CPU then reads, and the screenshot's row order.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LeakSuppressions.h"
#include "support/GlRequirement.h"
#include "support/ScopedEnv.h"
#include "XvfbDisplay.h"
#include "app/Screenshot.h"
#include "engine/anim/MeshBendEffect.h"
#include "engine/anim/MeshBender.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/gl/GlRenderDevice.h"
#include "engine/render/gl/PrimitiveMeshes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "field/GrayScreen.h"
#include "ui/GuideMask.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// The window, Screen and the canvases share this size, so one interface unit covers one picture
// pixel and the tests can probe at the coordinates they gave to Box.
constexpr int kWidth = 360;
constexpr int kHeight = 640;
// MainCamera masks this layer out and the camera of CameraCanvas draws nothing else, so an
// interface object left on another layer would be drawn by the wrong camera. Box and both canvas
// helpers set it.
constexpr int kUiLayer = 5;

// A picture read back from the renderer: four bytes per pixel in the order red, green, blue,
// alpha, with row 0 at the bottom. Screen points from the camera can therefore be used as probes
// without flipping y.
struct Picture {
  std::vector<std::uint8_t> px;
  int w = 0, h = 0;
  Color32 At(int x, int y) const {
    // A probe outside the picture is recorded as a test failure and yields magenta instead of
    // reading past the end of `px`; the test itself runs on.
    if (x < 0 || y < 0 || x >= w || y >= h) {
      ADD_FAILURE() << "probe " << x << "," << y << " lies outside the picture";
      return Color32(255, 0, 255, 255);
    }
    // The factors are widened before multiplying. In a picture 360 wide, pixel (80, 520) starts at
    // byte (520 * 360 + 80) * 4 = 749120.
    std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
    return Color32(px[i], px[i + 1], px[i + 2], px[i + 3]);
  }
  // Takes a point as WorldToScreenPoint gives it. The fractions are cut off and z is ignored, so a
  // point hidden behind something still probes whatever is drawn in front of it.
  Color32 At(const Vector3& screen) const {
    return At(static_cast<int>(screen.x), static_cast<int>(screen.y));
  }
  // Pixels in [x0, x1) x [y0, y1) for which `pred` holds.
  template <class F>
  int Count(int x0, int y0, int x1, int y1, F pred) const {
    // Pixels are read through At, so a rectangle reaching past the picture adds a failure for each
    // outside pixel; callers clamp their bounds first. An empty or reversed range counts 0.
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += pred(At(x, y)) ? 1 : 0;
    return n;
  }
};

std::string Show(const Color32& c) {
  return fmt::format("({},{},{})", c.r, c.g, c.b);
}

// Compares channel by channel and leaves alpha out. The default tolerance of 2 absorbs the
// rounding of float colours to bytes, such as 0.1 * 255 = 25.5.
bool Near(const Color32& a, const Color32& b, int tolerance = 2) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Plain sum of the channels, from 0 for black to 765 for white. The tests use it to compare lit
// with shaded spots, not as a perceived luminance.
int Brightness(const Color32& c) { return c.r + c.g + c.b; }

// Stamps a white square into its camera's target after each render, as a mask painter does.
class TargetStamper : public Behaviour {
  NZ_COMPONENT(TargetStamper, Behaviour)
 public:
  // Runs after the camera on the same object has rendered, so the square lands on top of what that
  // camera drew. In the 64 x 64 target used below, a quarter of the width is 16 pixels: (4, 4) is
  // stamped and (60, 60) is not.
  void OnPostRender() override {
    Material* m = Material::Create("Stamp");
    // Opaque makes the white replace the pixels under it rather than mix with the camera's
    // picture.
    m->blendMode = BlendMode::Opaque;
    GL::PushMatrix();
    // From here to the matching PopMatrix the corners are given in a unit square, 0 to 1 across
    // the target, whatever its size in pixels.
    GL::LoadOrtho();
    m->SetPass(0);
    GL::Begin(GL::QUADS);
    GL::Color(Color::white);
    GL::Vertex3(0, 0, 0);
    GL::Vertex3(0, 0.25f, 0);
    GL::Vertex3(0.25f, 0.25f, 0);
    GL::Vertex3(0.25f, 0, 0);
    GL::End();
    GL::PopMatrix();
    // A new material is made at each render, so it is destroyed here; otherwise they would pile up
    // frame by frame.
    Destroy(m);
  }
};

class Labeller : public Behaviour {
  NZ_COMPONENT(Labeller, Behaviour)
 public:
  // Hands the interface a callback that draws the label, with this component as its owner. The
  // rectangle is measured from the top left: y 10 to 50 falls on picture rows 590 to 630 of a
  // window 640 high.
  void Awake() override {
    GUI::Register(*this, [] {
      GUIStyle style;
      style.textColor = Color::white;
      style.fontSize = 30;
      GUI::Label(Rect(10, 10, 200, 40), "Label", style);
    });
  }
};

}  // namespace

NZ_DEFINE_COMPONENT(TargetStamper) {}
NZ_DEFINE_COMPONENT(Labeller) {}

namespace {

// Fixture for drawing with real OpenGL. One virtual display serves the whole suite, while each
// test opens its own window and installs its own render device, so device state does not carry
// over from one test to the next.
class WindowRender : public nztest::EngineFixture {
 protected:
  // A display that fails to start is not reported here: the reason is kept in `why_`, and SetUp of
  // each test then ends early with it.
  static void SetUpTestSuite() {
    display_ = new nztest::XvfbDisplay();
    if (!display_->Start(720, 1280)) why_ = display_->why();
  }
  static void TearDownTestSuite() {
    delete display_;
    display_ = nullptr;
  }

  void SetUp() override {
    EngineFixture::SetUp();
    // Saved before the first early exit below. GoogleTest runs TearDown even when SetUp stopped
    // early, and TearDown writes these values back to Screen.
    savedWidth_ = Screen::width();
    savedHeight_ = Screen::height();
    if (!why_.empty()) NOZZLE_SKIP_WITHOUT_GL() << "no OpenGL available: " << why_;
    // Must come before the window opens, because DISPLAY is what tells an X11 client which server
    // to connect to.
    env_ = std::make_unique<nztest::ScopedEnv>("DISPLAY", display_->name());
    SdlWindow::Options o;
    o.width = kWidth;
    o.height = kHeight;
    // Without waiting for the display's refresh, frames run as fast as they can be drawn.
    o.vsync = false;
    if (!window_.Open(o)) NOZZLE_SKIP_WITHOUT_GL() << "no OpenGL available: " << window_.error();
    // Needs the OpenGL context of the window opened just above. A null result means the context
    // cannot carry the renderer, which ends the test like a missing display does.
    auto device = GlRenderDevice::Create(&SdlWindow::GetProcAddress);
    if (!device) NOZZLE_SKIP_WITHOUT_GL() << "no OpenGL available: the context lacks what the renderer needs";
    RenderSystem::Get().SetDevice(std::move(device));
    // Keeps the logical screen equal to the window: the probes computed from cameras and canvases
    // depend on it, and so does drawing straight into the window.
    Screen::SetSize(kWidth, kHeight);
  }

  void TearDown() override {
    // The renderer goes while its context exists.
    StopEngine();
    window_.Close();
    // The variable is held until the window is closed, so the window's whole life is spent on the
    // same display.
    env_.reset();
    // The screen size is static state, so it is put back for whatever test runs next in this
    // process.
    Screen::SetSize(savedWidth_, savedHeight_);
  }

  // The cast is unchecked and holds because SetUp, and each test that restarts the engine,
  // installs a GlRenderDevice. Fetch it anew after such a restart, since the earlier device has
  // been replaced.
  GlRenderDevice& device() { return static_cast<GlRenderDevice&>(RenderSystem::Get().device()); }

  // Steps and reads the picture back. With NOZZLE_WINDOW_SHOTS set, also saves it there (for
  // looking at a failure).
  Picture Frame(int frames = 2) {
    // The frames run before the read, so changes made just before the call are in the picture.
    Step(frames);
    Picture p;
    EXPECT_TRUE(device().ReadScreen(p.px, p.w, p.h));
    if (const char* dir = std::getenv("NOZZLE_WINDOW_SHOTS")) {
      const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
      // The counter keeps several pictures of one test apart: a test calling this three times
      // saves its name with -0, -1 and -2. GoogleTest builds a new fixture object per test, so the
      // count starts again at 0.
      nozzle::SaveScreenshot(device(), std::string(dir) + "/" + info->name() + "-" + std::to_string(shots_++) + ".png");
    }
    return p;
  }

  // Looks down at the origin from the front, with +x to the right in the picture and the sides of
  // objects facing -z toward the viewer. That is why tests probe a unit cube at z = -0.5.
  Camera* MainCamera(Color background = Color(0.5f, 0.7f, 0.9f, 1)) {
    auto* o = SceneObject::Create("Main Camera");
    o->SetTag("MainCamera");
    o->transform().SetPosition(Vector3(0, 4, -6));
    o->transform().LookAt(Vector3(0, 0.5f, 0));
    auto* c = o->AddComponent<Camera>();
    c->clearFlags = CameraClearFlags::SolidColor;
    c->backgroundColor = background;
    // The interface layer is left out, or canvas objects would also be drawn as part of the scene.
    c->cullingMask = ~(1 << kUiLayer);
    return c;
  }

  // Gives the object a material of its own, so a test may later change its colour, shader or
  // texture through sharedMaterial() without touching other solids.
  static SceneObject* Solid(PrimitiveType type, Vector3 position, Color color, Vector3 scale = Vector3(1, 1, 1)) {
    SceneObject* o = CreatePrimitive(type);
    o->transform().SetPosition(position);
    o->transform().SetLocalScale(scale);
    Material* m = Material::Create("Standard");
    m->SetColor(color);
    o->GetComponent<MeshRenderer>()->SetSharedMaterial(m);
    return o;
  }

  // An interface camera far from the scene, and a canvas placed in front of it.
  RectTransform* CameraCanvas() {
    auto* camObj = SceneObject::Create("UICamera");
    camObj->transform().SetPosition(Vector3(0, 500, 0));
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographic = true;
    // Clearing depth alone keeps the scene already drawn and lets the interface cover it.
    cam->clearFlags = CameraClearFlags::Depth;
    // Places this camera after the main camera, which keeps its default depth. Effects on the main
    // camera's picture are thus finished before the interface is drawn.
    cam->depth = 1;
    cam->cullingMask = 1 << kUiLayer;
    SceneObject* root = SceneObject::Create("Canvas", nullptr, RectTransform::StaticType());
    root->SetLayer(kUiLayer);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(cam);
    canvas->SetPlaneDistance(10);
    // The cast is valid because the object was created with a RectTransform as its transform.
    return static_cast<RectTransform*>(&root->transform());
  }

  // A canvas that needs no camera of its own, for tests that show an image or bands of colour
  // straight on the screen.
  RectTransform* OverlayCanvas() {
    SceneObject* root = SceneObject::Create("Overlay", nullptr, RectTransform::StaticType());
    root->SetLayer(kUiLayer);
    root->AddComponent<Canvas>()->SetRenderMode(Canvas::RenderMode::ScreenSpaceOverlay);
    return static_cast<RectTransform*>(&root->transform());
  }

  // A child rectangle centred at `centre` (screen pixels from the bottom left) of `size`.
  static RectTransform* Box(RectTransform* parent, Vector2 centre, Vector2 size, const char* name = "Box") {
    SceneObject* o = SceneObject::Create(name, parent, RectTransform::StaticType());
    o->SetLayer(kUiLayer);
    auto* rt = static_cast<RectTransform*>(&o->transform());
    rt->SetSizeDelta(size);
    // The anchored position counts from the parent's centre, so half the screen is taken off: {80,
    // 520} becomes (-100, 200). This fits a parent centred on the screen. For a parent elsewhere
    // the result is shifted by that parent's offset, which is why nested children below set their
    // anchored position again.
    rt->SetAnchoredPosition(Vector2(centre.x - kWidth * 0.5f, centre.y - kHeight * 0.5f));
    return rt;
  }

  // Draws the rectangle with a generated sprite, tinted by `color`; the default shape covers it
  // fully, so its edges are exact for probing.
  static Image* Fill(RectTransform* rt, Color color, SpriteShape shape = SpriteShape::Solid) {
    auto* img = rt->gameObject().AddComponent<Image>();
    img->SetSprite(SpriteLibrary::Generated(shape));
    img->SetColor(color);
    return img;
  }

  // Shared by the suite and deleted in TearDownTestSuite; tests borrow it for the display's name.
  static inline nztest::XvfbDisplay* display_ = nullptr;
  // Empty while the display works; any text here makes SetUp end the test before a window is
  // opened.
  static inline std::string why_;
  std::unique_ptr<nztest::ScopedEnv> env_;
  SdlWindow window_;
  int shots_ = 0;
  int savedWidth_ = 0, savedHeight_ = 0;
};

TEST_F(WindowRender, LitCubeOnAFloorCastsAShadowAwayFromTheLight) {
  Camera* cam = MainCamera();
  Solid(PrimitiveType::Plane, Vector3(0, 0, 0), Color(0.6f, 0.6f, 0.6f, 1));
  Solid(PrimitiveType::Cube, Vector3(0, 0.5f, 0), Color(0.9f, 0.1f, 0.1f, 1));
  // At 45 degrees a shadow reaches as far sideways as its caster is high. The cube's right edge at
  // x = 0.5 and height 1 shades the floor up to x = 1.5, so the probe at 1.2 is in shadow and the
  // one at -1.2 is lit.
  device().light().direction = Vector3(1, -1, 0);  // shadows fall toward +x
  Picture p = Frame();
  ASSERT_EQ(p.w, kWidth);
  ASSERT_EQ(p.h, kHeight);

  // The centre of the cube's near face, which is the side the camera sees.
  Color32 cube = p.At(cam->WorldToScreenPoint(Vector3(0, 0.5f, -0.5f)));
  EXPECT_GT(cube.r, 90) << Show(cube);
  EXPECT_LT(cube.g, 40) << Show(cube);
  EXPECT_LT(cube.b, 40) << Show(cube);

  Color32 lit = p.At(cam->WorldToScreenPoint(Vector3(-1.2f, 0, -0.2f)));
  Color32 shaded = p.At(cam->WorldToScreenPoint(Vector3(1.2f, 0, -0.2f)));
  EXPECT_LE(std::abs(lit.r - lit.g), 3) << "the floor is grey " << Show(lit);
  EXPECT_GT(Brightness(lit), 200) << Show(lit);
  // The shaded floor must lose at least 15 % of its brightness. A relative limit leaves room for
  // ambient light, which keeps a shadow from being black.
  EXPECT_LT(Brightness(shaded), Brightness(lit) * 85 / 100) << Show(shaded) << " vs " << Show(lit);

  // Beyond the floor the camera's background shows, exactly.
  EXPECT_TRUE(Near(p.At(kWidth / 2, kHeight - 2), Color32(128, 179, 230, 255))) << Show(p.At(kWidth / 2, kHeight - 2));
}

// Once a frame has been shown in a window of the screen's size, the next ones are drawn straight
// into it: the same picture as the offscreen one, with depth, shadows, image effects and the
// interface drawn after them.
TEST_F(WindowRender, PicturesDrawnStraightIntoTheWindowMatchTheOffscreenOnes) {
  Camera* cam = MainCamera();
  Solid(PrimitiveType::Plane, Vector3(0, 0, 0), Color(0.6f, 0.6f, 0.6f, 1));
  Solid(PrimitiveType::Cube, Vector3(0, 0.5f, 0), Color(0.9f, 0.1f, 0.1f, 1));
  Solid(PrimitiveType::Sphere, Vector3(0.3f, 0.6f, -0.8f), Color(0.1f, 0.8f, 0.2f, 1));
  // Covers columns 20 to 100 and rows 570 to 630, clear of the rows below 560 in which red pixels
  // are counted later.
  Fill(Box(CameraCanvas(), {60, 600}, {80, 60}), Color(0, 0, 1, 1));
  for (const char* effect : {"none", "grey screen"}) {
    SCOPED_TRACE(effect);
    // The second round adds the effect to the same camera. Its very short duration lets it finish
    // within the three frames that the offscreen picture takes.
    if (std::string(effect) == "grey screen") cam->gameObject().AddComponent<GrayScreen>()->duration = 0.01f;
    // While the picture is kept, the device draws offscreen, also in the second round when the
    // window has already been drawn into directly.
    device().KeepPicture(true);
    Picture offscreen = Frame(3);
    EXPECT_FALSE(device().drawsIntoWindow());
    // Showing one frame at the window's size is what allows the next one to go straight into the
    // window, once the picture no longer has to be kept.
    device().Present(kWidth, kHeight);
    device().KeepPicture(false);
    Picture direct = Frame(1);
    EXPECT_TRUE(device().drawsIntoWindow());
    ASSERT_EQ(direct.w, offscreen.w);
    ASSERT_EQ(direct.h, offscreen.h);
    int differ = 0;
    // Counts channel bytes, not pixels, and lets each be off by 1 for rounding between the two
    // paths.
    for (std::size_t i = 0; i < offscreen.px.size(); ++i) differ += std::abs(offscreen.px[i] - direct.px[i]) > 1 ? 1 : 0;
    EXPECT_EQ(differ, 0);
    // And it is a picture: the cube's red (unless greyed) and the interface's blue show.
    const int red = direct.Count(0, 0, kWidth, 560, [](const Color32& c) { return c.r > c.g + 40; });
    if (std::string(effect) == "none")
      EXPECT_GT(red, 100);
    else
      EXPECT_EQ(red, 0);
    EXPECT_TRUE(Near(direct.At(60, 600), Color32(0, 0, 255, 255))) << Show(direct.At(60, 600));
  }
}

TEST_F(WindowRender, SolidsHideWhatIsInsideThemWhicheverWayTheyAreBuiltOrMirrored) {
  Camera* cam = MainCamera(Color::black);
  // A row of white solids, each with a red cube inside: seen through its near side, the cube
  // would show. Built-in solids wind their corners either way; one is mirrored by its scale.
  struct Case {
    PrimitiveType type;
    Vector3 scale;
  };
  // The last case has a negative x scale, which reverses the winding of its triangles as seen from
  // the camera. Culling by winding alone would then drop its near side.
  const Case cases[] = {{PrimitiveType::Cube, {0.6f, 0.6f, 0.6f}},
                        {PrimitiveType::Sphere, {0.6f, 0.6f, 0.6f}},
                        {PrimitiveType::Cylinder, {0.6f, 0.4f, 0.6f}},
                        {PrimitiveType::Capsule, {0.6f, 0.4f, 0.6f}},
                        {PrimitiveType::Cube, {-0.6f, 0.6f, 0.6f}}};
  std::vector<Vector3> centres;
  for (const Case& c : cases) {
    // Centres run from x = -1.6 to 1.6 in steps of 0.8; solids 0.6 wide leave a gap between
    // neighbours, so a probe meets its own solid.
    const Vector3 at(-1.6f + 0.8f * static_cast<float>(centres.size()), 0.5f, 0);
    Solid(c.type, at, Color(0.9f, 0.9f, 0.9f, 1), c.scale);
    Solid(PrimitiveType::Cube, at, Color(1, 0, 0, 1), Vector3(0.2f, 0.2f, 0.2f));
    centres.push_back(at);
  }
  // An open square seen from behind still shows.
  SceneObject* quad = Solid(PrimitiveType::Quad, Vector3(0, 1.6f, 0), Color(0, 1, 0, 1), Vector3(0.6f, 0.6f, 0.6f));
  quad->transform().SetRotation(Quaternion::Euler(0, 180, 0));
  Picture p = Frame();
  for (std::size_t i = 0; i < centres.size(); ++i) {
    const Color32 c = p.At(cam->WorldToScreenPoint(centres[i]));
    // The red inner cube would fail the second condition and the black background the first, so
    // passing means that the white near side was drawn.
    EXPECT_TRUE(Brightness(c) > 300 && std::abs(c.r - c.g) < 30) << i << " " << Show(c);
  }
  const Color32 back = p.At(cam->WorldToScreenPoint(Vector3(0, 1.6f, 0)));
  // Green must show although the square's back faces the camera: a flat mesh has no inside to
  // hide, so dropping its back would make it vanish.
  EXPECT_TRUE(back.g > 90 && back.r < 40) << Show(back);
}

TEST_F(WindowRender, PropertyBlocksAndCustomMeshesColourTheirOwnObject) {
  Camera* cam = MainCamera(Color::black);
  Material* shared = Material::Create("Standard");
  shared->SetColor(Color(1, 0, 0, 1));
  SceneObject* left = CreatePrimitive(PrimitiveType::Cube);
  SceneObject* right = CreatePrimitive(PrimitiveType::Cube);
  left->transform().SetPosition(Vector3(-1.2f, 0.5f, 0));
  right->transform().SetPosition(Vector3(1.2f, 0.5f, 0));
  // Both cubes use the same material object. The block set on the right one overrides the colour
  // for that renderer alone, and the left cube must stay red.
  for (SceneObject* o : {left, right}) o->GetComponent<MeshRenderer>()->SetSharedMaterial(shared);
  MaterialPropertyBlock block;
  block.SetColor("_Color", Color(0, 1, 0, 1));
  right->GetComponent<MeshRenderer>()->SetPropertyBlock(block);
  // A custom triangle standing on the floor in the middle, unlit so its colour is exact.
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices = {{-0.4f, 0, 0}, {0, 1.2f, 0}, {0.4f, 0, 0}};
  mesh->triangles = {0, 1, 2};
  // PrimitiveType::None still brings the mesh filter and renderer used below, but leaves the shape
  // to the mesh assigned next.
  SceneObject* tri = CreatePrimitive(PrimitiveType::None, "Triangle");
  tri->GetComponent<MeshFilter>()->mesh = mesh;
  Material* flat = Material::Create("Unlit/Color");
  flat->SetColor(Color(1, 1, 0, 1));
  tri->GetComponent<MeshRenderer>()->SetSharedMaterial(flat);
  Picture p = Frame();
  Color32 l = p.At(cam->WorldToScreenPoint(Vector3(-1.2f, 0.5f, -0.5f)));
  Color32 r = p.At(cam->WorldToScreenPoint(Vector3(1.2f, 0.5f, -0.5f)));
  EXPECT_TRUE(l.r > 90) << Show(l);
  EXPECT_TRUE(l.g < 40) << Show(l);
  EXPECT_TRUE(r.g > 90) << Show(r);
  EXPECT_TRUE(r.r < 40) << Show(r);
  // At height 0.3 the triangle is still 0.3 wide to either side of the middle, so the probe is
  // well inside it; the next probe at 1.5 lies above its tip at 1.2.
  EXPECT_TRUE(Near(p.At(cam->WorldToScreenPoint(Vector3(0, 0.3f, 0))), Color32(255, 255, 0, 255)));
  EXPECT_TRUE(Near(p.At(cam->WorldToScreenPoint(Vector3(0, 1.5f, 0))), Color32(0, 0, 0, 255)));
}

TEST_F(WindowRender, CopiesOfAMeshShareOneDrawWithTheirOwnColoursAndWhatIsOutOfViewCostsNone) {
  Camera* cam = MainCamera(Color::black);
  Material* shared = Material::Create("Standard");
  shared->SetColor(Color(1, 0, 0, 1));
  MaterialPropertyBlock green;
  green.SetColor("_Color", Color(0, 1, 0, 1));
  // A row of 40 small cubes across the view, every other one green through its block.
  std::vector<SceneObject*> row;
  for (int i = 0; i < 40; ++i) {
    SceneObject* o = CreatePrimitive(PrimitiveType::Cube);
    // The centres are 0.1 apart and the cubes 0.08 wide, so they stay separate in the row from x =
    // -2.0 to 1.9.
    o->transform().SetPosition(Vector3(-2.0f + 0.1f * static_cast<float>(i), 0.5f, 0));
    o->transform().SetLocalScale(Vector3(0.08f, 0.5f, 0.08f));
    o->GetComponent<MeshRenderer>()->SetSharedMaterial(shared);
    if (i % 2) o->GetComponent<MeshRenderer>()->SetPropertyBlock(green);
    row.push_back(o);
  }
  // Spheres far behind the camera: neither seen nor casting into the view.
  for (int i = 0; i < 30; ++i) Solid(PrimitiveType::Sphere, Vector3(static_cast<float>(i), 1, -300), Color::white);
  Picture p = Frame();
  // One draw of the cubes into the shadow map and one into the picture.
  EXPECT_EQ(device().drawCallsLastFrame(), 2);
  // One cube of each colour near the middle of the view: 20 stands at x = 0 with the material's
  // red, 21 at x = 0.1 with the block's green.
  for (int i : {20, 21}) {
    Color32 c = p.At(cam->WorldToScreenPoint(Vector3(-2.0f + 0.1f * static_cast<float>(i), 0.5f, -0.04f)));
    if (i % 2)
      EXPECT_TRUE(c.g > 90 && c.r < 40) << i << " " << Show(c);
    else
      EXPECT_TRUE(c.r > 90 && c.g < 40) << i << " " << Show(c);
  }
  EXPECT_TRUE(Near(p.At(cam->WorldToScreenPoint(Vector3(0.05f, 1.4f, 0))), Color32(0, 0, 0, 255)));
}

TEST_F(WindowRender, CastersOutsideTheViewStillShadowIt) {
  Camera* cam = MainCamera();
  Solid(PrimitiveType::Plane, Vector3(0, 0, 0), Color(0.6f, 0.6f, 0.6f, 1));
  // A block up to the left, out of the picture; the light throws its shadow into the middle.
  const Vector3 block(-7, 5, 0);
  Solid(PrimitiveType::Cube, block, Color(0.9f, 0.1f, 0.1f, 1), Vector3(2, 2, 2));
  // The light falls at 45 degrees, so a point at height h lands h further right. The block spans x
  // -8 to -6 and y 4 to 6, which puts its shadow on the floor from x = -4 to 0. The probe at -1.5
  // is inside it and the one at 1.5 outside.
  device().light().direction = Vector3(1, -1, 0);
  Picture p = Frame();
  // Guards the premise: even the middle of the block's right face projects left of column 0. Were
  // it visible, the test would say nothing about casters outside the view.
  EXPECT_LT(cam->WorldToScreenPoint(block + Vector3(1, 0, 0)).x, 0.0f) << "the block is meant to be out of view";
  Color32 shaded = p.At(cam->WorldToScreenPoint(Vector3(-1.5f, 0, 0)));
  Color32 lit = p.At(cam->WorldToScreenPoint(Vector3(1.5f, 0, 0)));
  EXPECT_LT(Brightness(shaded), Brightness(lit) * 85 / 100) << Show(shaded) << " vs " << Show(lit);
}

TEST_F(WindowRender, ShadowsFallFromTheCasterShapeAndNotFromRenderersThatCastNone) {
  // Small cubes hanging over the floor in a row away from the camera, the light straight down;
  // one casts as itself, one as a stand-in slab wider than itself, one casts nothing.
  struct Case {
    const char* name;
    float z;
    bool casts, standIn;
    bool underCube, besideCube;  // shadowed?
  };
  const Case cases[] = {
      {"as itself", -1.5f, true, false, true, false},
      {"as its stand-in", 0.0f, true, true, true, true},
      {"not at all", 1.5f, false, true, false, false},
  };
  Camera* cam = MainCamera();
  Solid(PrimitiveType::Plane, Vector3(0, 0, 0), Color(0.6f, 0.6f, 0.6f, 1));
  for (const Case& c : cases) {
    auto mesh = std::make_shared<Mesh>(PrimitiveMeshes::Build(PrimitiveType::Cube));
    if (c.standIn) {
      auto slab = std::make_shared<Mesh>(PrimitiveMeshes::Build(PrimitiveType::Cube));
      // The slab reaches 2.5 to either side in mesh units, which the object's scale of 0.4 turns
      // into 1.0. The probe at x = 0.7 is therefore under the slab but clear of the cube itself,
      // which ends at 0.2; the lit probe at -1.5 is beyond both.
      for (Vector3& v : slab->vertices) v.x *= 5.0f;
      mesh->shadowCaster = slab;
    }
    SceneObject* cube = Solid(PrimitiveType::Cube, Vector3(0, 2.5f, c.z), Color(0.9f, 0.1f, 0.1f, 1), Vector3(0.4f, 0.4f, 0.4f));
    cube->GetComponent<MeshFilter>()->primitive = PrimitiveType::None;
    cube->GetComponent<MeshFilter>()->mesh = mesh;
    cube->GetComponent<MeshRenderer>()->SetCastShadows(c.casts);
  }
  // Straight down but for a trace of z, so the direction is not exactly vertical. Over a height of
  // 2.5 this moves a shadow by just 0.0025.
  device().light().direction = Vector3(0, -1, 0.001f);
  Picture p = Frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Color32 under = p.At(cam->WorldToScreenPoint(Vector3(0, 0, c.z)));
    const Color32 beside = p.At(cam->WorldToScreenPoint(Vector3(0.7f, 0, c.z)));
    const Color32 lit = p.At(cam->WorldToScreenPoint(Vector3(-1.5f, 0, c.z)));
    // Compares the outcome with the table's flag, so an unexpected shadow fails just as a missing
    // one does.
    EXPECT_EQ(Brightness(under) < Brightness(lit) * 85 / 100, c.underCube) << Show(under) << " vs " << Show(lit);
    EXPECT_EQ(Brightness(beside) < Brightness(lit) * 85 / 100, c.besideCube) << Show(beside) << " vs " << Show(lit);
  }
}

TEST_F(WindowRender, TurnedOffRenderersAreNotDrawn) {
  Camera* cam = MainCamera(Color::black);
  SceneObject* cube = Solid(PrimitiveType::Cube, Vector3(0, 0.5f, 0), Color(1, 0, 0, 1), Vector3(2, 2, 2));
  const Vector3 front(0, 0.5f, -1);
  // Frame is called afresh for each state; the cube is 2 wide, which puts its near face at z = -1.
  EXPECT_GT(Frame().At(cam->WorldToScreenPoint(front)).r, 90);
  cube->GetComponent<MeshRenderer>()->SetEnabled(false);
  // With the renderer off the exact background must be back, so no trace of the previous frame may
  // remain.
  EXPECT_TRUE(Near(Frame().At(cam->WorldToScreenPoint(front)), Color32(0, 0, 0, 255)));
  cube->GetComponent<MeshRenderer>()->SetEnabled(true);
  EXPECT_GT(Frame().At(cam->WorldToScreenPoint(front)).r, 90);
}

TEST_F(WindowRender, BlendedObjectsMixWithWhatIsBehindThem) {
  Camera* cam = MainCamera(Color::black);
  Solid(PrimitiveType::Cube, Vector3(0, 0.5f, 0), Color(1, 0, 0, 1), Vector3(2, 2, 2));
  // A see-through blue pane between the camera and the cube.
  SceneObject* pane = Solid(PrimitiveType::Quad, Vector3(0, 1.5f, -3), Color(0, 0, 1, 0.5f), Vector3(3, 3, 3));
  // Turned to face the camera, the pane crosses the line of sight to the probed point. Its alpha
  // of 0.5 must leave some of the cube's red beside its own blue.
  pane->transform().LookAt(cam->transform().position());
  Picture p = Frame();
  Color32 c = p.At(cam->WorldToScreenPoint(Vector3(0, 0.5f, -1)));
  EXPECT_GT(c.r, 30) << Show(c);
  EXPECT_GT(c.b, 90) << Show(c);
}

TEST_F(WindowRender, BentObjectsStretchTowardTheirActiveEffect) {
  for (bool active : {false, true}) {
    SCOPED_TRACE(active ? "effect active" : "no effect");
    // Each round starts from an empty scene, so the first round's cube cannot appear in the
    // second. The new engine gets a new device on the window that SetUp opened.
    StartEngine();
    RenderSystem::Get().SetDevice(GlRenderDevice::Create(&SdlWindow::GetProcAddress));
    Camera* cam = MainCamera(Color::black);
    SceneObject* piece = Solid(PrimitiveType::Cube, Vector3(0, 0.5f, 0), Color(1, 0, 0, 1));
    auto* bender = piece->AddComponent<MeshBender>();
    auto* nozzle = SceneObject::Create("Nozzle")->AddComponent<MeshBendEffect>();
    nozzle->transform().SetPosition(Vector3(4, 0.5f, 0));
    if (active) {
      bender->AddEffect(nozzle, true);
      bender->SetUpdateMode(BendUpdateMode::Automatic);
    }
    Picture p = Frame();
    // Just outside the cube's right face, on the side of the effect.
    Color32 beyond = p.At(cam->WorldToScreenPoint(Vector3(0.6f, 0.5f, -0.5f)));
    Color32 inside = p.At(cam->WorldToScreenPoint(Vector3(0.0f, 0.5f, -0.5f)));
    EXPECT_GT(inside.r, 90) << Show(inside);
    // The same probe serves both rounds: it must stay dark without the effect and turn red with
    // it.
    EXPECT_EQ(beyond.r > 60, active) << Show(beyond);
  }
}

TEST_F(WindowRender, ParticlesShowAsBillboardsWhilePlaying) {
  Camera* cam = MainCamera(Color::black);
  auto* effect = SceneObject::Create("Sparks")->AddComponent<ParticleSystem>();
  effect->transform().SetPosition(Vector3(0, 0.5f, 0));
  // Gives the system time to emit; it plays without being started by the test.
  Step(10);
  Vector3 o = cam->WorldToScreenPoint(Vector3(0, 0.5f, 0));
  auto lit = [](const Color32& c) { return Brightness(c) > 60; };
  // The search area reaches 150 pixels to either side of the emitter, 100 below and 300 above it.
  // It is clamped to the picture because Count treats outside pixels as failures.
  const int x0 = std::max(0, static_cast<int>(o.x) - 150), x1 = std::min(kWidth, static_cast<int>(o.x) + 150);
  const int y0 = std::max(0, static_cast<int>(o.y) - 100), y1 = std::min(kHeight, static_cast<int>(o.y) + 300);
  EXPECT_GT(Frame(1).Count(x0, y0, x1, y1, lit), 20);
  effect->Stop();
  // One frame after Stop nothing may be lit anywhere, so particles already in the air have to
  // disappear too, not just new ones stop coming.
  EXPECT_EQ(Frame(1).Count(0, 0, kWidth, kHeight, lit), 0);
}

TEST_F(WindowRender, MaskedOverlayShowsWhereItsMaskIsLeftAndFollowsItsChanges) {
  Camera* cam = MainCamera(Color::black);
  Solid(PrimitiveType::Plane, Vector3(0, 0, 0), Color(0.6f, 0.6f, 0.6f, 1));
  RenderTexture* mask = RenderTexture::Create(64, 64);
  // White with full alpha leaves the overlay whole; texels written with alpha 0 let the floor
  // through.
  mask->Clear(Color::white);
  // The left half already wiped.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 32; ++x) mask->SetPixel32(x, y, Color32(0, 0, 0, 0));
  // Pixels written directly into the CPU image have to be announced, so that the renderer's copy
  // is brought up to date before the next frame.
  mask->MarkChanged();
  // Lies in the same plane as the floor with the same shape, so the two meet at equal depth. Where
  // the mask is wiped, the grey floor must show.
  SceneObject* dust = Solid(PrimitiveType::Plane, Vector3(0, 0, 0), Color(0.45f, 0.3f, 0.15f, 1));
  Material* m = dust->GetComponent<MeshRenderer>()->sharedMaterial();
  m->SetMainTexture(mask);
  m->SetShader("Unlit/Transparent");
  Picture p = Frame();
  Color32 wiped = p.At(cam->WorldToScreenPoint(Vector3(-1.5f, 0, 0)));
  Color32 dirty = p.At(cam->WorldToScreenPoint(Vector3(1.5f, 0, 0)));
  EXPECT_LE(std::abs(wiped.r - wiped.b), 3) << "the grey floor " << Show(wiped);
  // The unlit colour arrives unchanged: 0.45, 0.3 and 0.15 times 255 round to 115, 77 and 38.
  EXPECT_TRUE(Near(dirty, Color32(115, 77, 38, 255), 3)) << "unlit dust " << Show(dirty);

  for (int y = 0; y < 64; ++y)
    for (int x = 32; x < 64; ++x) mask->SetPixel32(x, y, Color32(0, 0, 0, 0));
  mask->MarkChanged();
  // A single frame must be enough for the new mask to reach the picture.
  Color32 now = Frame(1).At(cam->WorldToScreenPoint(Vector3(1.5f, 0, 0)));
  EXPECT_LE(std::abs(now.r - now.b), 3) << "wiped too " << Show(now);
}

TEST_F(WindowRender, StampsIntoAShownImageLookAsTheWholeImageSentAgainDoes) {
  MainCamera(Color::black);
  Solid(PrimitiveType::Plane, Vector3(0, 0, 0), Color(0.6f, 0.6f, 0.6f, 1));
  SceneObject* shown = Solid(PrimitiveType::Plane, Vector3(0, 0, 0), Color::white);
  Material* m = shown->GetComponent<MeshRenderer>()->sharedMaterial();
  m->SetShader("Unlit/Transparent");
  // A fixed seed gives the same series of numbers on each run of a build, so a failing round can
  // be repeated.
  std::uint32_t seed = 99;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after short periods, so the lowest eight are
    // dropped. The multiplication above wraps around, which is well defined for unsigned numbers.
    return seed >> 8;
  };
  for (RenderTextureFormat format : {RenderTextureFormat::ARGB32, RenderTextureFormat::Alpha8}) {
    SCOPED_TRACE(format == RenderTextureFormat::Alpha8 ? "alpha alone" : "rgba");
    // Odd sizes on purpose: a row of the alpha-only image is 61 bytes, not a multiple of 4, so an
    // upload that assumed OpenGL's default row alignment would skew it.
    RenderTexture* image = RenderTexture::Create(61, 47, 0, format);
    // Point sampling shows texels unmixed, so a wrong one is not smoothed away.
    image->filterMode = FilterMode::Point;
    image->Clear(Color(0.2f, 0.4f, 0.8f, 0.7f));
    m->SetMainTexture(image);
    // Brings the cleared image to the renderer first, so that the stamps in the rounds below
    // change an image that is already shown.
    Frame(1);
    for (int round = 0; round < 8; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      // A few stamps between frames, some reaching over the image's edges; some rounds none.
      const int stamps = static_cast<int>(next() % 4);
      for (int i = 0; i < stamps; ++i) {
        RasterVertex v[3];
        for (RasterVertex& p : v) {
          // Corners range from -10 to 70 across and -10 to 56 up, around an image of 61 x 47.
          p.position = Vector2(static_cast<float>(next() % 81) - 10.0f, static_cast<float>(next() % 67) - 10.0f);
          p.color = Color(static_cast<float>(next() % 256) / 255.0f, static_cast<float>(next() % 256) / 255.0f,
                          static_cast<float>(next() % 256) / 255.0f, static_cast<float>(next() % 256) / 255.0f);
        }
        RasterState st;
        st.blend = BlendMode::Opaque;
        SoftwareRasterizer::DrawTriangle(*image, v[0], v[1], v[2], st);
      }
      // The picture after whatever the renderer sent for the stamps alone. MarkChanged then has
      // the whole image sent, and the second picture serves as the reference.
      const Picture sent = Frame(1);
      image->MarkChanged();
      const Picture whole = Frame(1);
      ASSERT_EQ(sent.px.size(), whole.px.size());
      std::size_t differ = 0;
      // No tolerance here: both pictures come from the same scene and the same drawing path, so
      // any differing byte points to image data that was not carried over.
      for (std::size_t i = 0; i < sent.px.size(); ++i) differ += sent.px[i] != whole.px[i];
      EXPECT_EQ(differ, 0u);
    }
    // The material outlives the image, so it lets go of the texture before the image is destroyed.
    m->SetMainTexture(nullptr);
    Destroy(image);
  }
}

TEST_F(WindowRender, InterfaceImagesAndTextsLandWhereTheirCanvasCameraPutsThem) {
  MainCamera(Color::black);
  RectTransform* canvas = CameraCanvas();
  // Covers columns 40 to 120 and rows 490 to 550; the black probes at x = 30 and y = 560 each lie
  // 10 pixels outside.
  Fill(Box(canvas, {80, 520}, {80, 60}), Color(0, 1, 0, 1));
  RectTransform* panel = Box(canvas, {180, 120}, {300, 80}, "Panel");
  Fill(panel, Color(0.1f, 0.1f, 0.3f, 1));
  RectTransform* label = Box(panel, {180, 120}, {300, 80}, "Label");
  // Box counted from the screen's centre, but the label's parent is the panel, so it is centred on
  // the panel again.
  label->SetAnchoredPosition(Vector2(0, 0));
  auto* text = label->gameObject().AddComponent<Text>();
  text->SetText("Hello 你好");
  text->SetFontSize(40);
  text->SetAlignment(TextAnchor::MiddleCenter);
  text->SetColor(Color::white);
  Picture p = Frame();

  EXPECT_TRUE(Near(p.At(80, 520), Color32(0, 255, 0, 255))) << Show(p.At(80, 520));
  EXPECT_TRUE(Near(p.At(30, 520), Color32(0, 0, 0, 255))) << "left of the image " << Show(p.At(30, 520));
  EXPECT_TRUE(Near(p.At(80, 560), Color32(0, 0, 0, 255))) << "above the image " << Show(p.At(80, 560));

  // The text: white glyph pixels inside the panel, the panel colour between them, none outside.
  auto white = [](const Color32& c) { return c.r > 200 && c.g > 200 && c.b > 200; };
  // The text is centred on x = 180, so the Latin letters fall in the left half of the panel and
  // the Chinese ones in the right. A font without the Chinese glyphs would fail the second count
  // alone.
  auto latin = p.Count(30, 80, 180, 160, white), chinese = p.Count(180, 80, 330, 160, white);
  EXPECT_GT(latin, 100);
  EXPECT_GT(chinese, 100) << "the CJK font draws the Chinese glyphs";
  // The panel has 300 * 80 = 24000 pixels. More than 10000 must keep its own colour, or the text
  // would be filling its background as well.
  EXPECT_GT(p.Count(30, 80, 330, 160, [](const Color32& c) { return Near(c, Color32(26, 26, 77, 255)); }), 10000);
  EXPECT_EQ(p.Count(0, 0, kWidth, 78, white) + p.Count(0, 162, kWidth, 400, white), 0);
}

TEST_F(WindowRender, FillsMasksAndLabelsShowOnlyTheirPart) {
  struct Probe {
    // Picture coordinates, counted from the bottom left like those given to Box.
    int x, y;
    Color32 expected;
  };
  const Color32 R(255, 0, 0, 255), K(0, 0, 0, 255), B(0, 0, 255, 255);
  struct Case {
    const char* name;
    // Receives the canvas of a newly started engine and adds the case's objects to it, so the
    // cases do not see one another's.
    std::function<void(RectTransform*)> build;
    std::vector<Probe> probes;
  };
  const Color red(1, 0, 0, 1);
  const std::vector<Case> cases = {
      {"radial fill, a quarter clockwise from the top",
       [&](RectTransform* c) {
         Image* img = Fill(Box(c, {180, 320}, {200, 200}), red);
         img->SetType(Image::Type::Filled);
         img->SetFillMethod(Image::FillMethod::Radial360);
         // Origin 2 is the top. A quarter clockwise from there fills the upper right quadrant, the
         // one red probe among the four.
         img->SetFillOrigin(2);
         img->SetFillAmount(0.25f);
       },
       {{230, 370, R}, {130, 370, K}, {130, 270, K}, {230, 270, K}}},
      {"horizontal fill from the right, 30 percent",
       [&](RectTransform* c) {
         Image* img = Fill(Box(c, {180, 320}, {200, 100}), red);
         img->SetType(Image::Type::Filled);
         img->SetFillMethod(Image::FillMethod::Horizontal);
         img->SetFillOrigin(static_cast<int>(Image::OriginHorizontal::Right));
         // The image covers columns 80 to 280; 30 % of its 200 pixels counted from the right
         // leaves 220 to 280 filled, so 260 is red and 200 black.
         img->SetFillAmount(0.3f);
       },
       {{260, 320, R}, {200, 320, K}, {100, 320, K}}},
      {"a mask cuts its child",
       [&](RectTransform* c) {
         RectTransform* mask = Box(c, {180, 320}, {100, 100}, "Mask");
         mask->gameObject().AddComponent<RectMask2D>();
         RectTransform* child = Box(mask, {180, 320}, {300, 60}, "Child");
         // Centred on the mask, the child would cover columns 30 to 330; the mask lets through 130
         // to 230, so 60 and 300 must be black.
         child->SetAnchoredPosition(Vector2(0, 0));
         Fill(child, red);
       },
       {{180, 320, R}, {140, 320, R}, {60, 320, K}, {300, 320, K}}},
      {"a higher sorting order draws on top of what comes later in the hierarchy",
       [&](RectTransform* c) {
         RectTransform* front = Box(c, {180, 320}, {100, 100}, "Front");
         auto* fc = front->gameObject().AddComponent<Canvas>();
         // The nested canvas leaves the order of the hierarchy. The two squares share columns 180
         // to 230: at 225 the earlier one must win, while at 250 the later one shows alone.
         fc->SetOverrideSorting(true);
         fc->SetSortingOrder(10);
         Fill(front, red);
         Fill(Box(c, {230, 320}, {100, 100}, "Back"), Color(0, 0, 1, 1));
       },
       {{180, 320, R}, {225, 320, R}, {250, 320, B}}},
      {"a transparent group hides its images",
       [&](RectTransform* c) {
         RectTransform* group = Box(c, {180, 320}, {100, 100}, "Group");
         // The group sits on the same object as the image, so its alpha has to apply to its own
         // object and not just to children.
         group->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.0f);
         Fill(group, red);
       },
       {{180, 320, K}}},
      {"a circle leaves its corners",
       [&](RectTransform* c) { Fill(Box(c, {180, 320}, {200, 200}), red, SpriteShape::Circle); },
       {{180, 320, R}, {90, 230, K}, {270, 410, K}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartEngine();
    RenderSystem::Get().SetDevice(GlRenderDevice::Create(&SdlWindow::GetProcAddress));
    // Set again after the engine restart, because the probes assume a screen of the window's size.
    Screen::SetSize(kWidth, kHeight);
    MainCamera(Color::black);
    c.build(CameraCanvas());
    Picture p = Frame();
    for (const auto& probe : c.probes) {
      Color32 px = p.At(probe.x, probe.y);
      EXPECT_TRUE(Near(px, probe.expected, 3)) << probe.x << "," << probe.y << " " << Show(px);
    }
  }

  // Immediate-mode labels measure from the top left.
  StartEngine();
  RenderSystem::Get().SetDevice(GlRenderDevice::Create(&SdlWindow::GetProcAddress));
  Screen::SetSize(kWidth, kHeight);
  MainCamera(Color::black)->gameObject().AddComponent<Labeller>();
  Picture p = Frame();
  auto bright = [](const Color32& c) { return c.r > 200; };
  // The label's rectangle in rows counted from the bottom. The next check leaves a 10-row margin
  // below it and expects no bright pixel further down, as there would be if y were taken from the
  // bottom.
  EXPECT_GT(p.Count(10, kHeight - 50, 210, kHeight - 10, bright), 50);
  EXPECT_EQ(p.Count(0, 0, kWidth, kHeight - 60, bright), 0);
}

TEST_F(WindowRender, CamerasWithTargetsDrawIntoTheCpuImageAndKeepCpuDrawing) {
  RenderTexture* target = RenderTexture::Create(64, 64, 24);
  auto* camObj = SceneObject::Create("Target Camera");
  camObj->transform().SetPosition(Vector3(0, 0.5f, -3));
  auto* cam = camObj->AddComponent<Camera>();
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color::blue;
  cam->targetTexture = target;
  // Sits on the camera's own object, so its OnPostRender follows this camera's render and stamps
  // into this camera's target.
  camObj->AddComponent<TargetStamper>();
  Solid(PrimitiveType::Cube, Vector3(0, 0.5f, 0), Color(1, 0, 0, 1));
  // The same image shown by the interface, over a black screen.
  auto* screenCam = SceneObject::Create("Screen Camera")->AddComponent<Camera>();
  screenCam->clearFlags = CameraClearFlags::SolidColor;
  screenCam->backgroundColor = Color::black;
  // Sees no scene object and just clears the screen to black, so the cube can reach the window by
  // way of the interface image alone.
  screenCam->cullingMask = 0;
  // The 64 x 64 image is shown at twice its size, on columns 116 to 244 and rows 256 to 384.
  // Screen pixel (136, 374) is texel (10, 59), the blue clear; (120, 260) is texel (2, 2), inside
  // the stamp.
  auto* raw = Box(OverlayCanvas(), {180, 320}, {128, 128})->gameObject().AddComponent<RawImage>();
  raw->SetTexture(target);
  Picture p = Frame();

  EXPECT_GT(target->GetPixel32(32, 32).r, 90) << "the cube, drawn by the GPU, read back";
  EXPECT_LT(target->GetPixel32(32, 32).b, 40);
  EXPECT_EQ(target->GetPixel32(60, 60), Color32(0, 0, 255, 255)) << "the clear";
  EXPECT_EQ(target->GetPixel32(4, 4), Color32(255, 255, 255, 255)) << "the CPU stamp after the camera";
  EXPECT_GT(p.At(180, 320).r, 90) << "the interface shows the read-back image " << Show(p.At(180, 320));
  EXPECT_TRUE(Near(p.At(180 - 64 + 20, 320 + 64 - 10), Color32(0, 0, 255, 255)));
  EXPECT_TRUE(Near(p.At(180 - 64 + 4, 320 - 64 + 4), Color32(255, 255, 255, 255)));

  // A camera that sees nothing only clears its image, as without a window.
  cam->cullingMask = 0;
  cam->backgroundColor = Color::green;
  // With the stamp off as well, the clear is the one thing left that writes to the image.
  camObj->GetComponent<TargetStamper>()->SetEnabled(false);
  Step();
  // The middle, where the cube was before, must now hold the new clear colour.
  EXPECT_EQ(target->GetPixel32(32, 32), Color32(0, 255, 0, 255));
}

TEST_F(WindowRender, ScreenshotsKeepTheTopRowFirst) {
  auto* cam = SceneObject::Create("Camera")->AddComponent<Camera>();
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color::black;
  RectTransform* canvas = OverlayCanvas();
  // The bands cover rows 560 to 640 and 0 to 80. Their different colours reveal a picture saved
  // upside down.
  Fill(Box(canvas, {180, 600}, {360, 80}), Color(1, 0, 0, 1));  // top band
  Fill(Box(canvas, {180, 40}, {360, 80}), Color(0, 0, 1, 1));   // bottom band
  Step(2);
  nztest::TempDir dir;
  const std::string path = dir.path() + "/shot.png";
  ASSERT_TRUE(nozzle::SaveScreenshot(device(), path));
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 8u);
  // The file's first row is the top of the window: red. Decoding brings row 0 to the bottom again.
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(ImageCodec::Decode(bytes.data(), bytes.size(), rgba, w, h));
  ASSERT_EQ(w, kWidth);
  ASSERT_EQ(h, kHeight);
  auto at = [&](int x, int y) {
    std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
    return Color32(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
  };
  // A missing or doubled flip between writing and decoding would swap these two colours.
  EXPECT_EQ(at(180, kHeight - 10), Color32(255, 0, 0, 255));
  EXPECT_EQ(at(180, 10), Color32(0, 0, 255, 255));
}

TEST_F(WindowRender, GreyScreenGreysTheSceneAndLeavesTheInterfaceDrawnAfterIt) {
  Camera* cam = MainCamera(Color(0.2f, 0.4f, 0.9f, 1));
  Solid(PrimitiveType::Cube, Vector3(0, 0.5f, 0), Color(0.9f, 0.1f, 0.1f, 1));
  auto* grey = cam->gameObject().AddComponent<GrayScreen>();
  grey->duration = 0.01f;
  RectTransform* canvas = CameraCanvas();
  Fill(Box(canvas, {60, 600}, {80, 60}), Color(0, 1, 0, 1));
  Picture p = Frame(3);
  auto coloured = [](const Color32& c) {
    // Grey means equal channels; a spread of up to 6 is allowed for rounding.
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 6;
  };
  // Sky and cube both grey; the interface camera draws after the effect and keeps its green.
  EXPECT_EQ(p.Count(0, 0, kWidth, 560, coloured), 0);
  EXPECT_TRUE(Near(p.At(60, 600), Color32(0, 255, 0, 255))) << Show(p.At(60, 600));

  grey->SetEnabled(false);
  p = Frame();
  // With the effect off the colours must return. The area has 360 * 560 = 201600 pixels, and more
  // than 180000 of them must be coloured, which the blue sky and the cube provide together.
  EXPECT_GT(p.Count(0, 0, kWidth, 560, coloured), kWidth * 500);
}

TEST_F(WindowRender, GuideMaskDarkensAroundItsHoleAndNotInside) {
  MainCamera(Color::white);
  RectTransform* canvas = CameraCanvas();
  RectTransform* target = Box(canvas, {180, 320}, {100, 60}, "Target");
  // Spans the whole screen; the hole is cut from this rectangle around the target.
  RectTransform* maskRt = Box(canvas, {180, 320}, {kWidth, kHeight}, "Mask");
  auto* mask = maskRt->gameObject().AddComponent<GuideMask>();
  mask->SetColor(Color(0, 0, 0, 0.8f));
  // With no margin the hole is exactly the target: columns 130 to 230 and rows 290 to 350. The
  // bright probe (135, 345) is 5 pixels inside its corner, and the four nearest dark ones are 10
  // pixels outside its edges.
  mask->_expand = 0;
  Picture p = Frame();
  // Without a target the whole screen darkens.
  EXPECT_LT(Brightness(p.At(180, 320)), 3 * 60);
  mask->SetTarget(target);
  p = Frame();
  EXPECT_TRUE(Near(p.At(180, 320), Color32(255, 255, 255, 255))) << "inside the hole " << Show(p.At(180, 320));
  EXPECT_TRUE(Near(p.At(180 - 45, 320 + 25), Color32(255, 255, 255, 255))) << "near the hole's corner";
  // One probe on each side of the hole and two near opposite corners of the screen, so a side left
  // undarkened is noticed.
  for (auto [x, y] : {std::pair{180, 360}, std::pair{180, 280}, std::pair{120, 320}, std::pair{240, 320},
                      std::pair{10, 10}, std::pair{350, 630}})
    EXPECT_LT(Brightness(p.At(x, y)), 3 * 60) << "around the hole at " << x << "," << y << " " << Show(p.At(x, y));
}

}  // namespace
