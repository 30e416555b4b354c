// Reply headers as a server sends them, line by line: status lines, headers, redirects and
// interim answers, and the numbers read from them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/net/WebReplyHeaders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  engine::WebReplyHeaders reply;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::size_t take = end == std::string_view::npos ? rest.size() : end + 1;
    if (reply.Add(rest.substr(0, take))) {
      (void)reply.status();
      (void)reply.Get("Location");
      (void)reply.Number("Content-Length");
      (void)reply.Get("Content-Range");
    }
    rest.remove_prefix(take);
  }
  return 0;
}
