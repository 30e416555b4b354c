/*
 * Runs the rating panel from opening to reward check. Start launches Show, which destroys the
 * panel if IsShowRate says no, and otherwise grows it and enables the rate button, then the close
 * button after a countdown. OnRate sets IsClick and opens the store page; losing focus stores the
 * time, and regaining it compares that time with now. The result is kept in the preferences, while
 * a plain close is remembered only for the run.
 */
#include "services/FiveStarRate.h"

#include <cstdio>
#include <memory>

#include "base/DateTime.h"
#include "base/PerRun.h"
#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonRecord.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "native/BZNative.h"
#include "services/Common.h"

NZ_DEFINE_COMPONENT(FiveStarRate) {
  t.Field("GoldImg", &FiveStarRate::GoldImg)
      .Field("close", &FiveStarRate::close)
      .Field("open", &FiveStarRate::open)
      .Field("jiangliNum", &FiveStarRate::jiangliNum)
      .Method("OnRate", &FiveStarRate::OnRate)
      .Method("OnClose", &FiveStarRate::OnClose);
}

namespace {
// "2026-3-5 07:04:09.250": with milliseconds, so a whole second of rounding cannot turn a
// four-second visit into five.
std::string DateTimeText(const DateTime& d) {
  char ms[8];
  std::snprintf(ms, sizeof ms, ".%03d", d.millisecond);
  return d.ToString() + ms;
}

}  // namespace

bool& FiveStarRate::HasClose() {
  static PerRun<bool> hasClose;
  return *hasClose;
}

// Asks the native side anew on each call that passes the local checks, and refreshes `data` even
// when the answer is no. Settings text that cannot be read counts as no and leaves `data` as it
// was.
bool FiveStarRate::IsShowRate() {
  auto& native = BRISEL::BZNative::Instance();
  const std::string channel = native.GetChannelName();
  if (channel != "OPPO" && channel != "VIVO" && channel != "TAPTAP") return false;
  if (HasClose() || engine::Prefs::GetInt(RATE_KEY, 0) == 1) return false;
  RewardModel model;
  if (!engine::JsonRecord::FromText(native.CallAction_Retstr(NativeAction::GetRatingPanelSettings, ""), model)) return false;
  data = model;
  return model.ifButtShow;
}

void FiveStarRate::Start() { StartRoutine(Show()); }

engine::Routine FiveStarRate::Show() {
  engine::Transform& panel = transform();
  // Keep the layout's scale before hiding the panel, since the opening tween grows back to it.
  const engine::Vector3 scale = panel.localScale();
  panel.SetLocalScale(engine::Vector3(0, 0, 0));
  if (engine::Button* c = close.get()) c->transform().SetLocalScale(engine::Vector3(0, 0, 0));
  if (!IsShowRate()) {
    engine::Destroy(&gameObject());
    co_return;
  }
  if (engine::Text* label = jiangliNum.get()) label->SetText(std::to_string(RewardNum));

  auto shown = std::make_shared<bool>(false);
  engine::Tween::Scale(&panel, scale, 0.3f)->OnComplete([shown] { *shown = true; });
  auto scaledIn = [shown] { return *shown; };
  co_await engine::Until(scaledIn);

  engine::Ref<FiveStarRate> self(this);
  if (engine::Button* o = open.get())
    o->onClick().AddListener([self] {
      if (auto* s = self.get()) s->OnRate();
    });
  // With a countdown of 3, the close button starts to appear about 3.3 seconds after the panel
  // does: 0.3 for growing, then this wait.
  co_await engine::Seconds(data ? static_cast<float>(data->buttCloseCountdown) : 5.0f);

  if (engine::Button* c = close.get()) {
    c->onClick().AddListener([self] {
      if (auto* s = self.get()) s->OnClose();
    });
    c->transform().SetLocalScale(engine::Vector3(0, 0, 0));
    engine::Tween::Scale(&c->transform(), engine::Vector3(1, 1, 1), 0.5f);
  }
}

void FiveStarRate::OnRate() {
  auto& native = BRISEL::BZNative::Instance();
  if (!native.IsNetworkAvailable()) {
    native.ShowMessageBox("网络未连接");
    return;
  }
  if (!IsShowRate()) return;
  IsClick = true;
  native.OpenURL(Common::kStorePage, false);
}

void FiveStarRate::OnClose() {
  engine::Ref<FiveStarRate> self(this);
  engine::Tween::Scale(&transform(), engine::Vector3(0, 0, 0), 0.3f)->OnComplete([self] {
    // Set once the shrinking ends, even if the panel is already gone; IsShowRate then answers no
    // for the rest of the run.
    HasClose() = true;
    if (auto* s = self.get()) engine::Destroy(&s->gameObject());
  });
}

void FiveStarRate::OnApplicationFocus(bool focused) {
  if (focused)
    OnWillEnterForeground();
  else
    OnEnterBackground();
}

void FiveStarRate::OnEnterBackground() {
  // Written on every loss of focus, whether or not the store was opened; IsClick tells the return
  // which case it is.
  engine::Prefs::SetString(RATE_TIME_KEY, DateTimeText(DateTime::Now()));
  engine::Prefs::Save();
}

void FiveStarRate::OnWillEnterForeground() {
  if (!IsClick || !IsShowRate()) return;
  // Cleared before the time is judged, so a visit that was too short needs another tap on the rate
  // button.
  IsClick = false;
  const std::optional<DateTime> left = DateTime::ParseDateTime(engine::Prefs::GetString(RATE_TIME_KEY, ""));
  if (!left) return;
  const std::int64_t away = DateTime::NowLocalMillis() - left->ToLocalMillis();
  // 4900 ms away falls short of 5000 and brings the message; exactly 5000 counts as rated.
  if (away >= REWARD_TIME * 1000LL) {
    engine::Prefs::SetInt(RATE_KEY, 1);
    engine::Prefs::Save();
    engine::Destroy(&gameObject());
    engine::Log::Info("===> Reward 5 star rate");
    return;
  }
  BRISEL::BZNative::Instance().ShowMessageBox("评论失败，请完成五星好评后领取！");
}
