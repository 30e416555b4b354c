#pragma once
// The name a serialiser records for a type, and uses in its log lines.
//
// A type may name itself with `static constexpr const char* SerialName = "PetItem";`, which keeps
// its files readable when it moves to another namespace or the compiler changes. Otherwise the
// name is the compiler's spelling of the type ("PetItem", "std::vector<int>").
#include <string>
#include <string_view>

class SerialTypeName {
 public:
  template <class T>
  static std::string Of() {
    if constexpr (requires { T::SerialName; }) {
      return std::string(T::SerialName);
    } else {
      return std::string(Spelling<T>());
    }
  }

 private:
  template <class T>
  static constexpr std::string_view Spelling() {
    // "... [with T = PetItem; ...]" (GCC) or "... [T = PetItem]" (Clang).
    constexpr std::string_view full = __PRETTY_FUNCTION__;
    constexpr std::string_view key = "T = ";
    constexpr std::size_t start = full.find(key) + key.size();
    constexpr std::size_t stop = full.find_first_of(";]", start);
    return full.substr(start, stop - start);
  }
};
