#include "engine/net/WebReplyHeaders.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine {

namespace {

std::string_view Trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  return s;
}

bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

bool WebReplyHeaders::Add(std::string_view line) {
  if (line.substr(0, 5) == "HTTP/") {
    Clear();
    statusLine_ = std::string(Trim(line));
    const std::size_t space = statusLine_.find(' ');
    if (space != std::string::npos) {
      long code = 0;
      const char* first = statusLine_.data() + space + 1;
      const char* last = statusLine_.data() + statusLine_.size();
      auto [end, ec] = std::from_chars(first, last, code);
      if (ec == std::errc() && end != first && code >= 0 && code < 1000) status_ = code;
    }
    return false;
  }
  const std::string_view text = Trim(line);
  if (text.empty()) return true;
  const std::size_t colon = text.find(':');
  if (colon != std::string_view::npos && colon > 0)
    headers_.push_back({std::string(Trim(text.substr(0, colon))), std::string(Trim(text.substr(colon + 1)))});
  return false;
}

void WebReplyHeaders::Clear() {
  status_ = 0;
  statusLine_.clear();
  headers_.clear();
}

std::string WebReplyHeaders::Get(std::string_view name) const {
  for (auto it = headers_.rbegin(); it != headers_.rend(); ++it)
    if (SameText(it->first, name)) return it->second;
  return {};
}

std::int64_t WebReplyHeaders::Number(std::string_view name, std::int64_t fallback) const {
  const std::string text = Get(name);
  std::int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  return ec == std::errc() && end != text.data() && end == text.data() + text.size() ? v : fallback;
}

}  // namespace engine
