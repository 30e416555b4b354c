/*
 * Counts a label from the number it shows to a new total. The label itself holds the current
 * value: Init writes it and ShownNumber parses it back. UpdateNum either writes the total at once
 * or starts AddAnime, which calls Init on each pass and Fly for the icons.
 */
#include "ui/PlayerInfoCurrency.h"

#include <charconv>

#include "engine/core/Instantiate.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/CoinAnimation.h"

NZ_DEFINE_COMPONENT(PlayerInfoCurrency) {
  t.Field("Obj_Anime", &PlayerInfoCurrency::Obj_Anime)
      .Field("Root_CoinAnime", &PlayerInfoCurrency::Root_CoinAnime)
      .Field("m_Button", &PlayerInfoCurrency::m_Button)
      .Field("Label_Num", &PlayerInfoCurrency::Label_Num)
      .Field("Im_Icon", &PlayerInfoCurrency::Im_Icon)
      .Field("Im_Add", &PlayerInfoCurrency::Im_Add)
      .Field("m_AnimeDuration", &PlayerInfoCurrency::m_AnimeDuration);
}

void PlayerInfoCurrency::Init(int num) {
  if (Label_Num) Label_Num->SetText(std::to_string(num));
}

int PlayerInfoCurrency::ShownNumber() const {
  if (!Label_Num) return 0;
  // Text that does not parse as a whole number counts as 0, so the next count starts from there.
  return engine::Strings::ParseWhole<int>(Label_Num->text()).value_or(0);
}

void PlayerInfoCurrency::UpdateNum(int num, std::optional<engine::Vector3> startPos) {
  // A hidden counter takes the total at once, with no routine and no icons.
  if (!gameObject().activeInHierarchy()) {
    Init(num);
    return;
  }
  // Two counts running together would both write the label, so the old one is stopped first. The
  // new one goes on from the number on show: a count from 100 to 200 stopped at 150 continues from
  // 150.
  if (Co_AddAnime) StopRoutine(Co_AddAnime);
  Co_AddAnime = StartRoutine(AddAnime(num, startPos));
}

engine::Routine PlayerInfoCurrency::AddAnime(int num, std::optional<engine::Vector3> startPos) {
  const int now = ShownNumber();
  const float duration = m_AnimeDuration;
  float r = duration;
  float c = 0.0f;
  while (r > 0.0f) {
    // The remaining time r falls, so t rises from 0 towards 1. With a duration of 1 and r at 0.25,
    // t is 0.75, and a count from 100 to 200 shows 175.
    const float t = duration > 0.0f ? 1.0f - r / duration : 1.0f;
    Init(static_cast<int>(engine::Mathf::Lerp(static_cast<float>(now), static_cast<float>(num), t)));
    const float flight = Obj_Anime ? Obj_Anime->Duration : 0.0f;
    // Icons start only on a gain, spaced by the 0.1 set below, and only while more time remains
    // than the template's Duration.
    if (startPos && now < num && c <= 0.0f && r > flight) {
      Fly(*startPos);
      c = 0.1f;
    }
    r -= engine::Time::fixedDeltaTime();
    c -= engine::Time::fixedDeltaTime();
    co_await engine::NextFrame();
  }
  // The loop ends before t is set to 1, so the exact total is written here. With a zero duration
  // the loop is skipped and this is the only write.
  Init(num);
  if (OnAddAnimeOver) {
    // The member is emptied before the call, so a callback that sets a new OnAddAnimeOver does not
    // have it wiped afterwards.
    auto callback = std::move(OnAddAnimeOver);
    OnAddAnimeOver = nullptr;
    callback();
  }
}

void PlayerInfoCurrency::Fly(const engine::Vector3& startPos) {
  CoinAnimation* templ = Obj_Anime.get();
  engine::Transform* root = Root_CoinAnime.get();
  if (!templ || !root) return;
  auto* coin = engine::Instantiate(*templ, root);
  if (!coin) return;
  coin->gameObject().SetActive(true);
  const engine::Vector3 end = Im_Icon ? Im_Icon->transform().position() : root->position();
  // The coin is a child of the root, so both world positions are converted to the root's local
  // space.
  coin->Play(root->InverseTransformPoint(startPos), root->InverseTransformPoint(end), nullptr);
}
