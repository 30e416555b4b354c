/*
 * Declares a stateless adapter: with no data members, one instance can replace another without
 * anything to carry over.
 */
#pragma once
// The play field's window requests, answered by the window manager and the in-play screen.
#include "field/FieldWindows.h"

class InterfaceFieldWindows : public FieldWindows {
 public:
  bool HasWindowRoot() const override;
  // Null without a window manager, so callers must check the result.
  engine::Camera* InterfaceCamera() const override;
  void CreatFloatingTips(const std::string& text) override;
  void CreatMoneyAdd(int num) override;
  void OpenGamePlay() override;
  void SetGamePlayShown(bool shown) override;
  GamePlayProps* GamePlayPropsPanel() const override;
  GamePlayProps* OpenGamePlayPropsPanel() const override;
  void SetBagInfinity(bool on) override;
  // undo runs when the station's window closes, not when it opens, and may be empty.
  void OpenStation(EStation station, std::function<void()> undo) override;
  void OpenLevelMap() override;
  void OpenPropsOffer(PropsConfig* config, std::function<void()> onGetProps) override;
  void ClosePropsOffer(PropsConfig* config) override;
  void OpenSafeDial(SafeUnit& safe) override;
  void OpenDiamondDouble(int diamonds, EDiamondSource source) override;
  void OpenBonusRoom(std::function<void()> onOpen) override;
};
