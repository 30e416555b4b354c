/*
 * Byte-wise text helpers that use fixed ASCII rules, so the process locale has no effect on them.
 */
#include "engine/core/Strings.h"

namespace engine {

namespace {
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}  // namespace

std::string Strings::ToLower(std::string text) {
  for (char& c : text) c = LowerAscii(c);
  return text;
}

bool Strings::EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

// The result views the caller's characters, which must outlive it; all-blank text gives an empty
// view.
std::string_view Strings::Trim(std::string_view text) {
  while (!text.empty() && Blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && Blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string Strings::ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  if (from.empty()) return text;
  // Searching resumes after the inserted text, so replacing "a" by "aa" ends: "aba" becomes
  // "aabaa".
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace engine
