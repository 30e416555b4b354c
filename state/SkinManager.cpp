/*
 * Keeps the player's skin record in memory and writes it to the preferences as one JSON text.
 * Awake() publishes the instance and loads the record, so it has to run before others use
 * Instance(). The preview setter and ResetSkinProgress() change memory only, and their change is
 * stored with the next Save() from whichever method makes it. OnUseSkinChange is raised after the
 * new key is in place, so listeners can read UseSkin().
 */
#include "state/SkinManager.h"

#include <algorithm>

#include "base/PerRun.h"
#include "engine/core/JsonRecord.h"
#include "engine/core/Prefs.h"
#include "state/SavedRecord.h"
#include "state/SkinSetting.h"

NZ_DEFINE_COMPONENT(SkinManager) {}

namespace {
engine::Ref<SkinManager>& Slot() {
  static PerRun<engine::Ref<SkinManager>> instance;
  return *instance;
}

constexpr const char* kSaveKey = "PlayerSkinData";
}  // namespace

SkinManager* SkinManager::Instance() { return Slot().get(); }

void SkinManager::Awake() {
  Slot() = this;
  m_SkinOwn = SkinOwn{};
  // A text without UseSkin keeps the default skin on.
  if (SkinSetting* table = SkinSetting::Instance()) m_SkinOwn.UseSkin = table->DefaultSkinKey();
  SavedRecord::LoadInto(kSaveKey, engine::Prefs::GetString(kSaveKey, ""), m_SkinOwn);
}

void SkinManager::Save() {
  engine::Prefs::SetString(kSaveKey, engine::JsonRecord::ToText(m_SkinOwn));
  engine::Prefs::Save();
}

void SkinManager::AddSkin(const std::string& key) {
  auto& own = m_SkinOwn.Own;
  if (std::find(own.begin(), own.end(), key) != own.end()) return;
  own.push_back(key);
  // Not part of the saved record, so a gain that nobody has read is forgotten when the game
  // closes.
  _IsNewUnlock = true;
  Save();
}

bool SkinManager::CheckSkinOwn(const std::string& key) const {
  const auto& own = m_SkinOwn.Own;
  if (std::find(own.begin(), own.end(), key) != own.end()) return true;
  SkinSetting* table = SkinSetting::Instance();
  if (!table) return false;
  // DefaultSkin is tested first because DefaultSkinKey() is "" when none is set, and an empty key
  // would then count as owned.
  if (table->DefaultSkin.get() && table->DefaultSkinKey() == key) return true;
  return table->CheckSkinFree(key);
}

void SkinManager::SetUseSkin(const std::string& key) {
  m_SkinOwn.UseSkin = key;
  Save();
  OnUseSkinChange.Raise();
}

void SkinManager::SetUseSkinNoSave(const std::string& key) {
  m_SkinOwn.UseSkin = key;
  OnUseSkinChange.Raise();
}

bool SkinManager::IsNewUnlock() {
  const bool fresh = _IsNewUnlock;
  _IsNewUnlock = false;
  return fresh;
}

int SkinManager::GetOwnSkinCount() const { return static_cast<int>(m_SkinOwn.Own.size()) + 1; }

void SkinManager::SetShowSkinIndex(int index) {
  SkinSetting* table = SkinSetting::Instance();
  const int count = table ? static_cast<int>(table->Skins.size()) : 0;
  // Stepping past the end returns to the first skin: with 5 skins, index 5 stores 0.
  m_SkinOwn.ShowIndex = index < count ? index : 0;
  Save();
}

int SkinManager::AddProgress(int value) {
  // In 64 bits so a huge value cannot wrap before it is held to 100.
  const int sum = static_cast<int>(std::clamp<long long>(static_cast<long long>(m_SkinOwn.ProgressValue) + value, 0, 100));
  // From 90, adding 25 is held to 100: 0 is stored and 100 returned, which tells the caller the
  // goal was reached. The surplus 15 is not carried over.
  m_SkinOwn.ProgressValue = sum >= 100 ? 0 : sum;
  Save();
  return sum;
}
