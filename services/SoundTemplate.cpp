#include "services/SoundTemplate.h"

#include "base/PerRun.h"

namespace {
struct Table {
  bool msIsInit = false;
  std::map<std::string, SoundTemplate> msData;
  std::vector<std::string> order;
};

Table& Data() {
  static PerRun<Table> table;
  Table& t = *table;
  if (!t.msIsInit) {
    t.msIsInit = true;
    auto row = [&](const std::string& name, bool loop, float volume) {
      const std::string key = "Common:" + name;
      t.msData[key] = SoundTemplate{key, "", "", name, 0.0f, loop, volume};
      t.order.push_back(key);
    };
    row("BG", true, 1.0f);
    row("Star", false, 1.0f);
    row("win", false, 1.0f);
    row("vacuum", true, 0.5f);
    row("suckin", false, 1.0f);
    row("machine", false, 1.0f);
    for (int i = 1; i <= 4; ++i) row("walk" + std::to_string(i), false, 0.5f);
    row("money", false, 1.0f);
    row("button", false, 1.0f);
    row("close", false, 1.0f);
    row("car", false, 1.0f);
    row("drone", false, 0.6f);
    row("levelup", false, 1.0f);
    row("item", false, 1.0f);
    row("door", false, 1.0f);
  }
  return t;
}

std::string Join(const std::vector<std::string>& values) {
  std::string key;
  for (std::size_t i = 0; i < values.size(); ++i) key += (i ? ":" : "") + values[i];
  return key;
}
}  // namespace

const std::map<std::string, SoundTemplate>& SoundTemplate::Dic() { return Data().msData; }

std::optional<SoundTemplate> SoundTemplate::Tem(const std::vector<std::string>& values) {
  const std::string key = Join(values);
  auto& dic = Dic();
  auto it = dic.find(key);
  if (it == dic.end()) return std::nullopt;
  return it->second;
}

std::vector<SoundTemplate> SoundTemplate::Lis(const std::vector<std::string>& values) {
  // A whole part must match: "Common:walk" lists no "Common:walk1".
  const std::string prefix = Join(values) + ":";
  Table& t = Data();
  std::vector<SoundTemplate> rows;
  for (const std::string& key : t.order)
    if ((key + ":").rfind(prefix, 0) == 0) rows.push_back(t.msData[key]);
  return rows;
}
