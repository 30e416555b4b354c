/*
 * Forwards typed settings to the engine preferences and saves after each write, so a value does
 * not wait for some later save; several writes in a row therefore save several times.
 */
#include "services/GameTools.h"

#include "engine/core/Prefs.h"

using engine::Prefs;

void GameTools::SetConfig(const std::string& name, const std::string& value) {
  Prefs::SetString(name, value);
  Prefs::Save();
}
void GameTools::SetConfig(const std::string& name, int value) {
  Prefs::SetInt(name, value);
  Prefs::Save();
}
void GameTools::SetConfig(const std::string& name, float value) {
  Prefs::SetFloat(name, value);
  Prefs::Save();
}
std::string GameTools::GetConfig(const std::string& name, const std::string& defaultValue) {
  return Prefs::GetString(name, defaultValue);
}
int GameTools::GetConfig_Int(const std::string& name, int defaultValue) { return Prefs::GetInt(name, defaultValue); }
float GameTools::GetConfig_Float(const std::string& name, float defaultValue) {
  return Prefs::GetFloat(name, defaultValue);
}
