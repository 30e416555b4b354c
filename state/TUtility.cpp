/*
 * Offers static helpers that keep no changing state of their own. The weighted draws rest on
 * CaculatWeight(), which scores and sorts the whole list; the others take one, several or all
 * entries from its top, so no list position comes up twice in a result. GetRandomAwardByMulti()
 * works apart from them, drawing a single award from a pool it builds itself.
 */
#include "state/TUtility.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "native/BZNative.h"
#include "state/GameData.h"
#include "state/LocalizationSetting.h"

namespace {
// Pads but does not cut: 5 gives "05" and 125 stays "125".
std::string Pad2(long long v) {
  std::string s = std::to_string(v);
  if (s.size() < 2) s.insert(0, 2 - s.size(), '0');
  return s;
}
}  // namespace

void TUtility::Vibrate(int intensity) {
  if (GameData::GetVibrate()) BRISEL::BZNative::Instance().PlayUIImpactFeedback(intensity);
}

std::int64_t TUtility::TimeStampNow() {
  const std::int64_t ms = engine::Time::UtcNowMillis();
  // Integer division rounds towards zero, so times before 1970 are rounded down by hand: -1 ms
  // gives -((1 + 999) / 1000) = -1, not 0.
  return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

// 3725 seconds give "62:05", where GetTimeLED_Hour() gives "01:02:05".
std::string TUtility::GetTimeLED_Min(int seconds) { return Pad2(seconds / 60) + ":" + Pad2(seconds % 60); }

std::string TUtility::GetTimeLED_Hour(int seconds) {
  return Pad2(seconds / 3600) + ":" + Pad2(seconds % 3600 / 60) + ":" + Pad2(seconds % 60);
}

// 93784 seconds are 1 day and 7384 seconds, shown as "1", the day unit and " 02:03:04". Negative
// input counts as 0.
std::string TUtility::GetTimeLED_Day(int seconds) {
  if (seconds < 0) seconds = 0;
  const int days = seconds / 86400;
  const int rest = seconds % 86400;
  return std::to_string(days) + LocalizationSetting::GetString("2087") + " " + Pad2(rest / 3600) + ":" +
         Pad2(rest % 3600 / 60) + ":" + Pad2(rest % 60);
}

std::string TUtility::GetTimeLED_DayToHour(int seconds) {
  if (seconds < 0) seconds = 0;
  // 86399 still reads "23:59:59"; from 86400 on the hours are dropped, so a day and a half shows
  // as 1 day.
  if (seconds >= 86400) return std::to_string(seconds / 86400) + LocalizationSetting::GetString("2087");
  return GetTimeLED_Hour(seconds);
}

std::vector<std::pair<int, int>> TUtility::CaculatWeight(const std::vector<AwardConfig*>& awards) {
  // Starting at 1 keeps the random range from being empty when the list has only zero weights.
  int total = 1;
  for (AwardConfig* a : awards) total += a ? a->Weight : 0;
  std::vector<std::pair<int, int>> scores;
  for (std::size_t i = 0; i < awards.size(); ++i) {
    const int weight = awards[i] ? awards[i]->Weight : 0;
    // Each award gets its own roll, so a heavier one is favoured but not certain to lead. With
    // weights 3 and 1 the rolls run from 0 to 4: a roll of 1 scores 1 * 4 = 4 and loses to a roll
    // of 4 scoring 4 * 2 = 8. The + 1 gives weight 0 a chance too, and a null entry is scored like
    // weight 0 and can be drawn.
    scores.emplace_back(static_cast<int>(i), engine::Random::Range(0, total) * (weight + 1));
  }
  std::sort(scores.begin(), scores.end(), [](auto& a, auto& b) { return a.second > b.second; });
  return scores;
}

std::vector<AwardConfig*> TUtility::GetRandomAwardByWeight(const std::vector<AwardConfig*>& awards, int count) {
  std::vector<AwardConfig*> out;
  if (count <= 0) return out;
  for (auto& [index, score] : CaculatWeight(awards)) {
    // A count beyond the list's size returns the whole list in drawn order.
    if (static_cast<int>(out.size()) >= count) break;
    out.push_back(awards[static_cast<std::size_t>(index)]);
  }
  return out;
}

int TUtility::GetAwardIndexByWeight(const std::vector<AwardConfig*>& awards) {
  auto order = CaculatWeight(awards);
  return order.empty() ? -1 : order.front().first;
}

AwardConfig* TUtility::GetAwardConfigByWeight(const std::vector<AwardConfig*>& awards) {
  const int i = GetAwardIndexByWeight(awards);
  return i < 0 ? nullptr : awards[static_cast<std::size_t>(i)];
}

std::vector<AwardConfig*> TUtility::GetSortAwardByWeight(const std::vector<AwardConfig*>& awards) {
  return GetRandomAwardByWeight(awards, static_cast<int>(awards.size()));
}

AwardConfig* TUtility::GetRandomAwardByMulti(const std::vector<AwardConfig*>& awards,
                                             const std::vector<AwardConfig*>* ignore) {
  auto ignored = [&](AwardConfig* a) { return ignore && std::find(ignore->begin(), ignore->end(), a) != ignore->end(); };
  std::vector<int> pool;
  bool anyDrawable = false;
  for (std::size_t i = 0; i < awards.size(); ++i) {
    if (!awards[i]) continue;
    // Weights 3 and 1 fill the pool with 0, 0, 0, 1, so the chances are 3/4 and 1/4; a weight of 0
    // or less adds nothing.
    for (int w = 0; w < awards[i]->Weight; ++w) pool.push_back(static_cast<int>(i));
    if (awards[i]->Weight > 0 && !ignored(awards[i])) anyDrawable = true;
  }
  // An empty pool or one that holds only ignored awards would never end the draw.
  if (!anyDrawable) return nullptr;
  // Drawing again on an ignored award leaves the odds among the remaining ones in proportion to
  // their weights.
  for (;;) {
    AwardConfig* a = awards[static_cast<std::size_t>(pool[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(pool.size())))])];
    if (!ignored(a)) return a;
  }
}

bool TUtility::IsIphoneXSeries() {
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  // Sorting the sides makes the test independent of orientation: 1920 x 1080 gives about 1.78 and
  // fails, 2436 x 1125 gives about 2.17 and passes.
  const float shorter = std::min(w, h), longer = std::max(w, h);
  return shorter > 0 && longer / shorter > 1.8277777f;
}

engine::ParticleSystem* TUtility::CreatParticle(const std::string& name, engine::Transform* parent) {
  engine::SceneObject* effect = engine::InstantiateTemplate("Particles/" + name, parent);
  if (!effect) return nullptr;
  engine::ParticleSystem* particles = effect->GetComponent<engine::ParticleSystem>();
  if (!particles) particles = effect->GetComponentInChildren<engine::ParticleSystem>(true);
  if (!particles) {
    // Nothing would time its end: do not leave it behind for good.
    engine::Log::Error("No particle system in Particles/" + name);
    engine::Destroy(effect);
    return nullptr;
  }
  // The returned system goes with its effect after this delay, so callers must not keep the
  // pointer longer.
  engine::Destroy(effect, particles->main.duration);
  return particles;
}

bool TUtility::CheckMouseOnPointUI(int button) {
  if (!engine::Input::GetMouseButton(button)) return false;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return false;
  const int uiMask = engine::LayerMask::GetMask({"UI"});
  // With no layer bit set there is nothing the ray could hit.
  if (uiMask == 0) return false;
  return engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()),
                                  engine::Mathf::Infinity, uiMask);
}
