/*
 * Builds a small table of reminder texts on first use and answers lookups from it. Dic, Tem and
 * Lis all go through Data, so whichever is called first fixes the language.
 */
#include "services/MessageTemplate.h"

#include "base/PerRun.h"
#include "services/TemplateTable.h"
#include "base/SettingReader.h"

namespace {

using Table = TemplateTable<MessageTemplate>;

Table& Data() {
  static PerRun<Table> table;
  Table& t = *table;
  if (!t.msIsInit) {
    t.msIsInit = true;
    // Only the plain Chinese value picks Chinese; the simplified and traditional values keep English.
    const bool chinese = BRISEL::SettingReader::Asset()->Language == engine::SystemLanguage::Chinese;
    // Each row holds the key, then the Chinese and the English text; swapping the two would swap
    // the languages.
    const std::pair<const char*, std::pair<const char*, const char*>> rows[] = {
        {"notify:nextday", {"🔥新的一天！新的冒险！", "🔥A new day! A new adventure!"}},
        {"notify:thirdday",
         {"💰发现新的藏宝图！快来手机宝藏啦！", "💰New treasure maps were found! Come and collect exhibits!"}},
        {"notify:fourthday", {"🛩一段新的故事等待你来探索！👽", "🛩New stories are waiting for you!👽"}},
    };
    for (auto& [key, texts] : rows)
      t.Add(key, MessageTemplate{key, chinese ? texts.first : texts.second});
  }
  return t;
}

}  // namespace

// Iterates by key, as a std::map does: fourthday, nextday, thirdday.
const std::map<std::string, MessageTemplate>& MessageTemplate::Dic() { return Data().msData; }

std::optional<MessageTemplate> MessageTemplate::Tem(const std::vector<std::string>& values) {
  return Data().Tem(values);
}

// Whole parts must match: {"notify"} gives all three rows, {"notify", "next"} none.
std::vector<MessageTemplate> MessageTemplate::Lis(const std::vector<std::string>& values) {
  return Data().Lis(values);
}
