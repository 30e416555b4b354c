#pragma once
// Reading the JSON text of a saved record. A text that does not read as the record is logged and
// kept under its key + ".corrupt", so nothing the player had is lost, and the record stays new.
#include <string>

#include "engine/core/JsonRecord.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

class SavedRecord {
 public:
  // Reads `text` into `record` with `read` (a callable taking the text, returning whether it read).
  // An empty text leaves the record new and is no fault.
  template <class Read>
  static bool Load(const std::string& key, const std::string& text, Read&& read) {
    if (text.empty()) return false;
    if (read(text)) return true;
    KeepCorrupt(key, text);
    return false;
  }

  template <class T>
  static bool LoadInto(const std::string& key, const std::string& text, T& record) {
    return Load(key, text, [&](const std::string& t) { return engine::JsonRecord::FromText(t, record); });
  }

  static void KeepCorrupt(const std::string& key, const std::string& text) {
    engine::Log::Error("The saved record '" + key + "' could not be read; it is kept as '" + key +
                       ".corrupt' and a new record is used");
    engine::Prefs::SetString(key + ".corrupt", text);
    engine::Prefs::Save();
  }
};
