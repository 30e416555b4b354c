/*
 * Reacts to two native events and decides between paying a reward and showing a tip. Awake
 * subscribes to the success and form-closed events, and OnDestroy ends both subscriptions. A
 * success leads to DoAuthenticationSuccess, which compares a stored date with today's midnight and
 * then either takes the reward, shows the pulsing reward marker or shows the tip. The stored date
 * lives in the game configuration, so the wait for the next day carries over between sessions.
 */
#include "services/RealNameAuthentication.h"

#include <cstdio>

#include "base/DateTime.h"
#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "native/BZNative.h"
#include "services/GameTools.h"
#include "services/QuillfenHelper.h"

NZ_DEFINE_COMPONENT(RealNameAuthentication) {
  t.Field("Button", &RealNameAuthentication::Button)
      .Field("RewardText", &RealNameAuthentication::RewardText)
      .Field("getReward", &RealNameAuthentication::getReward)
      .Field("tips", &RealNameAuthentication::tips)
      .Method("OnButton", &RealNameAuthentication::OnButton)
      .Method("AuthenticationSuccess", &RealNameAuthentication::AuthenticationSuccess)
      .Method("UserCloseSDKUI", &RealNameAuthentication::UserCloseSDKUI)
      .Method("GetReward", &RealNameAuthentication::GetReward);
}

namespace {
// Holds the time the check's form last closed, or the time of a success that found no readable
// date.
constexpr const char* kDateKey = "AuthenticationSuccessDate";

void Show(engine::Ref<engine::SceneObject>& o, bool on) {
  if (engine::SceneObject* obj = o.get()) obj->SetActive(on);
}
}  // namespace

void RealNameAuthentication::Awake() {
  auto& native = BRISEL::BZNative::Instance();
  // The callbacks hold a Ref instead of a bare pointer, so an event that arrives after the
  // component is gone does nothing.
  success_ = native.OnRealNameAuthenticationSuceess.Subscribe([self = engine::Ref<RealNameAuthentication>(this)] {
    if (auto* s = self.get()) s->AuthenticationSuccess();
  });
  close_ = native.OnRealNameAuthenticationUIClose.Subscribe([self = engine::Ref<RealNameAuthentication>(this)] {
    if (auto* s = self.get()) s->UserCloseSDKUI();
  });
}

void RealNameAuthentication::Start() {
  // The scale must be read before it is zeroed, because PingPong swings around this saved value.
  localScale = transform().localScale();
  transform().SetLocalScale(engine::Vector3(0, 0, 0));
  engine::Destroy(&gameObject());
}

void RealNameAuthentication::OnDestroy() {
  success_.Reset();
  close_.Reset();
}

void RealNameAuthentication::OnButton() {
  // The tip decides what a press means: while it is active the press starts the native check, and
  // when it is hidden or absent the press takes the reward.
  engine::SceneObject* t = tips.get();
  if (!t || !t->activeSelf()) {
    GetReward();
    return;
  }
  QuillfenHelper::Track("certification", {0});
  BRISEL::BZNative::Instance().CallAction_Void(NativeAction::StartRealNameCheck, "");
}

void RealNameAuthentication::AuthenticationSuccess() {
  // Must be set before DoAuthenticationSuccess, which otherwise stops at its first test and shows
  // only the tip.
  IsAuthentication = true;
  GameTools::SetConfig("IsAuthenticationSuccess", 1);
  DoAuthenticationSuccess(true);
  QuillfenHelper::Track("certification", {1});
}

void RealNameAuthentication::UserCloseSDKUI() { GameTools::SetConfig(kDateKey, DateTime::Now().ToString()); }

void RealNameAuthentication::GetReward() {
  QuillfenHelper::Track("certification", {2});
  GameTools::SetConfig("IsGetReward", 1);
  engine::Destroy(&gameObject());
}

void RealNameAuthentication::DoAuthenticationSuccess(bool isclick) {
  Show(tips, false);
  Show(getReward, false);
  if (!IsAuthentication) {
    Show(tips, true);
    return;
  }
  const std::string stored = GameTools::GetConfig(kDateKey, "");
  const std::optional<DateTime> parsed = DateTime::ParseDateTime(stored);
  // Without a readable date the waiting period begins now: the current time is stored and the tip
  // stays up.
  if (!parsed) {
    Show(tips, true);
    UserCloseSDKUI();
    QuillfenHelper::Track("certification", {3});
    return;
  }
  const DateTime now = DateTime::Now();
  // The reward needs a stored time no later than today's midnight. A form closed yesterday at
  // 23:50 pays out at 00:10 today, while one closed today at 00:05 has to wait until tomorrow.
  if (parsed->ToLocalMillis() > DateTime::LocalMidnightMillis(now.year, now.month, now.day)) {
    Show(tips, true);
    if (isclick) BRISEL::BZNative::Instance().ShowMessageBox("明天登陆游戏即可领取奖励！");
    return;
  }
  if (isclick) {
    GetReward();
    return;
  }
  Show(getReward, true);
  PingPong(0.2f);
}

// Each finished tween starts the next with the opposite sign, so the pulse has no end of its own.
// With a saved scale of 1 and direct 0.2 the target is 1.2, then 0.8, then 1.2 again, half a
// second each.
void RealNameAuthentication::PingPong(float direct) {
  const engine::Vector3 to = localScale + engine::Vector3(direct, direct, direct);
  engine::Tween::Scale(&transform(), to, 0.5f)
      ->SetEase(engine::Ease::Linear)
      ->OnComplete([self = engine::Ref<RealNameAuthentication>(this), direct] {
        if (auto* s = self.get()) s->PingPong(-direct);
      });
}
