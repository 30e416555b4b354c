#pragma once
// Packs entries into a bundle file of the format AssetBundle reads (a build-time tool; the game
// only reads bundles). Entry names are the lower-case asset paths; names that would leave the
// bundle folder are refused.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace AssetBundles {

class AssetBundleWriter {
 public:
  using Entries = std::map<std::string, std::vector<std::uint8_t>>;

  // The archive's bytes; nothing (logged) when an entry name is refused or packing fails.
  static std::optional<std::vector<std::uint8_t>> Pack(const Entries& entries);
  // Packs into a file, creating its folder; false (logged) on failure.
  static bool Write(const std::string& path, const Entries& entries);
  static std::vector<std::uint8_t> Text(const std::string& text) { return {text.begin(), text.end()}; }
};

}  // namespace AssetBundles
