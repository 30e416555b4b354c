#pragma once
// Older dictionary helpers kept for code written against them; new code uses MyCollections::GetOrAdd.
#include <functional>
#include <type_traits>
#include <utility>

#include "base/MyCollections.h"

namespace BRISEL {

class MyObsoleteExtensions {
 public:
  // GetOrAdd with `customDefault`.
  template <class M, class V>
    requires(!std::is_invocable_v<V&>)
  static typename M::mapped_type& GetOrDefault(M& dictionary, const typename M::key_type& key, V&& customDefault) {
    return MyCollections::GetOrAdd(dictionary, key, std::forward<V>(customDefault));
  }
  // The generator runs on every call, also when the key exists; its result is then dropped.
  template <class M, class G>
    requires std::is_invocable_v<G&>
  static typename M::mapped_type& GetOrDefault(M& dictionary, const typename M::key_type& key,
                                               G&& customDefaultGenerator) {
    typename M::mapped_type made = std::invoke(customDefaultGenerator);
    return MyCollections::GetOrAdd(dictionary, key, std::move(made));
  }
};

}  // namespace BRISEL
