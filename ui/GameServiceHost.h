#pragma once
// The services' view of the game: the saved store, the level in play and the window manager.
#include "services/ServiceHost.h"

class GameServiceHost : public ServiceHost {
 public:
  int GetLevelIndex() const override;
  int GetVideoTicket() const override;
  void SpendVideoTicket() override;
  bool GetGDPR_EUUser() const override;
  bool GetGDPR_Analytics() const override;
  bool GetUserABTest() const override;
  std::string Version_ABTest() const override;
  void SetLogin() override;
  std::optional<int> CurrentLevelIndex() const override;
  int GetLevelPlayTimes(int levelIndex) const override;
  void CreatFloatingTipsOf(const std::string& key) override;
  void CreatVideoTicketAnimation() override;
};
