/*
 * Plays sound effects and background music from the sound table, and wraps a few native plugin
 * calls and a template copy helper. An effect requested by key looks up its row, picks a clip
 * name, applies the row's exclusion lists, loads the clip and hands it to KTSound2D. The id that
 * comes back is stored under the key, and the key versions of stop, pause, resume and is-playing
 * turn the key into that id. Sound ids, the language folder and the music key are kept per run.
 */
#include "services/Common.h"

#include <optional>
#include <vector>

#include "base/PerRun.h"
#include "base/SettingReader.h"
#include "base/TextParts.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/ui/Text.h"
#include "native/BZNative.h"
#include "native/KTSound2D.h"
#include "services/Voice.h"

namespace {
struct Statics {
  std::map<std::string, int> s_soundIds;
  std::optional<std::string> s_localization_audio_path;
  std::string background;
};
Statics& S() {
  static PerRun<Statics> statics;
  return *statics;
}

const std::string s_default_audio_path = "Audio/";

// A row may list several names: "a:b:c" plays one of the three at random on each call. An empty
// text gives an empty name.
std::string PickName(const std::string& names) {
  if (names.empty()) return std::string();
  std::vector<std::string> parts = TextParts::Split(names, ':');
  return parts[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(parts.size())))];
}

const std::string& LocalizationAudioPath() {
  auto& path = S().s_localization_audio_path;
  // Built once per run, so a language changed later in the run does not move the folder. A
  // language named "English" gives "Audio/English/".
  if (!path) path = "Audio/" + engine::SystemLanguageName(BRISEL::SettingReader::Asset()->Language) + "/";
  return *path;
}

int LastId(const std::string& soundKey) {
  auto& ids = S().s_soundIds;
  auto it = ids.find(soundKey);
  // -1 stands for no recorded id; the key versions below then do nothing or return false.
  return it == ids.end() ? -1 : it->second;
}

std::optional<SoundTemplate> Row(const std::string& soundKey) {
  auto& dic = SoundTemplate::Dic();
  auto it = dic.find(soundKey);
  if (it == dic.end()) {
    engine::Log::Warning("not found SoundEffect key:" + soundKey);
    return std::nullopt;
  }
  return it->second;
}
}  // namespace

int Common::PlaySoundEffect(const std::string& soundKey) {
  if (!Voice::GetVoice()) return -1;
  auto row = Row(soundKey);
  if (!row) return -1;
  return PlaySoundEffect(soundKey, row->Delay, row->IsLoop, row->Volume, false, row);
}

void Common::PlaySoundEffectOneShot(const std::string& soundKey) {
  if (!Voice::GetVoice()) return;
  auto row = Row(soundKey);
  if (!row) return;
  PlaySoundEffect(soundKey, row->Delay, row->IsLoop, row->Volume, true, row);
}

int Common::PlaySoundEffect(const std::string& soundKey, float delay, bool isLoop, float volume, bool bOneShot,
                            const std::optional<SoundTemplate>& st) {
  if (!Voice::GetVoice()) return -1;
  // The two key-only versions pass the row they found, which saves a second lookup; without one it
  // is looked up here.
  std::optional<SoundTemplate> row = st ? st : Row(soundKey);
  if (!row) return -1;

  const std::string name = PickName(row->Name);
  if (name.empty()) {
    engine::Log::Warning("没有指定的音效资源-播放失败:" + soundKey);
    return -1;
  }
  if (!row->MutexSoundID.empty()) {
    for (const std::string& key : TextParts::Split(row->MutexSoundID, ',')) {
      // One listed sound still playing is enough to refuse this one. The test comes before the
      // stop list below, so a sound refused here stops nothing.
      if (IsPlaySoundEffect(key)) {
        engine::Log::Info("播放声音失败[被互斥掉了!]: " + soundKey);
        return -1;
      }
    }
  }
  if (!row->MutexAndStopSoundID.empty())
    for (const std::string& key : TextParts::Split(row->MutexAndStopSoundID, ',')) StopSoundEffect(key);

  const std::string localized = LocalizationAudioPath() + name;
  const std::string plain = s_default_audio_path + name;
  // The language folder wins; the plain folder is only the fallback.
  engine::AudioClip* clip = engine::Resources::Load<engine::AudioClip>(localized);
  if (!clip) clip = engine::Resources::Load<engine::AudioClip>(plain);
  if (!clip) {
    engine::Log::Warning("未找到  Audio Clip :" + localized + " 和 " + plain);
    return -1;
  }

  BRISEL::SoundBaseInfo info;
  info.Key = name;
  info.Name = name;
  // A one-shot passes on only name and volume, and its id is not recorded. The -1 here therefore
  // does not mean failure, and the key versions cannot stop or pause it.
  if (bOneShot) {
    info.Volume = volume;
    KTSound2D::PlayEffectOneShot(clip, info);
    return -1;
  }
  info.IsLoop = isLoop;
  info.Volume = volume;
  info.Delay = delay;
  const int id = KTSound2D::PlayEffect(clip, info);
  if (id == -1) return -1;
  // Playing a key again overwrites its id, so the key versions reach just the latest sound. The
  // entry stays after the sound ends, which is why IsPlaySoundEffect asks KTSound2D as well.
  S().s_soundIds[soundKey] = id;
  return id;
}

void Common::StopSoundEffect(const std::string& soundKey) {
  if (const int id = LastId(soundKey); id != -1) StopSoundEffect(id);
}

void Common::StopSoundEffect(int soundId) { KTSound2D::StopEffect(soundId, true); }

bool Common::IsPlaySoundEffect(const std::string& soundKey) {
  const int id = LastId(soundKey);
  return id != -1 && IsPlaySoundEffect(id);
}

bool Common::IsPlaySoundEffect(int soundId) { return KTSound2D::IsPlaying(soundId); }

void Common::PauseEffect(const std::string& soundKey) {
  if (const int id = LastId(soundKey); id != -1) PauseEffect(id);
}

void Common::PauseEffect(int soundId) { KTSound2D::PauseEffect(soundId); }

void Common::ResumeEffect(const std::string& soundKey) {
  if (const int id = LastId(soundKey); id != -1) ResumeEffect(id);
}

void Common::ResumeEffect(int soundId) { KTSound2D::ResumeEffect(soundId); }

void Common::PlayBackground(const std::string& key) {
  // With music off nothing is recorded either, so BackgroundKey keeps its earlier value.
  if (!Voice::GetMusic()) return;
  auto row = SoundTemplate::Tem({key});
  if (!row) return;
  const std::string name = PickName(row->Name);
  BRISEL::SoundBaseInfo info;
  info.Key = name;
  info.Name = name;
  info.Volume = row->Volume;
  info.Delay = row->Delay;
  S().background = key;
  KTSound2D::PlayBackground(info);
}

const std::map<std::string, int>& Common::SoundIds() { return S().s_soundIds; }
const std::string& Common::BackgroundKey() { return S().background; }

// Only the exact text "1" means ready; an empty answer counts as not ready.
bool Common::IsAdSdkInitialized() { return BRISEL::BZNative::Instance().CallAction_Retstr(NativeAction::IsAdSdkInitialized, "") == "1"; }

bool Common::IsAuditPackage() {
  const std::string channel = BRISEL::BZNative::Instance().GetChannelName();
  return channel == "TELECOM" || channel == "AUDIT";
}

bool Common::ShowFirstTimeRate() {
  if (engine::Prefs::GetInt("first_rate_show", 0) != 0) return false;
  BRISEL::BZNative::Instance().FirstTimeRating(
      "", "If you like this game please rate it to keep free updates coming. Thanks!", Common::kStorePage);
  // Saved once the request is made, whatever the player does with it, so later calls return false.
  engine::Prefs::SetInt("first_rate_show", 1);
  engine::Prefs::Save();
  return true;
}

bool Common::RegisterNotification() {
  if (engine::Prefs::GetInt("register_notification", 0) != 0) return false;
  BRISEL::BZNative::Instance().RegisterNotification();
  engine::Prefs::SetInt("register_notification", 1);
  engine::Prefs::Save();
  return true;
}

std::string Common::GetString(const std::string& key) {
  (void)key;
  return std::string();
}

void Common::Reset(const std::string& language) { (void)language; }

engine::SceneObject* Common::InstantiateDump(const std::string& path, engine::SceneObject* parent) {
  if (!engine::Resources::HasTemplate(path)) return nullptr;
  engine::SceneObject* copy = engine::InstantiateTemplate(path, parent ? &parent->transform() : nullptr);
  if (!copy) return nullptr;
  // Only labels whose object name starts with "@" are blanked: "@title" is, "a@b" keeps its text.
  for (engine::Text* label : copy->GetComponentsInChildren<engine::Text>(true))
    if (label->gameObject().name().rfind('@', 0) == 0) label->SetText(std::string());
  return copy;
}
