/*
 * Opens zip archives as content bundles and turns their entries into engine assets on demand. Both
 * load functions end in Open, which indexes the entries under lower-case names and hands the
 * bundle to the engine's resources. A load by name resolves the entry, tries the record of loaded
 * objects, then runs the decoder chosen by asset type and extension. Decoders pass what they
 * create to Keep, which marks it as owned, so Unload can release those assets and leave shared
 * templates alone. Unload releases the bundle itself, so nothing may use the pointer afterwards.
 */
#include "bundles/AssetBundle.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "base/CryptUtils.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Strings.h"
#include "engine/core/ZipArchive.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace AssetBundles {

namespace {

// Returns the extension with its dot, the form the decoder keys use. A dot before the last slash
// belongs to a folder, so "assets/v1.2/readme" has no extension.
std::string Extension(const std::string& entry) {
  const auto slash = entry.rfind('/');
  const auto dot = entry.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  return entry.substr(dot);
}

std::string WithoutExtension(const std::string& entry) {
  const std::string ext = Extension(entry);
  return entry.substr(0, entry.size() - ext.size());
}

// Drops the folders and the last extension: "assets/ui/icon.png" becomes "icon".
std::string FileStem(const std::string& entry) {
  const std::string stem = WithoutExtension(entry);
  const auto slash = stem.rfind('/');
  return slash == std::string::npos ? stem : stem.substr(slash + 1);
}

using DecoderKey = std::pair<std::type_index, std::string>;

// Returns null without a message on bad data; LoadAsset logs the failure for the decoders.
engine::Object* DecodeClip(AssetBundle& bundle, const std::string& entry, const std::vector<std::uint8_t>& bytes) {
  auto clip = engine::AudioClip::FromWav(WithoutExtension(entry), bytes.data(), bytes.size());
  if (!clip) return nullptr;
  return bundle.Keep(std::type_index(typeid(engine::AudioClip)), entry, std::move(clip));
}

engine::Object* DecodeTexture(AssetBundle& bundle, const std::string& entry, const std::vector<std::uint8_t>& bytes) {
  auto texture = std::make_unique<engine::Texture2D>();
  if (!texture->LoadImage(bytes.data(), bytes.size())) return nullptr;
  return bundle.Keep(std::type_index(typeid(engine::Texture2D)), entry, std::move(texture));
}

// Ignores its own bytes and loads the same entry again as a texture, so the sprite shares the one
// Texture2D the bundle holds for that image. The two do not clash, because loaded objects are
// keyed by type as well as entry.
engine::Object* DecodeSprite(AssetBundle& bundle, const std::string& entry, const std::vector<std::uint8_t>&) {
  auto* texture = bundle.LoadAsset<engine::Texture2D>(entry);
  if (!texture) return nullptr;
  auto sprite = engine::Sprite::Create(WithoutExtension(entry),
                                       engine::Rect(0, 0, static_cast<float>(texture->width()),
                                                    static_cast<float>(texture->height())));
  sprite->SetTexture(texture);
  return bundle.Keep(std::type_index(typeid(engine::Sprite)), entry, std::move(sprite));
}

// A template reference resolves only to a template the game registered in code.
engine::Object* DecodeTemplate(AssetBundle&, const std::string& entry, const std::vector<std::uint8_t>& bytes) {
  const std::string text(bytes.begin(), bytes.end());
  // Trimming lets the text end in a newline without breaking the name lookup.
  const std::string name(engine::Strings::Trim(text));
  if (!engine::Resources::HasTemplate(name)) {
    engine::Log::Error("The bundle entry '" + entry + "' names no registered template: '" + name + "'");
    return nullptr;
  }
  // The template belongs to the engine's resources, so it does not go through Keep.
  return engine::Resources::LoadTemplate(name);
}

// The table is built on first use, so RegisterDecoder works however early it is called. Since
// ".png" serves both textures and sprites, the type is part of the key.
std::map<DecoderKey, AssetBundle::Decoder>& Decoders() {
  static std::map<DecoderKey, AssetBundle::Decoder> decoders = [] {
    std::map<DecoderKey, AssetBundle::Decoder> d;
    d[{std::type_index(typeid(engine::AudioClip)), ".wav"}] = &DecodeClip;
    d[{std::type_index(typeid(engine::Texture2D)), ".png"}] = &DecodeTexture;
    d[{std::type_index(typeid(engine::Sprite)), ".png"}] = &DecodeSprite;
    d[{std::type_index(typeid(engine::SceneObject)), ".prefab"}] = &DecodeTemplate;
    return d;
  }();
  return decoders;
}

}  // namespace

// Defined here, where ZipArchive is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
AssetBundle::~AssetBundle() = default;

AssetBundle* AssetBundle::LoadFromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::Log::Error("Cannot open the bundle file " + path);
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  const std::string s = text.str();
  return Open(std::vector<std::uint8_t>(s.begin(), s.end()), path);
}

AssetBundle* AssetBundle::LoadFromMemory(std::vector<std::uint8_t> bytes, std::uint32_t crc) {
  if (crc != 0) {
    const auto actual = static_cast<std::uint32_t>(CryptUtils::CRC32(bytes));
    if (actual != crc) {
      engine::Log::Errorf("Bundle bytes fail their check value: {:X} instead of {:X}", actual, crc);
      return nullptr;
    }
  }
  return Open(std::move(bytes), "memory");
}

// Takes over the bytes and passes them on to the archive; origin is used only in the log message.
AssetBundle* AssetBundle::Open(std::vector<std::uint8_t> bytes, const std::string& origin) {
  std::string why;
  std::unique_ptr<engine::ZipArchive> archive = engine::ZipArchive::Open(std::move(bytes), kMaxEntries, why);
  if (!archive) {
    engine::Log::Error("Not a content bundle (" + origin + "): " + why);
    return nullptr;
  }
  auto bundle = std::make_unique<AssetBundle>();
  // With emplace the first entry wins when two names differ only in case.
  for (const engine::ZipArchive::File& file : archive->files())
    bundle->entries_.emplace(engine::Strings::ToLower(file.name), file.index);
  bundle->archive_ = std::move(archive);
  // The pointer is taken before the move, because the bundle's id is needed in the same call that
  // gives the bundle away. The id in the path keeps two bundles opened from one file apart.
  AssetBundle* raw = bundle.get();
  engine::Resources::Add<AssetBundle>("AssetBundle/" + std::to_string(raw->InstanceId()), std::move(bundle));
  return raw;
}

std::int32_t AssetBundle::GetHashCode() const {
  // The mask keeps the low 31 bits, so the result is never negative; an id of 0x80000000 would
  // become 0 and is returned as 1.
  const auto id = static_cast<std::int32_t>(InstanceId() & 0x7fffffff);
  return id == 0 ? 1 : id;
}

// Tries the exact name, then the name without extension, then the bare file name. The last two
// scan in alphabetical order and take the first match. The asset type plays no part: with
// "a/click.png" and "a/click.wav", "click" means the image.
std::string AssetBundle::FindEntry(const std::string& name) const {
  const std::string key = engine::Strings::ToLower(name);
  if (entries_.count(key)) return key;
  for (const auto& [entry, index] : entries_)
    if (WithoutExtension(entry) == key) return entry;
  for (const auto& [entry, index] : entries_)
    if (FileStem(entry) == key) return entry;
  return {};
}

bool AssetBundle::Contains(const std::string& name) const { return !FindEntry(name).empty(); }

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> names;
  for (const auto& [entry, index] : entries_)
    if (Extension(entry) != ".scene") names.push_back(entry);
  return names;
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
  std::vector<std::string> names;
  for (const auto& [entry, index] : entries_)
    if (Extension(entry) == ".scene") names.push_back(entry);
  return names;
}

// Expects the exact lower-case key, as FindEntry returns it. An unknown entry gives nothing
// without a message; a failed read is logged when the archive gives a reason.
std::optional<std::vector<std::uint8_t>> AssetBundle::ReadEntry(const std::string& entry) const {
  auto it = entries_.find(entry);
  if (it == entries_.end() || !archive_) return std::nullopt;
  std::string why;
  auto bytes = archive_->Read(it->second, kMaxEntryBytes, why);
  if (!bytes && !why.empty()) engine::Log::Error("The bundle entry '" + entry + "' " + why);
  return bytes;
}

engine::Object* AssetBundle::LoadAsset(std::type_index type, const std::string& name) {
  const std::string entry = FindEntry(name);
  if (entry.empty()) return nullptr;
  auto key = std::make_pair(type, entry);
  if (auto it = loaded_.find(key); it != loaded_.end()) {
    // The reference reads null once the object has been released elsewhere; the stale record is
    // then dropped and the entry decoded again.
    if (engine::Object* o = it->second.object.get()) return o;
    loaded_.erase(it);
  }
  // The type must match a registered one exactly, so asking for a base class finds no decoder.
  auto decoder = Decoders().find({type, Extension(entry)});
  if (decoder == Decoders().end()) return nullptr;
  auto bytes = ReadEntry(entry);
  if (!bytes) return nullptr;
  // The decoder may call LoadAsset or Keep and so change loaded_; no iterator or slot is held
  // across this call.
  engine::Object* object = decoder->second(*this, entry, *bytes);
  if (!object) {
    engine::Log::Error("The bundle entry '" + entry + "' could not be loaded");
    return nullptr;
  }
  // Assets made by Keep are already listed as owned; templates belong to the resources.
  auto& slot = loaded_[key];
  // For a template the slot has just been created empty. It is filled with owned left false, so
  // later loads find it and Unload passes over it.
  if (!slot.object) slot.object = object;
  return object;
}

// Takes ownership and returns the pointer the resources now hold. Decoders must use it with the
// type and entry they were called for, or LoadAsset would not find the owned record.
engine::Asset* AssetBundle::Keep(std::type_index type, const std::string& entry, std::unique_ptr<engine::Asset> asset) {
  if (!asset) return nullptr;
  // An identity the decoder already set is left as it is.
  if (asset->path().empty()) asset->SetIdentity(WithoutExtension(entry));
  engine::Asset* kept = engine::Resources::AddAsset(
      type, "AssetBundle/" + std::to_string(InstanceId()) + "/" + entry, std::move(asset));
  loaded_[{type, entry}] = Loaded{engine::Ref<engine::Object>(kept), true};
  return kept;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  if (unloadAllLoadedObjects) {
    // Only owned records are released, and those whose object has already gone are skipped.
    for (auto& [key, loaded] : loaded_)
      if (loaded.owned)
        if (engine::Object* o = loaded.object.get()) engine::Resources::UnloadAsset(o);
  }
  loaded_.clear();
  // Last: this releases the bundle itself.
  engine::Resources::UnloadAsset(this);
}

// Replaces an existing decoder for the same pair, for all bundles. The extension needs its dot and
// lower case, as in ".json", because it is compared with what Extension returns for lower-case
// entries.
void AssetBundle::RegisterDecoder(std::type_index type, const std::string& extension, Decoder decoder) {
  Decoders()[{type, extension}] = std::move(decoder);
}

}  // namespace AssetBundles
