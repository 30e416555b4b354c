// The interface templates against the rules the code relies on: one template per window name
// holding the window class of that name, bindings that reach their handlers, sprites and texts
// that resolve in both languages, the fields the windows read, and the sorting rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/SettingReader.h"
#include "content/templates/UIBuild.h"
#include "engine/anim/Animation.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteLibrary.h"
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

TEST_F(Templates, WindowsCarryTheFieldsTheirCodeReads) {
  auto* play = manager().OpenWindow<UIGamePlay>(EUIName::GamePlay);
  ASSERT_NE(play, nullptr);
  EXPECT_TRUE(play->RootTop && play->Label_Level && play->Label_Bag && play->Label_SellBuff && play->Fill_Level &&
              play->Fill_Bag && play->BagInfinity && play->SellBuffRoot && play->GuideRoot && play->RootRectTrans &&
              play->JoystickRoot && play->JoystickPoint && play->Btn_Debug && play->Props && play->FullAnime &&
              play->LevelUnlockAnime);
  ASSERT_EQ(play->Stars.size(), 3u);
  ASSERT_EQ(play->StarAward.size(), 3u);
  ASSERT_EQ(play->StarEffect.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(play->Stars[i] && play->StarAward[i] && play->StarEffect[i]);
  EXPECT_EQ(play->Fill_Bag->type(), Image::Type::Filled);
  // Nothing of the screen stands between the thumb and the joystick but its buttons.
  for (Image* image : play->RootRectTrans->GetComponentsInChildren<Image>(true)) EXPECT_FALSE(image->raycastTarget());
  EXPECT_TRUE(play->LevelUnlockAnime->HasClip("LevelUnlock"));
  EXPECT_TRUE(play->FullAnime->HasClip("BagFull"));

  auto* gdpr = manager().OpenWindow<UIGDPR>(EUIName::GDPR);
  ASSERT_EQ(gdpr->Root_Page.size(), 4u);
  ASSERT_EQ(gdpr->Btn_Switch_Analytics.size(), 2u);
  ASSERT_EQ(gdpr->Btn_Switch_Ads.size(), 2u);
  EXPECT_TRUE(gdpr->Background && gdpr->Toggle_Analytics && gdpr->Toggle_Ads);
  EXPECT_FALSE(gdpr->URL_google.empty());
  EXPECT_FALSE(gdpr->URL_ios.empty());

  PlayerInfoItem* bar = UIManager::CreatPlayerInfoItem(play->RootTop.get());
  for (const Ref<PlayerInfoCurrency>& c : {bar->Cur_Coin, bar->Cur_Diamond, bar->Cur_VideoTicket}) {
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->Obj_Anime && c->Root_CoinAnime && c->m_Button && c->Label_Num && c->Im_Icon && c->Im_Add);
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
