#pragma once
// What the play field asks of the windows above it. The interface installs its own at start-up;
// until then (and in a run without windows) every request does nothing and every question answers
// "none", as a missing window manager did.
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Camera;
}
class GamePlayProps;
class PropsConfig;
class SafeUnit;

class FieldWindows {
 public:
  // The truck's stations that take over the screen while open.
  enum class EStation { Upgrade, Pet, Generator, Skin };
  // Where the diamonds of a diamond-doubling offer came from.
  enum class EDiamondSource { Safe, TrashStack };

  virtual ~FieldWindows() = default;

  // The installed windows; a do-nothing set before anything is installed.
  static FieldWindows& Current();
  static void Install(std::unique_ptr<FieldWindows> windows);

  // Whether the window root is loaded.
  virtual bool HasWindowRoot() const { return false; }
  // The camera of the window root; none without one.
  virtual engine::Camera* InterfaceCamera() const { return nullptr; }
  virtual void CreatFloatingTips(const std::string& text) { (void)text; }
  virtual void CreatMoneyAdd(int num) { (void)num; }
  // Opens the in-play screen.
  virtual void OpenGamePlay() {}
  // Shows or hides the in-play screen, when there is one.
  virtual void SetGamePlayShown(bool shown) { (void)shown; }
  // The booster panel of the in-play screen; none without that screen.
  virtual GamePlayProps* GamePlayPropsPanel() const { return nullptr; }
  // The booster panel of the listed in-play window; none when that window is not open.
  virtual GamePlayProps* OpenGamePlayPropsPanel() const { return nullptr; }
  virtual void SetBagInfinity(bool on) { (void)on; }
  // Opens a station window: the in-play screen hides while it is open; on closing, `undo` runs
  // first and the in-play screen comes back.
  virtual void OpenStation(EStation station, std::function<void()> undo) {
    (void)station;
    (void)undo;
  }
  virtual void OpenLevelMap() {}
  // The pickup offer for a booster or the safe; `onGetProps` runs when the player takes it.
  virtual void OpenPropsOffer(PropsConfig* config, std::function<void()> onGetProps) {
    (void)config;
    (void)onGetProps;
  }
  virtual void ClosePropsOffer(PropsConfig* config) { (void)config; }
  // The safe's dial window, with the in-play screen hidden while it is open.
  virtual void OpenSafeDial(SafeUnit& safe) { (void)safe; }
  virtual void OpenDiamondDouble(int diamonds, EDiamondSource source) {
    (void)diamonds;
    (void)source;
  }
  // The bonus-room offer, with the in-play screen hidden while it is open; `onOpen` opens the door.
  virtual void OpenBonusRoom(std::function<void()> onOpen) { (void)onOpen; }
};
