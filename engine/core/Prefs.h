#pragma once
// The game's preferences: a static front over the store the engine opens in its data folder.
// With no store bound, gets return their defaults and sets do nothing (logging one error until a
// store is bound again). The owner binds nullptr before it destroys the store; a bound store that is
// destroyed unbinds itself.
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class PrefsStore;

// A text made in pieces: the function hands each piece of the whole text, in order, to the sink it
// is given. It may be called more than once and gives the same text every time.
using TextSink = std::function<void(std::string_view)>;
using TextPieces = std::function<void(const TextSink&)>;

class Prefs {
 public:
  static void Bind(PrefsStore* store);
  static PrefsStore* Current();

  static bool SetInt(std::string_view key, std::int32_t value);
  static bool SetFloat(std::string_view key, float value);
  static bool SetString(std::string_view key, std::string_view value);
  // A text handed over (a temporary or a moved string) becomes the stored value as it is, not a copy:
  // large records such as a level's snapshot are held once while they are saved.
  template <std::same_as<std::string> S>
  static bool SetString(std::string_view key, S&& value) {
    return SetOwnedString(key, std::move(value));
  }

  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");

  static bool HasKey(std::string_view key);
  static bool DeleteKey(std::string_view key);
  static bool DeleteAll();
  static bool Save();
  static bool SetOwnedString(std::string_view key, std::string value);
  // A long text goes from its pieces into the file without ever being held whole (PrefsStore).
  // Inside a batch `write` is kept, and may be called again, until the batch ends.
  static bool SetStringPieces(std::string_view key, TextPieces write);

  // Saves every set and deletion made while it lives in one commit, when it ends: a purchase's
  // price and what it bought land together or not at all. The engine runs every frame and the
  // leave sequence in one.
  class [[nodiscard]] Batch {
   public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    PrefsStore* store_;
  };
};

}  // namespace engine
