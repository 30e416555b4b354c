// The interface templates against the rules the code relies on: one template per window name
// holding the window class of that name, bindings that reach their handlers, sprites and texts
// that resolve in both languages, the fields the windows read, and the sorting rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/SettingReader.h"
#include "content/templates/UIBuild.h"
#include "engine/anim/Animation.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SvgImage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "field/GamePlayProps.h"
#include "state/LocalizationSetting.h"
#include "ui/CoinAnimation.h"
#include "ui/PlayerInfoCurrency.h"
#include "ui/PlayerInfoItem.h"
#include "ui/UIGDPR.h"
#include "ui/UIGamePlay.h"
#include "ui/UpgradeItem.h"
#include "ui/UiFixture.h"

using namespace engine;
using nztest::UiFixture;
using UI::Localization::LocalizatoinConfig;

namespace {

// Every window the code of this build opens.
const EUIName kWindowNames[] = {
    EUIName::Preloading, EUIName::MessageBox, EUIName::FloatingTips, EUIName::LaunchLoading, EUIName::Certification,
    EUIName::ContactUs,  EUIName::MainMenu,   EUIName::GamePlay,     EUIName::GameOver,      EUIName::Setting,
    EUIName::Shop,       EUIName::DailyReward, EUIName::DiamondDouble, EUIName::GDPR,        EUIName::GDPRTips,
    EUIName::NetWarning, EUIName::Test,       EUIName::Upgrade,     EUIName::Level,         EUIName::Pet,
    EUIName::Generator,  EUIName::Skin,
};
const char* const kUnits[] = {"UI/UIRoot", "UI/Unit/PlayerInfo", "UI/Unit/MoneyAdd", "UI/Unit/VideoTicketAnimation",
                              "UI/Unit/GuideHand", "UI/Unit/SkinStar"};

class Templates : public UiFixture {
 protected:
  static SceneObject* Template(EUIName name) { return Resources::LoadTemplate("UI/" + ToString(name)); }
};

}  // namespace

TEST_F(Templates, OneTemplatePerWindowNameHoldingItsClass) {
  for (const char* unit : kUnits) EXPECT_TRUE(Resources::HasTemplate(unit)) << unit;
  for (EUIName name : kWindowNames) {
    SCOPED_TRACE(ToString(name));
    SceneObject* t = Template(name);
    ASSERT_NE(t, nullptr);
    auto* window = t->GetComponent<UIWindowBase>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetType().Name(), "UI" + ToString(name));
    EXPECT_EQ(window->m_Canvas.get(), t->GetComponent<Canvas>());
    EXPECT_EQ(window->m_CanvasGroup.get(), t->GetComponent<CanvasGroup>());
    if (!window->m_CloseClipName.empty()) {
      auto* animation = t->GetComponent<Animation>();
      ASSERT_NE(animation, nullptr);
      EXPECT_TRUE(animation->HasClip(window->m_CloseClipName));
    }
    // Every binding reaches a handler of its target.
    for (Button* b : t->GetComponentsInChildren<Button>(true))
      for (const PersistentCall& call : b->onClick().persistentCalls) {
        Component* target = call.ResolveTarget();
        ASSERT_NE(target, nullptr) << b->name() << " -> " << call.methodName;
        EXPECT_NE(target->GetType().FindMethod(call.methodName), nullptr) << b->name() << " -> " << call.methodName;
      }
    for (Toggle* tg : t->GetComponentsInChildren<Toggle>(true))
      for (const PersistentCall& call : tg->onValueChanged().persistentCalls) {
        Component* target = call.ResolveTarget();
        ASSERT_NE(target, nullptr) << tg->name();
        EXPECT_NE(target->GetType().FindMethod(call.methodName), nullptr) << call.methodName;
      }
  }
}

TEST_F(Templates, SpritesAndTextsResolveInBothLanguages) {
  for (EUIName name : kWindowNames) Template(name);
  for (const char* unit : kUnits) Resources::LoadTemplate(unit);
  ASSERT_FALSE(uibuild::UsedSprites().empty());
  for (const std::string& path : uibuild::UsedSprites()) EXPECT_NE(SpriteLibrary::Load(path), nullptr) << path;
  std::vector<std::string> keys(uibuild::UsedTextKeys().begin(), uibuild::UsedTextKeys().end());
  // The keys the windows' code asks for.
  for (const char* key : {"2001", "1016", "1030", "1032", "2028", "2029", "2059", "3100", "3101"}) keys.push_back(key);
  for (int kind = 1; kind <= 8; ++kind)
    for (int base : {3000, 3200, 4000}) keys.push_back(std::to_string(base + kind));
  for (const char* key : {"2024", "2025"}) keys.push_back(key);
  LocalizationSetting* loc = LocalizationSetting::Instance();
  for (const std::string& key : keys) {
    auto it = loc->Dic_Config.find(key);
    ASSERT_NE(it, loc->Dic_Config.end()) << key;
    LocalizatoinConfig* c = it->second.get();
    EXPECT_FALSE(c->English.empty()) << key;
    EXPECT_FALSE(c->Chinese.empty()) << key;
  }
  EXPECT_NE(LocalizationSetting::GetString("2001").find("{0}"), std::string::npos);

  // A Chinese session builds its templates with the Chinese texts and face.
  BRISEL::SettingReader::Asset()->Language = SystemLanguage::Chinese;
  Restart();
  BRISEL::SettingReader::Asset()->Language = SystemLanguage::Chinese;
  LocalizationSetting::Instance()->InitFont();
  auto* title = Template(EUIName::GDPR)->transform().Find("Panel/Page0/Title")->gameObject().GetComponent<Text>();
  EXPECT_EQ(title->text(), "你的隐私");
  EXPECT_EQ(title->font(), LocalizationSetting::Instance()->ChineseFont);
  BRISEL::SettingReader::Asset()->Language = SystemLanguage::English;
}

// Backgrounds (buttons, panels, bars, frames) are tinted generated shapes; everything else is an icon.
bool IsBackground(const std::string& path) {
  const std::string name = path.substr(path.find_last_of('/') + 1);
  for (const char* prefix : {"Panel_", "Bar_", "Cell_", "Frame_", "Switch_", "Input_", "Reel_"})
    if (name.rfind(prefix, 0) == 0) return true;
  for (const char* button : {"Btn_Green", "Btn_Yellow", "Btn_Tab", "Btn_Video", "Btn_Max"})
    if (name == button) return true;
  if (name.size() > 3 && name.compare(name.size() - 3, 3, "_BG") == 0) return true;
  return path.rfind("Generated/", 0) == 0;
}

TEST_F(Templates, EveryIconTheWindowsNameIsAnSvgThatParses) {
  for (EUIName name : kWindowNames) Template(name);
  for (const char* unit : kUnits) Resources::LoadTemplate(unit);
  // Pictures the windows' code picks at run time.
  std::vector<std::string> paths(uibuild::UsedSprites().begin(), uibuild::UsedSprites().end());
  for (const char* path : {"Texture/Award/Coin", "Texture/Award/Diamond", "Texture/PetIcon/Pet2", "Texture/Pet/Pet1",
                           "Texture/Props/Props_BlackHole", "Texture/Props/Props_Power", "Texture/LevelHouse/house1",
                           "Texture/UI/Icon_StarEmpty", "Texture/UI/Icon_VideoTicket"})
    paths.push_back(path);
  for (int kind = 1; kind <= 8; ++kind)
    paths.push_back("Texture/Upgrade/Icon_" + UpgradeItem::KindName(static_cast<UpgradeItem::EUpgrade>(kind)));
  int icons = 0;
  for (const std::string& path : paths) {
    if (IsBackground(path)) continue;
    Sprite* sprite = SpriteLibrary::Load(path);
    ASSERT_NE(sprite, nullptr) << path;
    EXPECT_FALSE(sprite->isPlaceholder()) << path << " has no icon";
    if (sprite->vectorSource().empty()) continue;
    EXPECT_TRUE(SvgImage::Parses(sprite->vectorSource())) << sprite->vectorSource();
    ++icons;
  }
  EXPECT_GE(icons, 30);
}

TEST_F(Templates, IconsDrawTheirArtUprightAtTheSizeAsked) {
  // The plus: a green disc with a white cross, transparent outside the disc.
  auto plus = SvgImage::Rasterize(SpriteLibrary::Load("Texture/UI/Icon_Add")->vectorSource(), 64, 64);
  ASSERT_EQ(plus.size(), 64u * 64u * 4u);
  auto at = [](const std::vector<std::uint8_t>& px, int w, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
    return Color32(px[i], px[i + 1], px[i + 2], px[i + 3]);
  };
  const Color32 centre = at(plus, 64, 32, 32), disc = at(plus, 64, 14, 14), corner = at(plus, 64, 1, 1);
  EXPECT_TRUE(centre.r > 240);
  EXPECT_TRUE(centre.g > 240);
  EXPECT_TRUE(centre.b > 240);
  EXPECT_TRUE(centre.a == 255);
  EXPECT_TRUE(disc.g > disc.r + 60);
  EXPECT_TRUE(disc.g > disc.b + 60);
  EXPECT_TRUE(disc.a == 255);
  EXPECT_EQ(corner.a, 0);
  // The star's single point is at the top; row 0 is the bottom row, between its two feet.
  auto star = SvgImage::Rasterize(SpriteLibrary::Load("Texture/UI/Icon_Star")->vectorSource(), 32, 32);
  ASSERT_EQ(star.size(), 32u * 32u * 4u);
  EXPECT_GT(at(star, 32, 16, 27).a, 200);
  EXPECT_LT(at(star, 32, 16, 2).a, 40);
  EXPECT_TRUE(SvgImage::Rasterize("/nonexistent/icon.svg", 16, 16).empty());
  EXPECT_FALSE(SvgImage::Parses("/nonexistent/icon.svg"));
}

double Luminance(const Color& c) {
  auto lin = [](float v) { return v <= 0.03928f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

// The face a label is drawn on: the last image drawn before it (hierarchy order) that is shown
// with it and covers its middle. A see-through button (a link) shows the panel under it; a label
// over a window's full-screen background sits on that background.
Image* FaceUnder(SceneObject& window, const Text& text) {
  std::vector<SceneObject*> order;
  std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
    order.push_back(&o);
    for (Transform* child : o.transform().children()) walk(child->gameObject());
  };
  walk(window);
  auto middle = [](const engine::RectTransform& rt) {
    std::array<engine::Vector3, 4> c;
    rt.GetWorldCorners(c);
    return (c[0] + c[2]) * 0.5f;
  };
  auto covers = [](const engine::RectTransform& rt, const engine::Vector3& p) {
    std::array<engine::Vector3, 4> c;
    rt.GetWorldCorners(c);
    return p.x >= c[0].x - 0.5f && p.x <= c[2].x + 0.5f && p.y >= c[0].y - 0.5f && p.y <= c[2].y + 0.5f;
  };
  // Shown together: everything from the image up to the first ancestor it shares with the label is on.
  auto shownWith = [&](SceneObject& image) {
    for (Transform* t = &image.transform(); t; t = t->parent()) {
      if (text.transform().IsChildOf(t)) return true;
      if (!t->gameObject().activeSelf()) return false;
    }
    return false;
  };
  const auto* textRect = text.gameObject().GetComponent<engine::RectTransform>();
  if (!textRect) return nullptr;
  const engine::Vector3 at = middle(*textRect);
  Image* face = nullptr;
  for (SceneObject* o : order) {
    if (o == &text.gameObject()) break;
    Image* image = o->GetComponent<Image>();
    const auto* rt = o->GetComponent<engine::RectTransform>();
    if (!image || !rt || !image->enabled() || image->color().a < 0.02f) continue;
    if (shownWith(*o) && covers(*rt, at)) face = image;
  }
  return face;
}

// Where a point `at` units along a face `size` units long falls in its art (`art` pixels long),
// as the face is drawn: stretched, or sliced with borders `lo` and `hi` (shrunk together by `fit`
// when they do not fit).
float ArtAt(float at, float size, float art, bool sliced, float lo, float hi, float fit) {
  if (!sliced) return at / size * art;
  const float l = lo * fit, h = hi * fit;
  if (at < l) return at / fit;
  if (at > size - h) return art - (size - at) / fit;
  const float middle = size - l - h;
  return middle > 0 ? lo + (at - l) / middle * (art - lo - hi) : lo;
}

// The colour a face shows under a label: its one colour, or, for drawn art, the mean of the
// pixels under the label's box, sliced as the face is drawn.
std::optional<Color> DrawnUnder(const Image& face, const Text& text) {
  const Sprite& sprite = *face.sprite();
  if (sprite.vectorSource().empty()) return sprite.baseColor();
  std::array<Vector3, 4> f, t;
  face.rectTransform()->GetWorldCorners(f);
  text.gameObject().GetComponent<RectTransform>()->GetWorldCorners(t);
  const engine::Rect size = face.rectTransform()->rect();
  const float fw = f[2].x - f[0].x, fh = f[2].y - f[0].y;
  const bool collapsed = fw <= 0 || fh <= 0 || size.width <= 0 || size.height <= 0;
  const float art = sprite.rect().width;
  const engine::Vector4 b = sprite.border();
  const bool sliced = face.type() == Image::Type::Sliced && (b.x > 0 || b.y > 0 || b.z > 0 || b.w > 0);
  float fit = 1.0f;
  if (sliced && !collapsed) {
    if (b.x + b.z > size.width) fit = std::min(fit, size.width / (b.x + b.z));
    if (b.y + b.w > size.height) fit = std::min(fit, size.height / (b.y + b.w));
  }
  const int w = static_cast<int>(art), h = static_cast<int>(sprite.rect().height);
  const std::vector<std::uint8_t> px = SvgImage::Rasterize(sprite.vectorSource(), w, h);
  if (px.empty()) return std::nullopt;
  // The label's box in the art's pixels (row 0 at the bottom, as the art comes); a face
  // collapsed to nothing until it pops up (a banner) is measured whole.
  auto col = [&](float x) {
    if (collapsed) return std::clamp(static_cast<int>(x), 0, w - 1);
    const float at = std::clamp((x - f[0].x) / fw, 0.0f, 1.0f) * size.width;
    return std::clamp(static_cast<int>(ArtAt(at, size.width, art, sliced, b.x, b.z, fit)), 0, w - 1);
  };
  auto row = [&](float y) {
    if (collapsed) return std::clamp(static_cast<int>(y), 0, h - 1);
    const float at = std::clamp((y - f[0].y) / fh, 0.0f, 1.0f) * size.height;
    return std::clamp(static_cast<int>(ArtAt(at, size.height, static_cast<float>(h), sliced, b.y, b.w, fit)), 0, h - 1);
  };
  const int x0 = collapsed ? 0 : col(t[0].x), x1 = collapsed ? w - 1 : col(t[2].x);
  const int y0 = collapsed ? 0 : row(t[0].y), y1 = collapsed ? h - 1 : row(t[2].y);
  double sum[3] = {0, 0, 0};
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x, ++n)
      for (int c = 0; c < 3; ++c) sum[c] += px[(static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)) * 4 + c] / 255.0;
  if (n == 0) return std::nullopt;
  return Color(static_cast<float>(sum[0] / n), static_cast<float>(sum[1] / n), static_cast<float>(sum[2] / n), 1.0f);
}

TEST_F(Templates, LabelsStandOutFromTheFaceTheySitOn) {
  int checked = 0, onPanels = 0;
  for (EUIName name : kWindowNames) {
    SceneObject* window = Template(name);
    // Laid out on a portrait screen, as a player sees it: full-screen backgrounds fill it.
    if (auto* screen = window->GetComponent<engine::RectTransform>(); screen && screen->rect().width < 1.0f)
      screen->SetSizeDelta(engine::Vector2(720, 1280));
    for (Text* text : window->GetComponentsInChildren<Text>(true)) {
      Image* face = FaceUnder(*window, *text);
      // Plain pictures and dimmed backdrops have no colour of their own to measure against.
      if (!face || !face->sprite() || face->sprite()->shape() == SpriteShape::Image || face->color().a < 0.9f)
        continue;
      if (&face->transform() != text->transform().parent()) ++onPanels;
      const Color tint = face->color(), ink = text->color();
      const std::optional<Color> base = DrawnUnder(*face, *text);
      ASSERT_TRUE(base) << ToString(name) << ": " << text->gameObject().name();
      const Color under(base->r * tint.r, base->g * tint.g, base->b * tint.b, 1.0f);
      // The label's colour over the face, as it is drawn.
      const Color shown(ink.r * ink.a + under.r * (1 - ink.a), ink.g * ink.a + under.g * (1 - ink.a),
                        ink.b * ink.a + under.b * (1 - ink.a), 1.0f);
      const double a = Luminance(shown), b = Luminance(under);
      const double contrast = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
      EXPECT_GE(contrast, 4.5) << ToString(name) << ": " << text->gameObject().name() << " on "
                               << face->sprite()->name();
      ++checked;
    }
  }
  EXPECT_GT(checked, 20);
  EXPECT_GT(onPanels, 10);
}

TEST_F(Templates, WindowsCarryTheFieldsTheirCodeReads) {
  auto* play = manager().OpenWindow<UIGamePlay>(EUIName::GamePlay);
  ASSERT_NE(play, nullptr);
  EXPECT_TRUE(play->RootTop);
  EXPECT_TRUE(play->Label_Level);
  EXPECT_TRUE(play->Label_Bag);
  EXPECT_TRUE(play->Label_SellBuff);
  EXPECT_TRUE(play->Fill_Level);
  EXPECT_TRUE(play->Fill_Bag);
  EXPECT_TRUE(play->BagInfinity);
  EXPECT_TRUE(play->SellBuffRoot);
  EXPECT_TRUE(play->GuideRoot);
  EXPECT_TRUE(play->RootRectTrans);
  EXPECT_TRUE(play->JoystickRoot);
  EXPECT_TRUE(play->JoystickPoint);
  EXPECT_TRUE(play->Btn_Debug);
  EXPECT_TRUE(play->Props);
  EXPECT_TRUE(play->FullAnime);
  EXPECT_TRUE(play->LevelUnlockAnime);
  ASSERT_EQ(play->Stars.size(), 3u);
  ASSERT_EQ(play->StarAward.size(), 3u);
  ASSERT_EQ(play->StarEffect.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(play->Stars[i]) << i;
    EXPECT_TRUE(play->StarAward[i]) << i;
    EXPECT_TRUE(play->StarEffect[i]) << i;
  }
  EXPECT_EQ(play->Fill_Bag->type(), Image::Type::Filled);
  // Nothing of the screen stands between the thumb and the joystick but its buttons.
  for (Image* image : play->RootRectTrans->GetComponentsInChildren<Image>(true)) EXPECT_FALSE(image->raycastTarget());
  EXPECT_TRUE(play->LevelUnlockAnime->HasClip("LevelUnlock"));
  EXPECT_TRUE(play->FullAnime->HasClip("BagFull"));

  auto* gdpr = manager().OpenWindow<UIGDPR>(EUIName::GDPR);
  ASSERT_EQ(gdpr->Root_Page.size(), 4u);
  ASSERT_EQ(gdpr->Btn_Switch_Analytics.size(), 2u);
  ASSERT_EQ(gdpr->Btn_Switch_Ads.size(), 2u);
  EXPECT_TRUE(gdpr->Background);
  EXPECT_TRUE(gdpr->Toggle_Analytics);
  EXPECT_TRUE(gdpr->Toggle_Ads);
  EXPECT_FALSE(gdpr->URL_google.empty());
  EXPECT_FALSE(gdpr->URL_ios.empty());

  PlayerInfoItem* bar = UIManager::CreatPlayerInfoItem(play->RootTop.get());
  for (const Ref<PlayerInfoCurrency>& c : {bar->Cur_Coin, bar->Cur_Diamond, bar->Cur_VideoTicket}) {
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->Obj_Anime);
    EXPECT_TRUE(c->Root_CoinAnime);
    EXPECT_TRUE(c->m_Button);
    EXPECT_TRUE(c->Label_Num);
    EXPECT_TRUE(c->Im_Icon);
    EXPECT_TRUE(c->Im_Add);
    EXPECT_FALSE(c->Obj_Anime->gameObject().activeSelf());  // the flights' template
  }
}

TEST_F(Templates, SortingRules) {
  // The in-play screen goes with every level load.
  EXPECT_FALSE(Template(EUIName::GamePlay)->GetComponent<UIWindowBase>()->m_IsOnlySelfClose);
  // Windows that keep their template order stay above any stack of windows.
  const int highestStack = 50 + 10 * static_cast<int>(std::size(kWindowNames));
  int highestFixed = 0;
  for (EUIName name : kWindowNames) {
    auto* w = Template(name)->GetComponent<UIWindowBase>();
    if (!w->m_IsStaticDepth) continue;
    EXPECT_GT(w->Depth(), highestStack) << ToString(name);
    highestFixed = std::max(highestFixed, w->Depth());
  }
  EXPECT_GT(highestFixed, 0);
  // Labels that float outside the windows carry their own canvas above all of them.
  for (const char* unit : {"UI/Unit/MoneyAdd", "UI/Unit/VideoTicketAnimation"}) {
    auto* canvas = Resources::LoadTemplate(unit)->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr) << unit;
    EXPECT_TRUE(canvas->overrideSorting()) << unit;
    EXPECT_GT(canvas->sortingOrder(), highestFixed) << unit;
  }
}
