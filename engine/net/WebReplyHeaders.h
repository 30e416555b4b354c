#pragma once
// The status and headers of a reply as they arrive, one line at a time: a status line starts a new
// reply (after a redirect or an interim 100), "Name: value" lines add a header, and a blank line
// ends the reply's headers. Anything else is ignored.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class WebReplyHeaders {
 public:
  // True for the blank line that ends a reply's headers.
  bool Add(std::string_view line);
  void Clear();

  // 0 until a status line came, or when it has no number.
  long status() const { return status_; }
  const std::string& statusLine() const { return statusLine_; }
  // The last header of that name (case-insensitive); empty when absent.
  std::string Get(std::string_view name) const;
  // A header that is a whole number; `fallback` when absent or not a number.
  std::int64_t Number(std::string_view name, std::int64_t fallback = -1) const;
  const std::vector<std::pair<std::string, std::string>>& all() const { return headers_; }

 private:
  long status_ = 0;
  std::string statusLine_;
  std::vector<std::pair<std::string, std::string>> headers_;
};

}  // namespace engine
