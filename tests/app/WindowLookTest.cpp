// The game's windows as the window renderer draws them, on phone, wide and square screens: every
// label must stand out from what is really drawn under it (panels, faces, icons and the 3D scene
// behind see-through windows) by at least 4.5 : 1, and of two page tabs the open page's is the
// brighter. A pet and a ride in use show beside and under the walking player. With
// NOZZLE_WINDOW_SHOTS set, each picture is also saved there, for looking at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "XvfbDisplay.h"
#include "app/Screenshot.h"
#include "app/autoplay/AutoplayDriver.h"
#include "content/Content.h"
#include "field/CarController.h"
#include "field/CarMachine.h"
#include "field/PetUnit.h"
#include "field/PlayerController.h"
#include "field/RoleUnit.h"
#include "field/VehicleUnit.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "state/GameData.h"
#include "state/GeneratorManager.h"
#include "state/LevelDataManager.h"
#include "state/PetManager.h"
#include "state/PlayerDataManager.h"
#include "state/PropsSetting.h"
#include "state/SkinManager.h"
#include "state/VehicleManager.h"
#include "support/EngineFixture.h"
#include "support/FirstLevelStart.h"
#include "support/GlRequirement.h"
#include "support/ScopedEnv.h"
#include "support/UiScreenBoxes.h"
#include "tests/state/ItemFixtures.h"
#include "ui/EUIName.h"
#include "ui/UIDiamondDouble.h"
#include "ui/UIGameOver.h"
#include "ui/UIManager.h"
#include "ui/UIProps.h"
#include "ui/UIWindowBase.h"

using namespace engine;

namespace {

struct ScreenShape {
  int width, height;
};

double Luminance(double r, double g, double b) {
  auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

struct Frame {
  std::vector<std::uint8_t> px;
  int w = 0, h = 0;
  // Luminance at a pixel counted from the bottom left (the picture's rows run from the bottom).
  double LuminanceAt(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
    return Luminance(px[i] / 255.0, px[i + 1] / 255.0, px[i + 2] / 255.0);
  }
};

class WindowLook : public nztest::EngineFixture, public ::testing::WithParamInterface<ScreenShape> {
 protected:
  static void SetUpTestSuite() {
    display_ = new nztest::XvfbDisplay();
    if (!display_->Start(1280, 1280)) why_ = display_->why();
  }
  static void TearDownTestSuite() {
    delete display_;
    display_ = nullptr;
  }

  void SetUp() override {
    StartEngine(1.0 / 60.0, /*withData=*/true);
    if (!why_.empty()) NOZZLE_SKIP_WITHOUT_GL() << "no OpenGL available: " << why_;
    env_ = std::make_unique<nztest::ScopedEnv>("DISPLAY", display_->name());
    SdlWindow::Options o;
    o.width = GetParam().width;
    o.height = GetParam().height;
    o.vsync = false;
    if (!window_.Open(o)) NOZZLE_SKIP_WITHOUT_GL() << "no OpenGL available: " << window_.error();
    auto device = GlRenderDevice::Create(&SdlWindow::GetProcAddress);
    if (!device) NOZZLE_SKIP_WITHOUT_GL() << "no OpenGL available: the context lacks what the renderer needs";
    RenderSystem::Get().SetDevice(std::move(device));
    Screen::SetSize(GetParam().width, GetParam().height);
    RegisterContent();
    nztest::StartAtFirstLevel([this] { Step(); });
  }

  void TearDown() override {
    // The renderer goes while its context exists.
    StopEngine();
    window_.Close();
    env_.reset();
  }

  UIManager& manager() { return *UIManager::Instance(); }
  GlRenderDevice& device() { return static_cast<GlRenderDevice&>(RenderSystem::Get().device()); }
  std::string Size() const { return fmt::format("{}x{}", GetParam().width, GetParam().height); }

  Frame Shot(const std::string& name) {
    Step();
    Frame f;
    EXPECT_TRUE(device().ReadScreen(f.px, f.w, f.h));
    if (const char* dir = std::getenv("NOZZLE_WINDOW_SHOTS"))
      nozzle::SaveScreenshot(device(), fmt::format("{}/{}-{}.png", dir, name, Size()));
    return f;
  }

  // Each label of `window` against the picture drawn with every label hidden: the share of the
  // pixels under its glyphs that it stands out from by 4.5 : 1 must be at least 90 %.
  void ExpectLabelsStandOut(UIWindowBase& window, const std::string& name) {
    Shot(name);
    UiSystem& ui = UiSystem::Get();
    ui.Layout();
    const std::vector<UiDrawItem> items = ui.CollectDrawItems();
    struct Label {
      std::string path;
      nztest::ScreenBox box;
      Color ink;
    };
    std::vector<Label> labels;
    std::vector<std::pair<Ref<Text>, Color>> hidden;
    const nztest::ScreenBox screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    for (const UiDrawItem& item : items) {
      auto* text = dynamic_cast<Text*>(item.source.get());
      if (!text || item.culled) continue;
      hidden.emplace_back(Ref<Text>(text), text->color());
      if (!nztest::IsUnder(item.object.get(), &window.gameObject()) || item.color.a < 0.5f ||
          nztest::IsBlank(text->plainText()))
        continue;
      const nztest::ScreenBox box = nztest::GlyphBox(item, *text).Clip(screen);
      if (box.empty()) continue;
      labels.push_back({nztest::PathBelow(item.object.get(), &window.gameObject()) + " \"" + text->plainText() + "\"",
                        box, item.color});
    }
    for (auto& [text, color] : hidden) text->SetColor(Color(color.r, color.g, color.b, 0.0f));
    const Frame bare = Shot(name + "-bare");
    for (auto& [text, color] : hidden)
      if (text) text->SetColor(color);
    int checked = 0;
    for (const Label& l : labels) {
      const int x0 = std::max(0, static_cast<int>(l.box.x0)), x1 = std::min(bare.w, static_cast<int>(l.box.x1));
      const int y0 = std::max(0, static_cast<int>(l.box.y0)), y1 = std::min(bare.h, static_cast<int>(l.box.y1));
      int n = 0, clear = 0;
      double worst = 1e9;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          const double under = bare.LuminanceAt(x, y);
          const double a = l.ink.a;
          // The ink over that pixel, blended as drawn (luminance of the mix, close enough here).
          const double inkLum = Luminance(l.ink.r, l.ink.g, l.ink.b) * a + under * (1 - a);
          const double c = Contrast(inkLum, under);
          worst = std::min(worst, c);
          ++n;
          clear += c >= 4.5 ? 1 : 0;
        }
      if (n == 0) continue;
      ++checked;
      EXPECT_GE(clear, n * 9 / 10) << Size() << " " << name << ": " << l.path << " " << l.box.Show() << " stands out on "
                                   << clear * 100 / n << " % of its pixels (worst " << worst << " : 1)";
    }
    EXPECT_GT(checked, 0) << name;
    ExpectOpenTabStandsOut(window, name, items, bare);
  }

  // Of a window's two page tabs, the one of the page on show (not pressable) is the brighter.
  void ExpectOpenTabStandsOut(UIWindowBase& window, const std::string& name, const std::vector<UiDrawItem>& items,
                              const Frame& bare) {
    double open = -1, other = -1;
    for (const UiDrawItem& item : items) {
      if (!item.object || !nztest::IsUnder(item.object.get(), &window.gameObject())) continue;
      const std::string& n = item.object->name();
      auto* button = item.object->GetComponent<Button>();
      if ((n != "Btn_Tab0" && n != "Btn_Tab1") || !button || !item.object->activeInHierarchy() ||
          item.source.get() != button->targetGraphic())
        continue;
      const nztest::ScreenBox box = nztest::BoxOnScreen(item);
      double sum = 0;
      int count = 0;
      for (int y = std::max(0, static_cast<int>(box.y0)); y < std::min(bare.h, static_cast<int>(box.y1)); ++y)
        for (int x = std::max(0, static_cast<int>(box.x0)); x < std::min(bare.w, static_cast<int>(box.x1)); ++x, ++count)
          sum += bare.LuminanceAt(x, y);
      if (count > 0) (button->IsInteractable() ? other : open) = sum / count;
    }
    if (open < 0 && other < 0) return;  // a window without page tabs
    ASSERT_TRUE(open >= 0 && other >= 0) << name << ": one open tab and one other expected";
    EXPECT_GT(open, other * 1.15) << Size() << " " << name << ": the open page's tab does not stand out";
  }

  static inline nztest::XvfbDisplay* display_ = nullptr;
  static inline std::string why_;
  std::unique_ptr<nztest::ScopedEnv> env_;
  SdlWindow window_;
};

}  // namespace

TEST_P(WindowLook, LabelsStandOutFromWhatIsDrawnUnderThemAndTheOpenTabShows) {
  UIWindowBase* play = manager().FindOpenWindow(EUIName::GamePlay);
  ASSERT_NE(play, nullptr) << "the in-play screen never opened";
  Step(30);
  ExpectLabelsStandOut(*play, "play");
  // Each window as its opener shows it, with the frames its opening clip takes (the calendar
  // shows its days one by one, a booster offer slides in).
  struct Showing {
    EUIName name;
    std::string shot;
    std::function<void(UIWindowBase*)> open;
    int frames = 30;
  };
  std::vector<Showing> showings;
  for (EUIName name : {EUIName::Upgrade, EUIName::Level, EUIName::Pet, EUIName::Generator, EUIName::Skin,
                       EUIName::Shop, EUIName::Setting, EUIName::GDPR, EUIName::GDPRTips, EUIName::LaunchLoading,
                       EUIName::MainMenu})
    showings.push_back({name, ToString(name), nullptr});
  showings.push_back({EUIName::DailyReward, "DailyReward", nullptr, 60});
  showings.push_back({EUIName::GameOver, "GameOver-won", [](UIWindowBase* w) { static_cast<UIGameOver*>(w)->Open(true, false); }});
  showings.push_back({EUIName::Props, "Props_Power", [](UIWindowBase* w) {
                        static_cast<UIProps*>(w)->Open(PropsSetting::Instance()->GetPropsData("Props_Power"), nullptr);
                      }, 150});
  showings.push_back({EUIName::DiamondDouble, "DiamondDouble", [](UIWindowBase* w) {
                        static_cast<UIDiamondDouble*>(w)->Open(120, UIDiamondDouble::ESource::LevelStar);
                      }});
  for (const Showing& s : showings) {
    UIWindowBase* w = manager().OpenWindow<UIWindowBase>(s.name);
    ASSERT_NE(w, nullptr) << s.shot;
    Ref<UIWindowBase> window(w);
    if (s.open) s.open(w);
    Step(s.frames);
    if (window) {
      ExpectLabelsStandOut(*window, s.shot);
      manager().RemoveWindow(window.get());
      Destroy(&window->gameObject());
    }
    Time::SetTimeScale(1.0f);
    Step();
  }
}

using WindowLookInPlay = WindowLook;

// A pet in use follows the player and a ride in use carries it, both in the camera's view, while
// the autoplay walks the player about.
TEST_P(WindowLookInPlay, ThePetFollowsThePlayerAndTheRideCarriesIt) {
  ASSERT_NE(manager().FindOpenWindow(EUIName::GamePlay), nullptr);
  PetManager::Instance()->AddPet("Pet2");
  PetManager::Instance()->SetUse("Pet2");
  VehicleManager::Instance()->AddVehicle("Vehicle02");
  VehicleManager::Instance()->SetUse("Vehicle02");
  nozzle::AutoplayDriver::Install();
  auto* player = FindObjectOfType<PlayerController>();
  ASSERT_NE(player, nullptr);
  const Vector3 start = player->transform().position();
  Step(150);
  Shot("pet-ride");
  ASSERT_TRUE(player->m_Pet && player->m_Vehicle && player->m_Role);
  const Vector3 at = player->transform().position();
  EXPECT_GT((at - start).magnitude(), 1.0f) << "the player did not walk";
  const Vector3 pet = player->m_Pet->transform().position();
  EXPECT_LT((pet - at).magnitude(), player->m_Pet->maxDistance + 1.0f) << "the pet stayed behind";
  EXPECT_LT((player->m_Vehicle->transform().position() - at).magnitude(), 1.0f) << "the ride is not under the player";
  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  for (const Vector3& p : {pet, player->m_Vehicle->transform().position()}) {
    const Vector3 v = camera->WorldToViewportPoint(p);
    EXPECT_TRUE(v.z > 0 && v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1) << "out of view at " << v.x << "," << v.y;
  }
}

// Walking onto the pet, generator and character machines opens their windows with the camera on
// what they are about: the pet on its pad, the generator machine, the character trying clothes on.
// Each must show on the screen above the window's panel: hiding it changes that part of the picture.
TEST_P(WindowLookInPlay, EachStationShowsWhatItIsAboutAboveItsPanel) {
  ASSERT_NE(manager().FindOpenWindow(EUIName::GamePlay), nullptr);
  Step(30);
  // Far enough into the game that the pet and generator machines are open.
  GameData::SetLevelIndex(6);
  PetManager::SetIsGuide(true);
  GeneratorManager::SetIsGuide(true);
  auto* player = FindObjectOfType<PlayerController>();
  ASSERT_NE(player, nullptr);
  const Vector3 home = player->transform().position();
  auto place = [player](Vector3 at) {
    player->transform().SetPosition(at);
    if (player->m_Rigidbody) player->m_Rigidbody->SetPosition(at);
  };
  struct Station {
    CarMachine::EFunction machine;
    EUIName window;
    std::function<SceneObject*(CarMachine&)> subject;
  };
  const std::vector<Station> stations = {
      {CarMachine::Pet, EUIName::Pet, [player](CarMachine&) { return player->m_Pet ? &player->m_Pet->gameObject() : nullptr; }},
      {CarMachine::Generator, EUIName::Generator,
       [](CarMachine& m) { return m.transform().Find("Machine") ? &m.transform().Find("Machine")->gameObject() : nullptr; }},
      {CarMachine::Character, EUIName::Skin, [player](CarMachine&) { return player->m_Role ? &player->m_Role->gameObject() : nullptr; }},
  };
  for (const Station& s : stations) {
    const std::string name = ToString(s.window);
    CarMachine* m = CarController::Instance()->GetMachine(s.machine);
    ASSERT_NE(m, nullptr) << name;
    m->CheckUnlock();
    // Where a player walking in from the field stops: on the machine's trigger, short of its pad.
    Vector3 at = m->transform().position() + Vector3(0, 0, 0.9f);
    at.y = home.y;
    place(at);
    // The camera swings round to the machine at its own pace.
    Step(360);
    UIWindowBase* w = manager().FindOpenWindow(s.window);
    ASSERT_NE(w, nullptr) << name << " did not open";
    float panelTop = 0;
    UiSystem::Get().Layout();
    for (const UiDrawItem& item : UiSystem::Get().CollectDrawItems())
      if (item.object && item.object->name() == "Panel" && nztest::IsUnder(item.object.get(), &w->gameObject()))
        panelTop = std::max(panelTop, nztest::BoxOnScreen(item).y1);
    ASSERT_GT(panelTop, 0) << name;
    SceneObject* subject = s.subject(*m);
    ASSERT_NE(subject, nullptr) << name;
    const Frame seen = Shot("station-" + name);
    subject->SetActive(false);
    const Frame without = Shot("station-" + name + "-without");
    subject->SetActive(true);
    // Rows are counted from the bottom: above the panel means from its top edge up.
    int changed = 0, area = 0;
    for (int y = static_cast<int>(panelTop); y < seen.h; ++y)
      for (int x = 0; x < seen.w; ++x, ++area) {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(seen.w) + static_cast<std::size_t>(x)) * 4;
        int d = 0;
        for (int c = 0; c < 3; ++c) d += std::abs(int(seen.px[i + c]) - int(without.px[i + c]));
        changed += d > 40 ? 1 : 0;
      }
    EXPECT_GT(changed, area / 20) << name << ": what the window looks at takes " << changed * 100.0 / std::max(area, 1)
                                  << " % of the view above its panel";
    std::vector<Ref<UIWindowBase>> open(manager().List_Window.begin(), manager().List_Window.end());
    for (auto& o : open)
      if (o && o.get() != manager().FindOpenWindow(EUIName::GamePlay)) o->Close();
    place(home);
    Step(120);
  }
}

INSTANTIATE_TEST_SUITE_P(Phone, WindowLookInPlay, ::testing::Values(ScreenShape{720, 1280}),
                         [](const ::testing::TestParamInfo<ScreenShape>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

INSTANTIATE_TEST_SUITE_P(Screens, WindowLook,
                         ::testing::Values(ScreenShape{720, 1280}, ScreenShape{1280, 720}, ScreenShape{800, 800}),
                         [](const ::testing::TestParamInfo<ScreenShape>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });
