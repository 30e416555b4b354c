/*
 * Passes the services' questions and requests on to the game's statics and singletons. Saved
 * values come straight from GameData, while calls that need a manager instance check for it first
 * and otherwise return a neutral value or do nothing.
 */
#include "ui/GameServiceHost.h"

#include "field/GameManager.h"
#include "state/GameData.h"
#include "state/LevelConfig.h"
#include "state/LevelDataManager.h"
#include "state/LocalizationSetting.h"
#include "ui/UIManager.h"

int GameServiceHost::GetLevelIndex() const { return GameData::GetLevelIndex(); }
int GameServiceHost::GetVideoTicket() const { return GameData::GetVideoTicket(); }
// The amount is a change to the balance, so -1 takes one ticket.
void GameServiceHost::SpendVideoTicket() { GameData::SetVideoTicket(-1, std::nullopt, true); }
bool GameServiceHost::GetGDPR_EUUser() const { return GameData::GetGDPR_EUUser(); }
bool GameServiceHost::GetGDPR_Analytics() const { return GameData::GetGDPR_Analytics(); }
bool GameServiceHost::GetUserABTest() const { return GameData::GetUserABTest(); }
std::string GameServiceHost::Version_ABTest() const { return GameData::Version_ABTest(); }
void GameServiceHost::SetLogin() { GameData::SetLogin(); }

std::optional<int> GameServiceHost::CurrentLevelIndex() const {
  const LevelConfig* level = GameManager::CurrentLevel();
  // None keeps "no level in play" apart from a real index.
  if (!level) return std::nullopt;
  return level->Index;
}

int GameServiceHost::GetLevelPlayTimes(int levelIndex) const {
  const LevelDataManager* levels = LevelDataManager::Instance();
  // Without a level data manager each level counts as played 0 times.
  return levels ? levels->GetLevelPlayTimes(levelIndex) : 0;
}

void GameServiceHost::CreatFloatingTipsOf(const std::string& key) {
  // The key is translated here, so the window manager receives finished text.
  if (UIManager* ui = UIManager::Instance()) ui->CreatFloatingTips(LocalizationSetting::GetString(key));
}

void GameServiceHost::CreatVideoTicketAnimation() {
  if (UIManager* ui = UIManager::Instance()) ui->CreatVideoTicketAnimation();
}
