#include "services/Common.h"

#include <vector>

#include "base/PerRun.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "native/BZNative.h"
#include "services/SoundTemplate.h"
#include "services/Voice.h"

namespace {
struct Statics {
  std::map<std::string, int> s_soundIds;
  int nextId = 0;
  std::string background;
};
Statics& S() {
  static PerRun<Statics> statics;
  return *statics;
}

std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t at = text.find(sep, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return parts;
}

std::string PickName(const std::string& names) {
  std::vector<std::string> parts = Split(names, ':');
  if (parts.empty()) return std::string();
  return parts[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(parts.size())))];
}
}  // namespace

int Common::PlaySoundEffect(const std::string& soundKey) {
  if (!Voice::GetVoice()) return -1;
  auto row = SoundTemplate::Tem({soundKey});
  if (!row) {
    engine::Log::Warning("not found SoundEffect key:" + soundKey);
    return -1;
  }
  const std::string name = PickName(row->Name);
  if (name.empty()) {
    engine::Log::Warning("没有指定的音效资源-播放失败:" + soundKey);
    return -1;
  }
  const int id = ++S().nextId;
  S().s_soundIds[soundKey] = id;
  return id;
}

void Common::PlayBackground(const std::string& key) {
  if (!Voice::GetMusic()) return;
  auto row = SoundTemplate::Tem({key});
  if (!row) return;
  if (PickName(row->Name).empty()) return;
  S().background = key;
}

const std::map<std::string, int>& Common::SoundIds() { return S().s_soundIds; }
const std::string& Common::BackgroundKey() { return S().background; }

bool Common::IsAdSdkInitialized() { return BRISEL::BZNative::Instance().CallAction_Retstr(7050, "") == "1"; }

bool Common::IsAuditPackage() {
  const std::string channel = BRISEL::BZNative::Instance().GetChannelName();
  return channel == "TELECOM" || channel == "AUDIT";
}
