/*
 * The argument's type picks how SetConfig stores a value, while the getters name theirs, so both
 * sides of a setting must agree on text, int or float.
 */
#pragma once
// Settings kept by name in the preferences, outside the saved store.
#include <string>

class GameTools {
 public:
  static void SetConfig(const std::string& name, const std::string& value);
  // `value` must not be null, as a std::string cannot be built from it.
  static void SetConfig(const std::string& name, const char* value) { SetConfig(name, std::string(value)); }
  static void SetConfig(const std::string& name, int value);
  // Pass 1.5f, not 1.5: a double converts equally well to int and float, so the call would be
  // ambiguous.
  static void SetConfig(const std::string& name, float value);
  static std::string GetConfig(const std::string& name, const std::string& defaultValue);
  static int GetConfig_Int(const std::string& name, int defaultValue);
  static float GetConfig_Float(const std::string& name, float defaultValue);
};
