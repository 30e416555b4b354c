#pragma once
// Records to JSON text, in memory or in a file, through the saved-record mapper (engine/core/
// JsonRecord.h: a record lists its members with Visit). Failures are logged and answered with false.
#include <string>

#include "base/SerialTypeName.h"
#include "engine/core/JsonRecord.h"

class SimpleJsonWriter {
 public:
  // True with the record's JSON text in `text`.
  template <class T>
  static bool WriteToString(const T& obj, std::string& text) {
    text = engine::JsonRecord::ToText(obj);
    return true;
  }

  // Makes the path's folder (a bare file name needs none), writes the text as UTF-8 without a
  // byte-order mark, replacing any file.
  template <class T>
  static bool WriteToFile(const T& obj, const std::string& path) {
    std::string text;
    if (!WriteToString(obj, text)) return false;
    return WriteFile(path, text, SerialTypeName::Of<T>());
  }

 private:
  static bool WriteFile(const std::string& path, const std::string& text, const std::string& type);
};
