/*
 * Leads the player through the consent pages and saves the two choices on confirmation. Open stops
 * the game's time and loads the saved choices into _bAllowAnalytics and _bAllowAds; the toggle
 * handlers change only these working copies. ButtonEvent_Accept and ButtonEvent_Next take the
 * number of the page they were pressed on and lead to another page or to CloseTrue, which saves
 * the copies, initialises the consent state and lets time run again.
 */
#include "ui/UIGDPR.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "native/BZNative.h"
#include "services/QuillfenHelper.h"
#include "state/GameData.h"

NZ_DEFINE_COMPONENT(UIGDPR) {
  t.Field("Background", &UIGDPR::Background)
      .Field("Root_Page", &UIGDPR::Root_Page)
      .Field("Btn_Switch_Analytics", &UIGDPR::Btn_Switch_Analytics)
      .Field("Btn_Switch_Ads", &UIGDPR::Btn_Switch_Ads)
      .Field("Toggle_Analytics", &UIGDPR::Toggle_Analytics)
      .Field("Toggle_Ads", &UIGDPR::Toggle_Ads)
      .Field("URL_ios", &UIGDPR::URL_ios)
      .Field("URL_google", &UIGDPR::URL_google)
      .Method("OnToggle_Analytics", &UIGDPR::OnToggle_Analytics)
      .Method("OnToggle_Ads", &UIGDPR::OnToggle_Ads)
      .Method("ButtonEvent_Accept", &UIGDPR::ButtonEvent_Accept)
      .Method("ButtonEvent_Next", &UIGDPR::ButtonEvent_Next)
      .Method("ButtonEvent_URL", &UIGDPR::ButtonEvent_URL)
      .Method("CloseTrue", &UIGDPR::CloseTrue);
}

namespace {
void Show(const engine::Ref<engine::SceneObject>& obj, bool on) {
  if (engine::SceneObject* o = obj.get()) o->SetActive(on);
}
}  // namespace

void UIGDPR::Open(int page) {
  engine::Time::SetTimeScale(0.0f);
  m_StartPage = page;
  _bAllowAnalytics = GameData::GetGDPR_Analytics();
  _bAllowAds = GameData::GetGDPR_ADS();
  for (auto& o : URL_ios) Show(o, false);
  for (auto& o : URL_google) Show(o, true);
  Show(Background, true);
  ShowPage(m_StartPage);
}

void UIGDPR::ShowPage(int page) {
  // A page number outside the list hides every page.
  for (std::size_t i = 0; i < Root_Page.size(); ++i) Show(Root_Page[i], static_cast<int>(i) == page);
  if (page != 2) return;
  // The toggles are set silently and the handlers then called by hand, so the on and off looks are
  // refreshed even when a toggle's value did not change.
  if (Toggle_Analytics) Toggle_Analytics->SetIsOnWithoutNotify(_bAllowAnalytics);
  if (Toggle_Ads) Toggle_Ads->SetIsOnWithoutNotify(_bAllowAds);
  OnToggle_Analytics(Toggle_Analytics ? Toggle_Analytics->isOn() : _bAllowAnalytics);
  OnToggle_Ads(Toggle_Ads ? Toggle_Ads->isOn() : _bAllowAds);
}

void UIGDPR::OnToggle_Analytics(bool on) {
  if (Btn_Switch_Analytics.size() > 0) Show(Btn_Switch_Analytics[0], !on);
  if (Btn_Switch_Analytics.size() > 1) Show(Btn_Switch_Analytics[1], on);
  _bAllowAnalytics = on;
}

void UIGDPR::OnToggle_Ads(bool on) {
  if (Btn_Switch_Ads.size() > 0) Show(Btn_Switch_Ads[0], !on);
  if (Btn_Switch_Ads.size() > 1) Show(Btn_Switch_Ads[1], on);
  _bAllowAds = on;
}

void UIGDPR::ButtonEvent_Accept(int page) {
  switch (page) {
    case 0:
    case 1:
      // Accepting on an information page allows both, whatever was saved before.
      OnToggle_Analytics(true);
      OnToggle_Ads(true);
      CloseTrue();
      break;
    case 2: {
      const bool analytics = Toggle_Analytics ? Toggle_Analytics->isOn() : _bAllowAnalytics;
      const bool ads = Toggle_Ads ? Toggle_Ads->isOn() : _bAllowAds;
      // One refusal is enough for the extra page: analytics on with ads off goes to page 3, and
      // nothing is saved yet.
      if (analytics && ads)
        CloseTrue();
      else
        ShowPage(3);
      break;
    }
    // On page 3 the accept button returns to the switches, which ShowPage fills from the working
    // copies, while the next button confirms the refusal.
    case 3: ShowPage(2); break;
    default: break;
  }
}

void UIGDPR::ButtonEvent_Next(int page) {
  switch (page) {
    case 0: ShowPage(1); break;
    case 1: ShowPage(2); break;
    case 2: ShowPage(1); break;
    case 3: CloseTrue(); break;
    default: break;
  }
}

bool UIGDPR::IsOpenableAddress(const std::string& url) {
  auto starts = [&](std::string_view scheme) {
    return url.size() > scheme.size() && engine::Strings::EqualsIgnoreCase(std::string_view(url).substr(0, scheme.size()), scheme);
  };
  return starts("http://") || starts("https://");
}

void UIGDPR::ButtonEvent_URL(engine::Object* text) {
  // A null argument or an object of another type gives null here and the click is ignored.
  auto* label = dynamic_cast<engine::Text*>(text);
  if (!label) return;
  const std::string& url = label->text();
  // A link text is content, not code: anything but a web address stays unopened.
  if (!IsOpenableAddress(url)) {
    engine::Log::Warning("Not a web address, not opened: " + url);
    return;
  }
  BRISEL::BZNative::Instance().OpenURL(url);
}

void UIGDPR::CloseTrue() {
  if (IsClosing()) return;
  if (!GameData::GetGDPR_Verify()) GameData::SetGDPR_Verify(true);
  bool tracked = false;
  // Reads the old saved choice, so it has to come before the setters below. If analytics was
  // already allowed, the event is sent here; if it is only allowed now, it is sent after saving.
  // tracked prevents a second event, and TrackGDPR sends none when the new choice is off.
  if (GameData::GetGDPR_Analytics()) {
    TrackGDPR();
    tracked = true;
  }
  GameData::SetGDPR_ADS(_bAllowAds);
  GameData::SetGDPR_Analytics(_bAllowAnalytics);
  if (!tracked && _bAllowAnalytics) TrackGDPR();
  GameData::InitGDPRState();
  engine::Time::SetTimeScale(1.0f);
  UIWindowBase::Close();
}

void UIGDPR::TrackGDPR() {
  if (!_bAllowAnalytics) return;
  // Analytics with ads sends 2, analytics alone sends 1.
  QuillfenHelper::Track("gdpr", {_bAllowAds ? 2 : 1});
}

// Empty on purpose, so a general close request has no effect; CloseTrue calls the base version
// directly for that reason.
void UIGDPR::Close() {}

void UIGDPR::OnApplicationFocus(bool focused) {
  if (!focused) QuillfenHelper::Track("gdpr", {3});
}
