// The runner in a window on a virtual display: the screenshot has the window's size, the frame-time
// overlay shows behind --fps, the summary still comes last; the first level played by the autoplay
// shows the floor, the truck, the in-play screen's meters and the dust where the cameras put them,
// with the dust wiped where the vacuum passed; with a display that cannot be opened the runner goes
// headless and says so.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "LeakSuppressions.h"
#include "XvfbDisplay.h"
#include "app/LevelLauncher.h"
#include "app/autoplay/AutoplayDriver.h"
#include "content/Content.h"
#include "engine/core/Clock.h"
#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlSceneRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "field/CarController.h"
#include "field/DustCamera.h"
#include "field/PlayerController.h"
#include "native/plugin/DesktopPlugin.h"
#include "support/EngineFixture.h"
#include "support/GameProcess.h"
#include "support/GlRequirement.h"
#include "ui/UIGamePlay.h"
#include "ui/UIManager.h"

namespace {

struct RunResult : nztest::GameProcess::Result {
  nlohmann::json summary;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the real binary with `display` as DISPLAY and no sound device.
RunResult RunNozzle(const std::string& display, std::vector<std::string> args, const nztest::TempDir& dir) {
  args.insert(args.end(), {"--data-dir", dir.path() + "/data"});
  RunResult r{nztest::GameProcess::Run(NOZZLE_BINARY, args,
                                       {"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy",
                                        "LSAN_OPTIONS=" + nztest::LeakSuppressions::OptionsForChild(dir.path())}),
              {}};
  r.summary = r.Summary();
  return r;
}

// The virtual display is up, so a runner that could not open its window found no usable GL.
bool NoWindow(const RunResult& r) { return r.err.find("no window could be opened, running headless") != std::string::npos; }

struct Png {
  std::vector<std::uint8_t> rgba;  // bottom row first
  int w = 0, h = 0;
  engine::Color32 At(float x, float y) const { return At(static_cast<int>(x), static_cast<int>(y)); }
  engine::Color32 At(int x, int y) const {
    std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
    return engine::Color32(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
  }
};

bool LoadPng(const std::string& path, Png& png) {
  std::string bytes = ReadFile(path);
  return !bytes.empty() && engine::ImageCodec::Decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                                                      png.rgba, png.w, png.h);
}

// Pixels of the frame-time overlay's text colour in the top-left corner.
int OverlayTextPixels(const Png& png) {
  int n = 0;
  for (int y = png.h - 70; y < png.h; ++y)
    for (int x = 0; x < 200 && x < png.w; ++x) {
      engine::Color32 c = png.At(x, y);
      n += (c.r > 230 && c.g > 230 && c.b > 190 && c.b < 235) ? 1 : 0;
    }
  return n;
}

using engine::Color32;
using engine::Vector2;
using engine::Vector3;

// A quarter of the default window's pixels: the software GL of a virtual display draws it about
// four times faster, and every position below scales with it.
constexpr int kShotW = 360, kShotH = 640;
constexpr unsigned kSeed = 7;

// A point of the picture: where the main camera puts a world point, whether nothing stands in
// front of it there (no mesh, no interface graphic, not next to the player's models), and whether
// the light reaches it.
struct Probe {
  Vector3 world;
  Vector2 screen;
  bool visible = false;
  bool lit = false;
};

// What one frame of the first level shows, from a headless run with the runner's options: the
// interface's rectangles, the meters, the truck's parts and the floor with its dust mask.
struct View {
  std::vector<engine::Rect> ui;
  engine::Rect bagBar, levelBar;
  float bagFill = 0, levelFill = 0;
  std::vector<std::pair<std::string, Probe>> truck;  // the top of a part, with its colour's name
  std::vector<engine::Color> truckColours;
  engine::Rect floor;  // the overlay in world x and z
  std::vector<std::uint8_t> mask;
  int maskW = 0, maskH = 0, maskChannels = 4;
  std::vector<Probe> grid;  // floor points every quarter metre
  bool open = false;        // the in-play screen
};

bool Inside(const engine::Rect& r, const Vector2& p, float margin) {
  return p.x >= r.xMin() - margin && p.x <= r.xMax() + margin && p.y >= r.yMin() - margin && p.y <= r.yMax() + margin;
}

engine::Rect ScreenRect(const engine::RectTransform& rt, const engine::Camera* ui) {
  std::array<Vector3, 4> c;
  rt.GetWorldCorners(c);
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Vector3& w : c) {
    Vector3 s = ui ? ui->WorldToScreenPoint(w) : w;
    x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
  }
  return engine::Rect::MinMaxRect(x0, y0, x1, y1);
}

// The box a mesh fills in its object's own space (the built-in shapes' unit sizes).
bool LocalBox(const engine::MeshFilter& f, Vector3& lo, Vector3& hi) {
  using engine::PrimitiveType;
  switch (f.primitive) {
    case PrimitiveType::Cube:
    case PrimitiveType::Sphere: lo = Vector3(-0.5f, -0.5f, -0.5f), hi = Vector3(0.5f, 0.5f, 0.5f); return true;
    case PrimitiveType::Capsule:
    case PrimitiveType::Cylinder: lo = Vector3(-0.5f, -1, -0.5f), hi = Vector3(0.5f, 1, 0.5f); return true;
    case PrimitiveType::Plane: lo = Vector3(-5, 0, -5), hi = Vector3(5, 0, 5); return true;
    case PrimitiveType::Quad: lo = Vector3(-0.5f, -0.5f, 0), hi = Vector3(0.5f, 0.5f, 0); return true;
    case PrimitiveType::None:
      if (!f.mesh || f.mesh->vertices.empty()) return false;
      lo = hi = f.mesh->vertices.front();
      for (const Vector3& v : f.mesh->vertices) lo = Vector3::Min(lo, v), hi = Vector3::Max(hi, v);
      return true;
  }
  return false;
}

// The highest point of the object's shape straight above its origin, and the colour drawn there:
// the material's colour, times the texel of a textured mesh.
bool TopAbove(const engine::SceneObject& o, Vector3& top, engine::Color& colour) {
  auto* f = o.GetComponent<engine::MeshFilter>();
  auto* r = o.GetComponent<engine::MeshRenderer>();
  if (!f || !r) return false;
  const engine::Material* m = r->sharedMaterial();
  colour = m ? m->color() : engine::Color::white;
  const Vector3 c = o.transform().position();
  if (f->primitive != engine::PrimitiveType::None) {
    top = c + Vector3(0, o.transform().lossyScale().y * 0.5f, 0);
    return true;
  }
  if (!f->mesh) return false;
  const engine::Mesh& mesh = *f->mesh;
  const engine::Matrix4x4& toWorld = o.transform().localToWorldMatrix();
  float best = -1e9f;
  engine::Vector2 uv;
  for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
    Vector3 p[3];
    for (int k = 0; k < 3; ++k) p[k] = toWorld.MultiplyPoint3x4(mesh.vertices[static_cast<std::size_t>(mesh.triangles[i + k])]);
    // Barycentric weights of (c.x, c.z) in the triangle seen from above.
    const float d = (p[1].z - p[2].z) * (p[0].x - p[2].x) + (p[2].x - p[1].x) * (p[0].z - p[2].z);
    if (std::abs(d) < 1e-9f) continue;
    const float w0 = ((p[1].z - p[2].z) * (c.x - p[2].x) + (p[2].x - p[1].x) * (c.z - p[2].z)) / d;
    const float w1 = ((p[2].z - p[0].z) * (c.x - p[2].x) + (p[0].x - p[2].x) * (c.z - p[2].z)) / d;
    const float w2 = 1 - w0 - w1;
    if (w0 < 0 || w1 < 0 || w2 < 0) continue;
    const float y = w0 * p[0].y + w1 * p[1].y + w2 * p[2].y;
    if (y <= best) continue;
    best = y;
    const auto t = static_cast<std::size_t>(mesh.triangles[i]);
    uv = t < mesh.uv.size() ? mesh.uv[t] : engine::Vector2();
  }
  if (best < -1e8f) return false;
  top = Vector3(c.x, best, c.z);
  if (m && m->mainTexture()) colour = colour * m->mainTexture()->Sample(uv.x, uv.y);
  return true;
}

// Whether the segment a..b passes through the box (slabs, a little widened for flat shapes).
bool SegmentHitsBox(const Vector3& a, const Vector3& b, const Vector3& lo, const Vector3& hi) {
  float t0 = 0, t1 = 1;
  for (int k = 0; k < 3; ++k) {
    const float d = b[k] - a[k], l = lo[k] - 1e-3f, h = hi[k] + 1e-3f;
    if (std::abs(d) < 1e-9f) {
      if (a[k] < l || a[k] > h) return false;
      continue;
    }
    float u0 = (l - a[k]) / d, u1 = (h - a[k]) / d;
    if (u0 > u1) std::swap(u0, u1);
    t0 = std::max(t0, u0), t1 = std::min(t1, u1);
    if (t0 > t1) return false;
  }
  return true;
}

// The meshes a camera draws, as boxes in their own spaces.
struct Occluder {
  engine::Matrix4x4 toLocal;
  Vector3 lo, hi;
  const engine::SceneObject* owner = nullptr;
};
std::vector<Occluder> Occluders(const engine::Camera& cam) {
  std::vector<Occluder> out;
  for (engine::MeshRenderer* r : engine::FindObjectsOfType<engine::MeshRenderer>()) {
    const engine::SceneObject& o = r->gameObject();
    const int layer = o.layer();
    if (!r->enabled() || layer < 0 || layer >= 32 || !(static_cast<unsigned>(cam.cullingMask) & (1u << layer))) continue;
    auto* filter = o.GetComponent<engine::MeshFilter>();
    Occluder box;
    if (!filter || !LocalBox(*filter, box.lo, box.hi)) continue;
    box.toLocal = o.transform().worldToLocalMatrix();
    box.owner = &o;
    out.push_back(box);
  }
  return out;
}

// Whether one of the meshes (other than `self`, whose own surface the point is on) stands between
// two points.
bool Blocked(const std::vector<Occluder>& boxes, const Vector3& from, const Vector3& to,
             const engine::SceneObject* self = nullptr) {
  for (const Occluder& b : boxes)
    if (b.owner != self && SegmentHitsBox(b.toLocal.MultiplyPoint3x4(from), b.toLocal.MultiplyPoint3x4(to), b.lo, b.hi)) return true;
  return false;
}

View Look() {
  View v;
  engine::Camera* cam = engine::Camera::main();
  UIManager* windows = UIManager::Instance();
  engine::Camera* uiCam = windows ? windows->m_Camera.get() : nullptr;
  if (!cam) return v;
  for (engine::Graphic* g : engine::FindObjectsOfType<engine::Graphic>())
    if (g->isActiveAndEnabled() && g->color().a > 0.01f && g->rectTransform())
      v.ui.push_back(ScreenRect(*g->rectTransform(), uiCam));
  if (UIGamePlay* play = UIGamePlay::Instance(); play && play->gameObject().activeInHierarchy()) {
    v.open = true;
    if (engine::Image* bag = play->Fill_Bag.get()) {
      v.bagBar = ScreenRect(*bag->rectTransform(), uiCam);
      v.bagFill = bag->fillAmount();
    }
    if (engine::Image* level = play->Fill_Level.get()) {
      v.levelBar = ScreenRect(*level->rectTransform(), uiCam);
      v.levelFill = level->fillAmount();
    }
  }
  const Vector3 eye = cam->transform().position();
  const std::vector<Occluder> boxes = Occluders(*cam);
  const Vector3 toLight = -engine::GlSceneRenderer::Light().direction.normalized();
  PlayerController* player = PlayerController::Instance();
  const Vector3 at = player ? player->transform().position() : Vector3(1e6f, 0, 1e6f);
  auto probe = [&](const Vector3& w, bool floor, const engine::SceneObject* self = nullptr) {
    Probe p;
    p.world = w;
    Vector3 s = cam->WorldToScreenPoint(w);
    p.screen = Vector2(s.x, s.y);
    if (s.z <= cam->nearClipPlane || s.x < 4 || s.y < 4 || s.x > kShotW - 5 || s.y > kShotH - 5) return p;
    for (const engine::Rect& r : v.ui)
      if (Inside(r, p.screen, 4)) return p;
    // The vacuum's wind and the player's shadow are not meshes to find.
    if (floor && Vector2(w.x - at.x, w.z - at.z).magnitude() < 2.0f) return p;
    // The point and, on the floor, the ground around it that the pixels next to it show.
    p.visible = true;
    for (const Vector3& o : {Vector3(0, 0, 0), Vector3(0.15f, 0, 0), Vector3(-0.15f, 0, 0), Vector3(0, 0, 0.15f), Vector3(0, 0, -0.15f)}) {
      const Vector3 d = w + o - eye;
      if (Blocked(boxes, eye, w + o - d.normalized() * 0.05f, self)) p.visible = false;
      if (!floor || !p.visible) break;
    }
    if (!p.visible) return p;
    p.lit = !Blocked(boxes, w + toLight * 0.05f, w + toLight * 40.0f);
    return p;
  };
  if (CarController* car = CarController::Instance()) {
    for (const char* part : {"Model/Cab", "MachineSell/Machine", "MachineUpgrade/Machine", "MachineLevel/Machine"}) {
      engine::Transform* t = car->transform().Find(part);
      auto* r = t ? t->GetComponent<engine::Renderer>() : nullptr;
      if (!t || !r || !t->gameObject().activeInHierarchy()) continue;
      // The middle of its top, which the camera above sees.
      Vector3 top;
      engine::Color colour;
      if (!TopAbove(t->gameObject(), top, colour)) continue;
      v.truck.emplace_back(part, probe(top, false, &t->gameObject()));
      v.truckColours.push_back(colour);
    }
  }
  if (DustCamera* dust = DustCamera::Instance()) {
    engine::SpriteRenderer* overlay = dust->targetSprite.get();
    engine::RenderTexture* mask = dust->dustCamera ? dust->dustCamera->targetTexture.get() : nullptr;
    if (overlay && mask) {
      const engine::Bounds b = overlay->bounds();
      v.floor = engine::Rect::MinMaxRect(b.min().x, b.min().z, b.max().x, b.max().z);
      v.mask = mask->pixels();
      v.maskW = mask->width();
      v.maskH = mask->height();
      v.maskChannels = mask->channels();
      for (float z = v.floor.yMin() + 0.125f; z < v.floor.yMax(); z += 0.25f)
        for (float x = v.floor.xMin() + 0.125f; x < v.floor.xMax(); x += 0.25f)
          v.grid.push_back(probe(Vector3(x, b.max().y, z), true));
    }
  }
  return v;
}

// The share of mask pixels within `radius` metres of a floor point that are painted at least
// `alpha` (0..255); -1 off the mask.
float Wiped(const View& v, const Vector3& w, float radius, int alpha) {
  const float fx = (w.x - v.floor.xMin()) / v.floor.width * v.maskW, fz = (w.z - v.floor.yMin()) / v.floor.height * v.maskH;
  const int r = std::max(1, static_cast<int>(std::ceil(radius / v.floor.width * v.maskW)));
  int painted = 0, n = 0;
  for (int y = static_cast<int>(fz) - r; y <= static_cast<int>(fz) + r; ++y)
    for (int x = static_cast<int>(fx) - r; x <= static_cast<int>(fx) + r; ++x) {
      if (x < 0 || y < 0 || x >= v.maskW || y >= v.maskH) return -1;
      const std::size_t at = static_cast<std::size_t>(y) * v.maskW + x;
      painted += v.mask[at * v.maskChannels + v.maskChannels - 1] >= alpha ? 1 : 0;
      ++n;
    }
  return static_cast<float>(painted) / static_cast<float>(n);
}
// Untouched: nothing painted within 0.3 m. Swept: (nearly) fully painted within 0.12 m.
bool Untouched(const View& v, const Vector3& w) { return Wiped(v, w, 0.3f, 1) == 0.0f; }
bool Swept(const View& v, const Vector3& w) { return Wiped(v, w, 0.12f, 240) >= 0.95f; }

// What a picture must hold to be worth probing: the in-play screen, two parts of the truck, and
// both dusty and swept floor in view.
struct Counts {
  int truck = 0, dusty = 0, swept = 0;
};
Counts Count(const View& v) {
  Counts n;
  for (const auto& part : v.truck) n.truck += part.second.visible ? 1 : 0;
  for (const Probe& p : v.grid) {
    if (!p.visible) continue;
    if (Untouched(v, p.world))
      ++n.dusty;
    else if (Swept(v, p.world))
      ++n.swept;
  }
  return n;
}
bool WorthProbing(const View& v) {
  const Counts n = Count(v);
  return v.open && n.truck >= 2 && n.dusty >= 100 && n.swept >= 20;
}

// Plays the first level headless with the runner's options, looking every `step` frames until
// `want` holds or `last` frames have passed; returns the frame and what it showed (frame 0 when
// none did). The window runner steps a set number of frames the same way, so its picture of that
// frame shows the same state.
std::pair<int, View> PlayHeadlessUntil(const std::function<bool(const View&)>& want, int first, int step, int last) {
  nztest::TempDir data;
  engine::SystemClock system;
  engine::EngineConfig cfg;
  cfg.fixedDt = 1.0 / 60.0;
  cfg.clock = std::make_shared<engine::FakeClock>(system.UtcUnixMillis(), system.UtcOffsetMinutes());
  cfg.dataDir = data.path();
  cfg.contentDir = std::string(NOZZLE_SOURCE_DIR) + "/content";
  cfg.headless = true;
  engine::Engine eng(cfg);
  engine::Screen::SetSize(kShotW, kShotH);
  engine::Random::InitState(static_cast<int>(kSeed));
  RegisterContent();
  DesktopPlugin::Install();
  engine::Scenes::LoadScene("ApplicationScene");
  nozzle::LevelLauncher::Install(0);
  nozzle::AutoplayDriver::Install();
  int done = 0;
  for (int f = first; f <= last; f += step) {
    for (; done < f; ++done) eng.Tick();
    if (View v = Look(); want(v)) return {f, std::move(v)};
  }
  return {0, View()};
}

// Colours as the window renderer draws them: the dust is brown, the bare floor a light, nearly
// neutral grey (darker in a shadow).
bool DustColour(const Color32& c) { return c.r > c.g && c.g > c.b && c.r - c.b >= 35 && c.r < 200; }
bool FloorColour(const Color32& c, bool lit) {
  return std::abs(c.r - c.g) <= 14 && c.r - c.b >= -8 && c.r - c.b <= 30 && c.r >= (lit ? 150 : 70);
}
// The same hue as `material` (its strongest channel strongest, its weakest weakest) and clearly
// coloured; for a grey material, a grey pixel.
bool SameHue(const Color32& c, const engine::Color& material) {
  const int v[3] = {c.r, c.g, c.b};
  const float m[3] = {material.r, material.g, material.b};
  const int hi = static_cast<int>(std::max_element(m, m + 3) - m), lo = static_cast<int>(std::min_element(m, m + 3) - m);
  const int vhi = static_cast<int>(std::max_element(v, v + 3) - v), vlo = static_cast<int>(std::min_element(v, v + 3) - v);
  if (m[hi] - m[lo] < 0.15f) return v[vhi] - v[vlo] < 40;  // grey, white or black: not coloured either
  return hi == vhi && lo == vlo && v[vhi] - v[vlo] >= 50;
}

std::string Show(const Color32& c) { return fmt::format("({},{},{})", c.r, c.g, c.b); }

// Most of the 5 x 5 pixels around a screen point (origin bottom left) pass `test`.
bool Mostly(const Png& png, const Vector2& at, const std::function<bool(const Color32&)>& test) {
  int yes = 0;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) yes += test(png.At(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy)) ? 1 : 0;
  return yes >= 20;
}

class NozzleWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    display_ = new nztest::XvfbDisplay();
    if (!display_->Start(720, 1280)) why_ = display_->why();
  }
  static void TearDownTestSuite() {
    delete display_;
    display_ = nullptr;
  }
  void SetUp() override {
    if (!why_.empty()) NOZZLE_SKIP_WITHOUT_GL() << "no virtual display to draw on: " << why_;
  }
  static inline nztest::XvfbDisplay* display_ = nullptr;
  static inline std::string why_;
};

TEST_F(NozzleWindow, ScreenshotHasTheWindowSizeAndTheOverlayShowsBehindFps) {
  for (bool fps : {true, false}) {
    SCOPED_TRACE(fps ? "with --fps" : "without --fps");
    nztest::TempDir dir;
    const std::string shot = dir.path() + "/shot.png";
    std::vector<std::string> args{"--window", "360x640", "--frames", "20", "--screenshot", shot};
    if (fps) args.emplace_back("--fps");
    RunResult r = RunNozzle(display_->name(), args, dir);
    if (NoWindow(r)) NOZZLE_SKIP_WITHOUT_GL() << "no OpenGL window on the virtual display (Mesa's software GL?): " << r.err;
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(r.summary.is_object()) << r.out;
    EXPECT_EQ(r.summary["frames"], 20);
    EXPECT_EQ(r.summary["errors"], 0) << r.err;
    EXPECT_EQ(r.err.find("running headless"), std::string::npos) << r.err;
    Png png;
    ASSERT_TRUE(LoadPng(shot, png));
    EXPECT_EQ(png.w, 360);
    EXPECT_EQ(png.h, 640);
    if (fps)
      EXPECT_GT(OverlayTextPixels(png), 30);
    else
      EXPECT_EQ(OverlayTextPixels(png), 0);
  }
}

TEST_F(NozzleWindow, TheFirstLevelShowsItsFloorTruckMetersAndDustWhereTheCamerasPutThem) {
  // The in-play screen opens as the level-start view ends, some 330 frames after launch; the
  // picture is taken once the vacuum has swept a path away from its start with the truck in view.
  const auto [frames, v] = PlayHeadlessUntil(WorthProbing, 340, 10, 1200);
  ASSERT_GT(frames, 0) << "in 20 s of play the first level never showed the truck and a swept floor together";
  SCOPED_TRACE(fmt::format("the picture after {} frames", frames));
  Png png;
  {
    nztest::TempDir dir;
    const std::string shot = dir.path() + "/shot.png";
    RunResult r = RunNozzle(display_->name(),
                            {"--level", "1", "--autoplay", "--seed", std::to_string(kSeed), "--frames",
                             std::to_string(frames), "--screenshot", shot, "--window", fmt::format("{}x{}", kShotW, kShotH)},
                            dir);
    if (NoWindow(r)) NOZZLE_SKIP_WITHOUT_GL() << "no OpenGL window on the virtual display (Mesa's software GL?): " << r.err;
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(r.summary.is_object()) << r.out;
    EXPECT_EQ(r.summary["frames"], frames);
    EXPECT_EQ(r.summary["level"], 0);
    EXPECT_EQ(r.summary["errors"], 0) << r.err;
    EXPECT_EQ(r.summary["windows"], nlohmann::json::array({"GamePlay"}));
    ASSERT_TRUE(LoadPng(shot, png));
    ASSERT_EQ(png.w, kShotW);
    ASSERT_EQ(png.h, kShotH);
    // With NOZZLE_WINDOW_SHOTS set, the picture is kept there (for looking at a failure).
    if (const char* keep = std::getenv("NOZZLE_WINDOW_SHOTS")) {
      std::error_code ec;
      std::filesystem::copy_file(shot, fmt::format("{}/first-level-{}.png", keep, frames),
                                 std::filesystem::copy_options::overwrite_existing, ec);
    }
  }

  // Not blank: many colours, from dark to light.
  std::vector<int> seen(4096, 0);
  int lo = 765, hi = 0;
  for (int y = 0; y < png.h; y += 2)
    for (int x = 0; x < png.w; x += 2) {
      Color32 c = png.At(x, y);
      seen[(c.r >> 4) << 8 | (c.g >> 4) << 4 | (c.b >> 4)] = 1;
      lo = std::min(lo, c.r + c.g + c.b), hi = std::max(hi, c.r + c.g + c.b);
    }
  EXPECT_GT(std::count(seen.begin(), seen.end(), 1), 60);
  EXPECT_GT(hi - lo, 300);

  // The meters where the interface camera puts them: each one's fill from its left end to where
  // its fill amount ends, and not beyond.
  struct Meter {
    const char* name;
    engine::Rect bar;
    float fill;
    std::function<bool(const Color32&)> colour;
  };
  const Meter meters[] = {
      {"bag", v.bagBar, v.bagFill, [](const Color32& c) { return c.b > 180 && c.b > c.r + 90; }},
      {"level", v.levelBar, v.levelFill, [](const Color32& c) { return c.g > c.r + 60 && c.g > c.b + 40; }},
  };
  for (const Meter& m : meters) {
    SCOPED_TRACE(m.name);
    ASSERT_GT(m.bar.width, 50);
    // Smaller graphics drawn over the bar (its stars, its texts) hide it.
    auto free = [&](const Vector2& at) {
      for (const engine::Rect& r : v.ui)
        if (r.width < m.bar.width * 0.9f && Inside(r, at, 3)) return false;
      return true;
    };
    const float y = m.bar.center().y, end = m.bar.xMin() + m.fill * m.bar.width;
    int probed = 0;
    for (const Vector2& at : {Vector2(m.bar.xMin() + 5, y), Vector2(end - 8, y)}) {
      if (at.x < m.bar.xMin() + 4 || !free(at)) continue;
      ++probed;
      EXPECT_TRUE(Mostly(png, at, m.colour)) << "fill at " << at.x << "," << at.y << ": " << Show(png.At(at.x, at.y));
    }
    if (const Vector2 past(end + 8, y); past.x < m.bar.xMax() - 4 && free(past)) {
      ++probed;
      EXPECT_FALSE(m.colour(png.At(past.x, past.y))) << "past the fill at " << past.x << "," << past.y << ": "
                                                       << Show(png.At(past.x, past.y));
    }
    EXPECT_GE(probed, m.fill < 0.9f && m.fill > 0.1f ? 2 : 1);
  }

  // The truck where the main camera puts it: the tops of its cab and machines in their colours.
  int truckSeen = 0;
  for (std::size_t k = 0; k < v.truck.size(); ++k) {
    const auto& [part, p] = v.truck[k];
    if (!p.visible) continue;
    ++truckSeen;
    const engine::Color want = v.truckColours[k];
    EXPECT_TRUE(Mostly(png, p.screen, [&](const Color32& c) { return SameHue(c, want); }))
        << part << " at " << p.screen.x << "," << p.screen.y << ": " << Show(png.At(p.screen.x, p.screen.y));
  }
  EXPECT_GE(truckSeen, 2) << "the truck is in view";

  // The floor: dust where the mask is untouched, the bare floor where the vacuum passed. A few
  // probes may sit on an edge the cameras' rasterisers round differently.
  int dusty = 0, bare = 0, wrongDust = 0, wrongBare = 0;
  std::string wrong;
  for (const Probe& p : v.grid) {
    if (!p.visible) continue;
    const bool untouched = Untouched(v, p.world), swept = !untouched && Swept(v, p.world);
    if (!untouched && !swept) continue;
    const bool ok = untouched ? Mostly(png, p.screen, DustColour)
                              : Mostly(png, p.screen, [&](const Color32& c) { return FloorColour(c, p.lit); });
    (untouched ? dusty : bare) += 1;
    if (ok) continue;
    (untouched ? wrongDust : wrongBare) += 1;
    if (wrongDust + wrongBare <= 8)
      wrong += fmt::format("\n  {} at {},{} -> {},{}: {}", untouched ? "dust" : "swept floor", p.world.x, p.world.z,
                           p.screen.x, p.screen.y, Show(png.At(p.screen.x, p.screen.y)));
  }
  EXPECT_GE(dusty, 100);
  EXPECT_GE(bare, 20) << "swept spots in view";
  EXPECT_LE(wrongDust * 50, dusty) << wrong;
  EXPECT_LE(wrongBare * 50, bare) << wrong;
}

TEST(NozzleWithoutWindow, ADisplayThatCannotBeOpenedMeansHeadlessAndTheRunnerSaysSo) {
  const std::string display = ":987";
  struct stat st {};
  if (::stat("/tmp/.X11-unix/X987", &st) == 0) GTEST_SKIP() << "display :987 exists here";
  nztest::TempDir dir;
  RunResult r = RunNozzle(display, {"--frames", "30"}, dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_TRUE(r.summary.is_object()) << r.out;
  EXPECT_EQ(r.summary["frames"], 30);
  EXPECT_NE(r.err.find("running headless"), std::string::npos) << r.err;
  // A screenshot cannot come from a headless run: the runner says so and fails.
  RunResult shot = RunNozzle(display, {"--frames", "30", "--screenshot", dir.path() + "/shot.png"}, dir);
  EXPECT_EQ(shot.exitCode, 1) << shot.err;
  EXPECT_NE(shot.err.find("no window could be opened for the screenshot"), std::string::npos) << shot.err;
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/shot.png"));
}

}  // namespace
