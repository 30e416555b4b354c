#pragma once
// One row of the game's sound table, keyed "Common:" + a short name. The table is filled in code
// on first use.
#include <map>
#include <optional>
#include <string>
#include <vector>

struct SoundTemplate {
  std::string key;
  // Comma-separated keys: while one of them plays, this sound is refused.
  std::string MutexSoundID;
  // Comma-separated keys stopped before this sound starts.
  std::string MutexAndStopSoundID;
  // One clip name, or several joined by ':' of which one is picked per play.
  std::string Name;
  float Delay = 0;
  bool IsLoop = false;
  float Volume = 1;

  static const std::map<std::string, SoundTemplate>& Dic();
  // The row whose key is the values joined by ':'.
  static std::optional<SoundTemplate> Tem(const std::vector<std::string>& values);
  // The rows, in table order, whose key lies under the values joined by ':' ({"Common"}: all).
  static std::vector<SoundTemplate> Lis(const std::vector<std::string>& values);
};
