/*
 * Fills the sound table in code and answers lookups from it. Dic, Tem and Lis all go through Data,
 * which adds the rows on the first call, so no separate set-up call is needed.
 */
#include "services/SoundTemplate.h"

#include "base/PerRun.h"
#include "services/TemplateTable.h"

namespace {
using Table = TemplateTable<SoundTemplate>;

Table& Data() {
  static PerRun<Table> table;
  Table& t = *table;
  if (!t.msIsInit) {
    t.msIsInit = true;
    // Builds one row from its short name, which serves as both key suffix and clip name: "win"
    // becomes key "Common:win" with clip "win". The mutex lists stay empty and the delay 0, so
    // these rows neither block nor stop other sounds.
    auto row = [&](const std::string& name, bool loop, float volume) {
      const std::string key = "Common:" + name;
      t.Add(key, SoundTemplate{key, "", "", name, 0.0f, loop, volume});
    };
    row("BG", true, 1.0f);
    row("Star", false, 1.0f);
    row("win", false, 1.0f);
    row("vacuum", true, 0.5f);
    row("suckin", false, 1.0f);
    row("machine", false, 1.0f);
    // Adds "Common:walk1" to "Common:walk4", each a key of its own.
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

}  // namespace

const std::map<std::string, SoundTemplate>& SoundTemplate::Dic() { return Data().msData; }

std::optional<SoundTemplate> SoundTemplate::Tem(const std::vector<std::string>& values) {
  return Data().Tem(values);
}

std::vector<SoundTemplate> SoundTemplate::Lis(const std::vector<std::string>& values) {
  return Data().Lis(values);
}
