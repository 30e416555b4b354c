#include "services/MessageTemplate.h"

#include "base/PerRun.h"
#include "base/SettingReader.h"

namespace {

struct Table {
  bool msIsInit = false;
  std::map<std::string, MessageTemplate> msData;
  std::vector<std::string> order;
};

Table& Data() {
  static PerRun<Table> table;
  Table& t = *table;
  if (!t.msIsInit) {
    t.msIsInit = true;
    // Only the plain Chinese value picks Chinese; the simplified and traditional values keep English.
    const bool chinese = BRISEL::SettingReader::Asset()->Language == engine::SystemLanguage::Chinese;
    const std::pair<const char*, std::pair<const char*, const char*>> rows[] = {
        {"notify:nextday", {"🔥新的一天！新的冒险！", "🔥A new day! A new adventure!"}},
        {"notify:thirdday",
         {"💰发现新的藏宝图！快来手机宝藏啦！", "💰New treasure maps were found! Come and collect exhibits!"}},
        {"notify:fourthday", {"🛩一段新的故事等待你来探索！👽", "🛩New stories are waiting for you!👽"}},
    };
    for (auto& [key, texts] : rows) {
      t.msData[key] = MessageTemplate{key, chinese ? texts.first : texts.second};
      t.order.push_back(key);
    }
  }
  return t;
}

std::string Join(const std::vector<std::string>& values) {
  std::string out;
  for (std::size_t i = 0; i < values.size(); ++i) out += (i ? ":" : "") + values[i];
  return out;
}

}  // namespace

const std::map<std::string, MessageTemplate>& MessageTemplate::Dic() { return Data().msData; }

std::optional<MessageTemplate> MessageTemplate::Tem(const std::vector<std::string>& values) {
  const auto& dic = Dic();
  auto it = dic.find(Join(values));
  if (it == dic.end()) return std::nullopt;
  return it->second;
}

std::vector<MessageTemplate> MessageTemplate::Lis(const std::vector<std::string>& values) {
  const std::string prefix = Join(values) + ":";
  std::vector<MessageTemplate> out;
  Table& t = Data();
  for (auto& key : t.order)
    if ((key + ":").compare(0, prefix.size(), prefix) == 0) out.push_back(t.msData[key]);
  return out;
}
