/*
 * Turns requests from the play field into calls on the window manager, the in-play screen and the
 * props window. Nothing is cached: the manager or screen is looked up on each call, and when it is
 * missing the request is dropped or null is returned. The station, safe and bonus room windows
 * hide the in-play screen when they open and show it again through a close callback.
 */
#include "ui/InterfaceFieldWindows.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "field/GamePlayProps.h"
#include "field/SafeUnit.h"
#include "ui/UIBonusRoom.h"
#include "ui/UIDiamondDouble.h"
#include "ui/UIGamePlay.h"
#include "ui/UIManager.h"
#include "ui/UIProps.h"
#include "ui/UISafe.h"

namespace {
// Window callbacks may outlive this object (a later install replaces it), so they call this.
void ShowGamePlay(bool shown) {
  if (UIGamePlay* play = UIGamePlay::Instance()) play->gameObject().SetActive(shown);
}
}  // namespace

bool InterfaceFieldWindows::HasWindowRoot() const { return UIManager::Instance() != nullptr; }

engine::Camera* InterfaceFieldWindows::InterfaceCamera() const {
  UIManager* ui = UIManager::Instance();
  return ui ? ui->m_Camera.get() : nullptr;
}

void InterfaceFieldWindows::CreatFloatingTips(const std::string& text) {
  if (UIManager* ui = UIManager::Instance()) ui->CreatFloatingTips(text);
}

void InterfaceFieldWindows::CreatMoneyAdd(int num) {
  if (UIManager* ui = UIManager::Instance()) ui->CreatMoneyAdd(num);
}

void InterfaceFieldWindows::OpenGamePlay() {
  if (UIManager* ui = UIManager::Instance()) ui->OpenWindow<UIGamePlay>(EUIName::GamePlay);
}

void InterfaceFieldWindows::SetGamePlayShown(bool shown) { ShowGamePlay(shown); }

GamePlayProps* InterfaceFieldWindows::GamePlayPropsPanel() const {
  UIGamePlay* play = UIGamePlay::Instance();
  return play ? play->Props.get() : nullptr;
}

// Asks the manager for the open in-play window, while GamePlayPropsPanel takes whatever instance
// exists, whether or not the manager has it open.
GamePlayProps* InterfaceFieldWindows::OpenGamePlayPropsPanel() const {
  UIManager* ui = UIManager::Instance();
  UIGamePlay* play = ui ? ui->GetOpenWindow<UIGamePlay>(EUIName::GamePlay) : nullptr;
  return play ? play->Props.get() : nullptr;
}

void InterfaceFieldWindows::SetBagInfinity(bool on) {
  if (UIGamePlay* play = UIGamePlay::Instance()) play->SetBagInfinity(on);
}

void InterfaceFieldWindows::OpenStation(EStation station, std::function<void()> undo) {
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  EUIName name = EUIName::Upgrade;
  switch (station) {
    case EStation::Upgrade: name = EUIName::Upgrade; break;
    case EStation::Pet: name = EUIName::Pet; break;
    case EStation::Generator: name = EUIName::Generator; break;
    case EStation::Skin: name = EUIName::Skin; break;
  }
  // The base window type is enough here because only OnCloseOpen is used, so one path serves all
  // four stations. Hiding the in-play screen inside the callback keeps it visible if the window
  // never opens.
  ui->OpenWindow<UIWindowBase>(name, [undo = std::move(undo)](UIWindowBase* win) {
    ShowGamePlay(false);
    auto previous = win->OnCloseOpen;
    // The handler already on the window is kept and runs first, then undo, then the in-play screen
    // returns. Assigning without calling previous would drop whatever the window had set for
    // itself.
    win->OnCloseOpen = [previous, undo] {
      if (previous) previous();
      if (undo) undo();
      ShowGamePlay(true);
    };
  });
}

// Unlike the stations, the map leaves the in-play screen as it is.
void InterfaceFieldWindows::OpenLevelMap() {
  if (UIManager* ui = UIManager::Instance()) ui->OpenWindow<UIWindowBase>(EUIName::Level);
}

void InterfaceFieldWindows::OpenPropsOffer(PropsConfig* config, std::function<void()> onGetProps) {
  UIProps::OpenWin(config, std::move(onGetProps));
}

void InterfaceFieldWindows::ClosePropsOffer(PropsConfig* config) { UIProps::CloseWin(config); }

void InterfaceFieldWindows::OpenSafeDial(SafeUnit& safe) {
  UIManager* ui = UIManager::Instance();
  if (!ui) {
    engine::Log::Warning("SafeUnit: no window manager for the dial");
    return;
  }
  // The callback may run after this call has returned, when a plain reference could dangle; a Ref
  // reads as null once its object is destroyed.
  engine::Ref<SafeUnit> self(&safe);
  ui->OpenWindow<UISafe>(EUIName::Safe, [self](UISafe* win) {
    ShowGamePlay(false);
    // Registered before Open, so the way back to the in-play screen is in place before the dial
    // starts.
    win->AddCloseCallback([] { ShowGamePlay(true); });
    win->Open(self.get());
  });
}

void InterfaceFieldWindows::OpenDiamondDouble(int diamonds, EDiamondSource source) {
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  // Any source other than Safe is passed on as TrashStack, so a new source needs its own case
  // here.
  const UIDiamondDouble::ESource from =
      source == EDiamondSource::Safe ? UIDiamondDouble::ESource::Safe : UIDiamondDouble::ESource::TrashStack;
  ui->OpenWindow<UIDiamondDouble>(EUIName::DiamondDouble, [diamonds, from](UIDiamondDouble* w) { w->Open(diamonds, from); });
}

void InterfaceFieldWindows::OpenBonusRoom(std::function<void()> onOpen) {
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  // onOpen is handed to the window's own Open, after the in-play screen is hidden and the close
  // handler is chained as in OpenStation.
  ui->OpenWindow<UIBonusRoom>(EUIName::BonusRoom, [onOpen = std::move(onOpen)](UIBonusRoom* win) {
    ShowGamePlay(false);
    auto previous = win->OnCloseOpen;
    win->OnCloseOpen = [previous] {
      if (previous) previous();
      ShowGamePlay(true);
    };
    win->Open(onOpen);
  });
}
