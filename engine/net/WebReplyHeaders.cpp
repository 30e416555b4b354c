/*
 * Collects a reply's status and headers line by line and answers lookups by name. A new status
 * line wipes what came before, so after a redirect only the last reply's headers remain.
 */
#include "engine/net/WebReplyHeaders.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/Strings.h"

namespace engine {

namespace {


}  // namespace

bool WebReplyHeaders::Add(std::string_view line) {
  if (line.substr(0, 5) == "HTTP/") {
    Clear();
    statusLine_ = std::string(Strings::Trim(line));
    const std::size_t space = statusLine_.find(' ');
    if (space != std::string::npos) {
      long code = 0;
      const char* first = statusLine_.data() + space + 1;
      const char* last = statusLine_.data() + statusLine_.size();
      auto [end, ec] = std::from_chars(first, last, code);
      // Parsing stops at the first non-digit, so "HTTP/1.1 404 Not Found" gives 404. Anything else
      // leaves the 0 set by Clear.
      if (ec == std::errc() && end != first && code >= 0 && code < 1000) status_ = code;
    }
    return false;
  }
  const std::string_view text = Strings::Trim(line);
  if (text.empty()) return true;
  const std::size_t colon = text.find(':');
  // Splits at the first colon only, so a value may hold more of them; a line without a name is
  // dropped.
  if (colon != std::string_view::npos && colon > 0)
    headers_.push_back({std::string(Strings::Trim(text.substr(0, colon))), std::string(Strings::Trim(text.substr(colon + 1)))});
  return false;
}

void WebReplyHeaders::Clear() {
  status_ = 0;
  statusLine_.clear();
  headers_.clear();
}

std::string WebReplyHeaders::Get(std::string_view name) const {
  // Searched from the back so that the last of several equal names wins.
  for (auto it = headers_.rbegin(); it != headers_.rend(); ++it)
    if (Strings::EqualsIgnoreCase(it->first, name)) return it->second;
  return {};
}

std::int64_t WebReplyHeaders::Number(std::string_view name, std::int64_t fallback) const {
  return Strings::ParseWhole<std::int64_t>(Get(name)).value_or(fallback);
}

}  // namespace engine
