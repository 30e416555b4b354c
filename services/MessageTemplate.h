#pragma once
// The texts of the three return reminders, in Chinese or English by the application setting's
// language (fixed by the first use in a run).
#include <map>
#include <optional>
#include <string>
#include <vector>

struct MessageTemplate {
  std::string key;
  std::string Text;

  static const std::map<std::string, MessageTemplate>& Dic();
  // The row whose key is the values joined by ':'.
  static std::optional<MessageTemplate> Tem(const std::vector<std::string>& values);
  // Rows in table order whose key + ':' starts with the values joined by ':' + ':'.
  static std::vector<MessageTemplate> Lis(const std::vector<std::string>& values);
};
