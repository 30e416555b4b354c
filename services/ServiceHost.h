#pragma once
// What the services need from the game above them: the saved progress, the level in play and the
// windows. The game installs its own at start-up; until then the answers are those of a fresh
// install with no level in play and no windows.
#include <memory>
#include <optional>
#include <string>

class ServiceHost {
 public:
  virtual ~ServiceHost() = default;

  // The installed host; the fresh-install answers before anything is installed.
  static ServiceHost& Current();
  static void Install(std::unique_ptr<ServiceHost> host);

  // The saved progress.
  virtual int GetLevelIndex() const { return 0; }
  virtual int GetVideoTicket() const { return 0; }
  // Takes one video ticket from the store.
  virtual void SpendVideoTicket() {}
  virtual bool GetGDPR_EUUser() const { return false; }
  virtual bool GetGDPR_Analytics() const { return false; }
  virtual bool GetUserABTest() const { return false; }
  virtual std::string Version_ABTest() const { return ""; }
  virtual void SetLogin() {}

  // The index of the level in play; none outside a level.
  virtual std::optional<int> CurrentLevelIndex() const { return std::nullopt; }
  // How often the level was played; 0 without level records.
  virtual int GetLevelPlayTimes(int levelIndex) const {
    (void)levelIndex;
    return 0;
  }

  // The floating tip with the text of a localisation key.
  virtual void CreatFloatingTipsOf(const std::string& key) { (void)key; }
  virtual void CreatVideoTicketAnimation() {}
};
