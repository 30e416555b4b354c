/*
 * Offers one item at a time and grants it through the stored OnGetProps action. OpenWin hands the
 * offer to an open panel or a new one, and Open fills in texts, price, buttons and tracking
 * values. The free, diamond and safe buttons go through GetProps, while a rewarded video grants
 * from copies taken at the press. Close just clears b_IsOpen; Update then slides and fades the
 * panel and closes the window for real once it is nearly transparent.
 */
#include "ui/UIProps.h"

#include "engine/core/Mathf.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "field/GameManager.h"
#include "services/Common.h"
#include "services/QuillfenHelper.h"
#include "state/GameData.h"
#include "state/LevelConfig.h"
#include "state/TUtility.h"
#include "ui/UIManager.h"

NZ_DEFINE_COMPONENT(UIProps) {
  t.Field("RootRect", &UIProps::RootRect)
      .Field("Im_Icon", &UIProps::Im_Icon)
      .Field("Btn_Diamond", &UIProps::Btn_Diamond)
      .Field("Btn_Video", &UIProps::Btn_Video)
      .Field("Btn_Open", &UIProps::Btn_Open)
      .Field("Btn_FreeUse", &UIProps::Btn_FreeUse)
      .Field("Label_Title", &UIProps::Label_Title)
      .Field("Label_Info", &UIProps::Label_Info)
      .Field("Label_Diamond", &UIProps::Label_Diamond)
      .Field("AnimeSpeed", &UIProps::AnimeSpeed)
      .Field("b_IsOpen", &UIProps::b_IsOpen)
      .Field("closePos", &UIProps::closePos)
      .Method("Close", &UIProps::Close)
      .Method("ButtonEvent_Close", &UIProps::ButtonEvent_Close)
      .Method("ButtonEvent_Diamond", &UIProps::ButtonEvent_Diamond)
      .Method("ButtonEvent_Video", &UIProps::ButtonEvent_Video)
      .Method("ButtonEvent_Open", &UIProps::ButtonEvent_Open)
      .Method("ButtonEvent_FreeUse", &UIProps::ButtonEvent_FreeUse);
}

namespace {
constexpr const char* kSafe = "Props_Safe";

std::string Text(const engine::AssetRef<UI::Localization::LocalizatoinConfig>& ref) {
  UI::Localization::LocalizatoinConfig* c = ref.get();
  return c ? c->GetTranslation() : std::string();
}

void Show(const engine::Ref<engine::Button>& b, bool on) {
  if (b) b->gameObject().SetActive(on);
}
}  // namespace

void UIProps::OpenWin(PropsConfig* c, Action onGetProps) {
  UIManager* ui = UIManager::Instance();
  if (!ui || !c) return;
  // An open panel is refilled instead of stacking a second one on top of it.
  if (UIProps* listed = ui->GetOpenWindow<UIProps>(EUIName::Props)) {
    listed->Open(c, std::move(onGetProps));
    return;
  }
  ui->OpenWindow<UIProps>(EUIName::Props, [c, grant = std::move(onGetProps)](UIProps* w) { w->Open(c, grant); });
}

void UIProps::CloseWin(PropsConfig* c) {
  UIManager* ui = UIManager::Instance();
  UIProps* listed = ui ? ui->GetOpenWindow<UIProps>(EUIName::Props) : nullptr;
  // The config has to match, so leaving one pickup does not close a panel that has since moved on
  // to another.
  if (listed && c && listed->config.get() == c) listed->Close();
  if (c && c->Key() != kSafe) {
    const int pop = listed ? listed->QFPopType : 0;
    QuillfenHelper::Track("itemPopup", {3, pop});
  }
}

void UIProps::Open(PropsConfig* c, Action onGetProps) {
  config = c;
  LevelConfig* level = GameManager::CurrentLevel();
  // The price belongs to the level rather than the item; without a current level it is 0.
  costDiamond = level ? level->PropsDiamond : 0;
  OnGetProps = std::move(onGetProps);
  const std::string key = Key();
  if (Im_Icon) {
    Im_Icon->SetSprite(engine::Resources::Load<engine::Sprite>("Texture/Props/" + key));
    Im_Icon->SetNativeSize();
  }
  if (Label_Title) Label_Title->SetText(c ? Text(c->Title) : std::string());
  if (Label_Info) Label_Info->SetText(c ? Text(c->Info) : std::string());
  if (Label_Diamond) Label_Diamond->SetText(std::to_string(costDiamond));
  // A safe has no price or video here: it gets the open button and its own event, and skips the
  // tracking values set below.
  if (key == kSafe) {
    Show(Btn_Diamond, false);
    Show(Btn_Video, false);
    Show(Btn_Open, true);
    QuillfenHelper::Track("safePopup", {0});
    return;
  }
  // The first use of each item is free. While "Props_Sale_Use" is 0, for example, that offer shows
  // the free button alone; afterwards the diamond and video buttons take its place.
  const bool used = engine::Prefs::GetInt(key + "_Use", 0) != 0;
  Show(Btn_Diamond, used);
  Show(Btn_Video, used);
  Show(Btn_Open, false);
  Show(Btn_FreeUse, !used);
  if (key == "Props_BlackHole") {
    MYUseDiamondType = 2;
    QFPopType = 8;
    QFRVType = AdsManager::ERewardVideoType::ScenePropsBlackHole;
  } else if (key == "Props_Sale") {
    MYUseDiamondType = 10;
    QFPopType = 9;
    QFRVType = AdsManager::ERewardVideoType::ScenePropsSale;
  }
  QuillfenHelper::Track("itemPopup", {0, QFPopType});
}

void UIProps::GetProps(int getSource) {
  if (OnGetProps) {
    // Called through a local copy, so the function stays alive even if the grant opens another
    // offer and replaces OnGetProps.
    Action grant = OnGetProps;
    grant();
  }
  Close();
  if (Key() == kSafe)
    QuillfenHelper::Track("safePopup", {1});
  else
    QuillfenHelper::Track("itemPopup", {2, QFPopType, getSource});
}

// Starts the exit and may be called repeatedly; config and key remain readable while the panel
// fades.
void UIProps::Close() { b_IsOpen = false; }

void UIProps::Update() {
  // Each frame covers the fraction f of the remaining distance, so the motion slows towards its
  // end. With f at 0.1, alpha runs 1, 0.9, 0.81 and so on without reaching 0, which is why closing
  // waits for less than 0.01, here after 44 frames.
  const float f = engine::Time::deltaTime() * AnimeSpeed;
  if (RootRect)
    RootRect->SetAnchoredPosition(
        engine::Vector2::Lerp(RootRect->anchoredPosition(), b_IsOpen ? engine::Vector2(0.0f, 0.0f) : closePos, f));
  engine::CanvasGroup* group = m_CanvasGroup.get();
  // Without a canvas group alpha stays 0, and a closed panel goes at the next Update without a
  // fade.
  float alpha = 0.0f;
  if (group) {
    alpha = engine::Mathf::Lerp(group->alpha(), b_IsOpen ? 1.0f : 0.0f, f);
    group->SetAlpha(alpha);
  }
  if (!b_IsOpen && alpha < 0.01f) UIWindowBase::Close();
}

void UIProps::Feedback(const char* sound) {
  Common::PlaySoundEffect(sound);
  TUtility::Vibrate(1);
}

void UIProps::ButtonEvent_FreeUse() {
  // Read before the grant runs, so the flag is stored for the item that was offered.
  const std::string key = Key();
  GetProps(3);
  engine::Prefs::SetInt(key + "_Use", 1);
  engine::Prefs::Save();
  Feedback("Common:button");
}

void UIProps::ButtonEvent_Diamond() {
  if (GameData::GetDiamond() < costDiamond) return;
  // Copied because the grant inside GetProps may open another offer and change costDiamond before
  // the event is sent.
  const int cost = costDiamond;
  engine::Prefs::Batch purchase;  // the price and what it buys are saved together
  GameData::SetDiamond(-cost);
  GetProps(2);
  QuillfenHelper::Track("useDiamond", {cost, MYUseDiamondType, GameData::GetDiamond()});
  Feedback("Common:button");
}

void UIProps::ButtonEvent_Video() {
  QuillfenHelper::Track("itemPopup", {1, QFPopType});
  // The item offered at the press is granted, even if the panel faded out or moved on to another
  // pickup while the video played.
  auto grant = [give = OnGetProps, pop = QFPopType](bool byTicket) {
    if (give) give();
    QuillfenHelper::Track("itemPopup", {2, pop, byTicket ? 4 : 1});
  };
  auto show = [offered = config](UIProps& w, bool) {
    if (w.config == offered) w.Close();
  };
  // GetProps is not used on this path: grant gives the item and sends the event with source 4 for
  // a ticket or 1 otherwise, and show closes the panel if it still holds the same offer.
  AdsManager::ShowRewardedVideo(QFRVType, nullptr, AdsManager::Reward(grant, engine::Ref<UIProps>(this), show));
  Feedback("Common:button");
}

void UIProps::ButtonEvent_Open() {
  GetProps(0);
  Feedback("Common:button");
}

void UIProps::ButtonEvent_Close() {
  Close();
  // Key() still names the closed offer, as Close leaves config in place.
  if (Key() == kSafe)
    QuillfenHelper::Track("safePopup", {6});
  else
    QuillfenHelper::Track("itemPopup", {3, QFPopType});
  Feedback("Common:close");
}
