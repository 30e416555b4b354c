#include "app/autoplay/AutoplayDriver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "field/CarController.h"
#include "field/CarMachine.h"
#include "field/DoorUnit.h"
#include "field/GameManager.h"
#include "field/InputManager.h"
#include "field/PlayerController.h"
#include "state/GameData.h"
#include "state/GameSetting.h"
#include "state/LevelConfig.h"
#include "state/LevelSetting.h"
#include "state/PlayerDataManager.h"
#include "state/VacuumConfig.h"
#include "state/VacuumSetting.h"
#include "ui/GuideManager.h"
#include "ui/UIManager.h"

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

namespace nozzle {

namespace {

Vector3 Flat(Vector3 v) {
  v.y = 0;
  return v;
}

// Where a person stands to walk through a door: in front of it, or just past it inside.
Vector3 Outside(const DoorUnit& d) { return Flat(d.transform().position() + d.transform().forward() * 1.8f); }
Vector3 Inside(const DoorUnit& d) { return Flat(d.transform().position() - d.transform().forward() * 2.0f); }

// The pieces still lying in the level: the trash and the gold behind the bonus door.
std::vector<SceneObject*> Pieces() {
  std::vector<SceneObject*> out;
  GameManager* level = GameManager::Instance();
  if (!level) return out;
  for (const auto* root : {level->RootTrash.get(), level->RootBonus.get()}) {
    if (!root) continue;
    for (engine::Transform* child : root->children())
      if (child->gameObject().activeInHierarchy() && child->position().y > -0.5f) out.push_back(&child->gameObject());
  }
  return out;
}

bool IsGold(const SceneObject& o) { return o.CompareTag("Gold"); }

engine::Transform* FindDescendant(engine::Transform& t, const std::string& name) {
  for (engine::Transform* child : t.children()) {
    if (child->gameObject().name() == name) return child;
    if (engine::Transform* found = FindDescendant(*child, name)) return found;
  }
  return nullptr;
}

// A level that still has trash but no three stars is left after this long once it has a star.
constexpr float kLevelBudget = 480.0f;
// Seconds spent chasing one piece before leaving it for later.
constexpr float kPieceBudget = 15.0f;
// Seconds between two clicks: a person's pace.
constexpr float kClickPace = 0.4f;

// The upgrades worth buying, most useful first: a bigger bag means fewer walks to the truck.
const char* const kUpgradeOrder[] = {"Bag", "SuckPower", "WindPower", "PlayerSpeed", "WindRotate", "Parts"};

Vector3 Front(const CarMachine& m) { return Flat(m.transform().position()) + Vector3(0, 0, 2.8f); }

int GuideStep() {
  GuideManager* guide = GuideManager::Instance();
  return guide ? guide->guideStep : GuideManager::kStepCount;
}

// The price of the level after `level`; none past the table's end (a saved level may be anything).
template <class Row>
int NextPrice(const std::vector<Row>& table, int level) {
  if (level < 0 || static_cast<std::size_t>(level) + 1 >= table.size()) return std::numeric_limits<int>::max();
  return table[static_cast<std::size_t>(level) + 1].money;
}

// "Root/Child/Button", as the event system finds objects by path.
std::string PathOf(const engine::Transform& t) {
  std::string path = t.gameObject().name();
  for (const engine::Transform* p = t.parent(); p; p = p->parent()) path = p->gameObject().name() + "/" + path;
  return path;
}

}  // namespace

AutoplayDriver& AutoplayDriver::Install() {
  AutoplayDriver& driver = engine::Engine::Get().System<AutoplayDriver>();
  if (!driver.input_) driver.input_ = engine::Input::UseScripted();
  return driver;
}

std::string AutoplayDriver::Describe() const {
  std::ostringstream s;
  s << "autoplay: rooms entered " << report_.roomsEntered << ", sales " << report_.sales << ", pieces skipped "
    << report_.skippedPieces << ", rooms skipped " << report_.skippedRooms << ", frames driving "
    << report_.framesDriving << ", windows closed " << report_.windowsClosed << ", upgrade clicks "
    << report_.upgradesClicked << ", levels entered by the map " << report_.mapsEntered << ", videos watched "
    << report_.videosWatched;
  static const char* const kPhases[] = {"to a room", "sweeping", "leaving a room", "to the sell machine", "selling",
                                        "to a machine", "at a machine", "idle"};
  s << "; last " << kPhases[static_cast<int>(phase_)] << " (step " << step_ << ", " << phaseTime_ << " s) at ("
    << position_.x << ", " << position_.z << ")";
  if (SceneObject* piece = piece_.get())
    s << ", piece at (" << piece->transform().position().x << ", " << piece->transform().position().y << ", "
      << piece->transform().position().z << ")";
  if (DoorUnit* door = door_.get())
    s << ", door at (" << door->transform().position().x << ", " << door->transform().position().z << ")";
  return s.str();
}

Vector2 AutoplayDriver::Anchor() const {
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  // A free spot of the screen where a thumb would rest: not on a button of the interface.
  const Vector2 spots[] = {{w * 0.5f, h * 0.3f}, {w * 0.5f, h * 0.5f}, {w * 0.3f, h * 0.25f}, {w * 0.7f, h * 0.25f}};
  for (const Vector2& p : spots)
    if (!engine::EventSystem::current().IsPointerOverGameObject(p)) return p;
  return spots[0];
}

void AutoplayDriver::Stop() {
  if (!pressed_ || !input_) return;
  input_->Release();
  pressed_ = false;
}

bool AutoplayDriver::Reached(const Vector3& goal, float radius) const {
  return (Flat(goal) - Flat(position_)).magnitude() <= radius;
}

void AutoplayDriver::GoTo(const Vector3& goal, float arrive) {
  PlayerController* player = PlayerController::Instance();
  if (!player || !input_) return;
  Vector3 d = Flat(goal) - Flat(position_);
  const float dist = d.magnitude();
  if (dist < 1e-3f) return Stop();
  d = d / dist;
  const Vector3 facing = Flat(player->transform().forward()).normalized();
  const float aligned = Vector3::Dot(facing, d);
  // Slow down near the goal, and turn almost on the spot while facing away from it: the body
  // walks where it faces, so walking on while turning would circle the goal.
  float speed = engine::Mathf::Clamp(dist / std::max(arrive * 2.5f, 0.5f), 0.35f, 1.0f);
  if (aligned < 0.5f) speed *= 0.05f;
  else if (aligned < 0.9f) speed *= 0.4f;
  const float radius = GameSetting::JoyStickRadius();
  const Vector2 offset(d.x * radius * speed, d.z * radius * speed);
  if (!pressed_) {
    anchor_ = Anchor();
    input_->Press(anchor_);
    pressed_ = true;
    return;
  }
  input_->MoveTo(anchor_ + offset);
  ++report_.framesDriving;
}

bool AutoplayDriver::BagFull() const {
  PlayerController* player = PlayerController::Instance();
  PlayerDataManager* data = PlayerDataManager::Instance();
  const int bag = data ? data->BagSize() : 0;
  return player && bag > 0 && player->TotalSuckMass >= static_cast<float>(bag);
}

DoorUnit* AutoplayDriver::DoorOf(const Vector3& position) const {
  DoorUnit* best = nullptr;
  float bestDist = std::numeric_limits<float>::max();
  for (const auto& ref : doors_) {
    DoorUnit* door = ref.get();
    if (!door || door->IsOuterSide(position)) continue;
    const float dist = (Flat(door->transform().position()) - Flat(position)).magnitude();
    if (dist < bestDist) bestDist = dist, best = door;
  }
  return best;
}

bool AutoplayDriver::TrashLeft() const {
  for (SceneObject* p : Pieces()) {
    if (Skipped(*p)) continue;
    DoorUnit* door = DoorOf(p->transform().position());
    if (!door || skippedDoors_.count(engine::Ref<DoorUnit>(door).Key())) continue;
    return true;
  }
  return false;
}

bool AutoplayDriver::PickRoom() {
  // The nearest room that still holds pieces, reached by its door.
  DoorUnit* best = nullptr;
  float bestDist = std::numeric_limits<float>::max();
  for (SceneObject* p : Pieces()) {
    if (Skipped(*p)) continue;
    DoorUnit* door = DoorOf(p->transform().position());
    if (!door || skippedDoors_.count(engine::Ref<DoorUnit>(door).Key())) continue;
    // Gold waits for last: its door may need a video.
    const float dist = (Outside(*door) - Flat(position_)).magnitude() + (IsGold(*p) ? 1000.0f : 0.0f);
    if (dist < bestDist) bestDist = dist, best = door;
  }
  door_ = best;
  return best != nullptr;
}

bool AutoplayDriver::PickPiece() {
  DoorUnit* room = door_.get();
  SceneObject* best = nullptr;
  float bestDist = std::numeric_limits<float>::max();
  for (SceneObject* p : Pieces()) {
    if (Skipped(*p)) continue;
    if (DoorOf(p->transform().position()) != room) continue;
    const float dist = (Flat(p->transform().position()) - Flat(position_)).magnitude();
    if (dist < bestDist) bestDist = dist, best = p;
  }
  if (best != piece_.get()) pieceSince_ = now_;
  if (SceneObject* last = piece_.get(); last && !last->activeInHierarchy()) stuckInRow_ = 0;  // caught
  piece_ = best;
  return best != nullptr;
}

bool AutoplayDriver::Skipped(SceneObject& piece) const {
  auto skipped = skippedPieces_.find(engine::Ref<SceneObject>(&piece).Key());
  return skipped != skippedPieces_.end() && skipped->second > now_;
}

void AutoplayDriver::Enter(Phase phase) {
  phase_ = phase;
  step_ = 0;
  phaseTime_ = 0;
  checkTime_ = 0;
  lastCheck_ = position_;
}

void AutoplayDriver::CheckStuck() {
  checkTime_ += engine::Time::deltaTime();
  if (checkTime_ < 2.0f) return;
  const bool stuck = (Flat(position_) - Flat(lastCheck_)).magnitude() < 0.3f;
  checkTime_ = 0;
  lastCheck_ = position_;
  if (!stuck) return;
  if (phase_ == Phase::Sweep && piece_) {
    skippedPieces_[piece_.Key()] = now_ + 20.0f;
    ++report_.skippedPieces;
    piece_ = nullptr;
    // Wedged against something: back off towards the doorway for a moment, and after a few
    // tries walk out of the room and come back.
    unstickUntil_ = now_ + 1.5f;
    if (++stuckInRow_ >= 4) {
      stuckInRow_ = 0;
      Enter(Phase::LeaveRoom);
    }
  } else if (phase_ == Phase::ToRoom && door_ && step_ == 1) {
    // A door that does not let the player through (a bonus room that wants a video).
    skippedDoors_.insert(door_.Key());
    ++report_.skippedRooms;
    Enter(Phase::Idle);
  }
}

bool AutoplayDriver::Click(engine::Transform* button) {
  if (!button || !button->gameObject().activeInHierarchy()) return false;
  lastClick_ = engine::Time::unscaledTime();
  return engine::EventSystem::current().ClickByPath(PathOf(*button));
}

int AutoplayDriver::CheapestUpgrade() const {
  PlayerDataManager* data = PlayerDataManager::Instance();
  VacuumSetting* table = VacuumSetting::Instance();
  if (!data || !table) return std::numeric_limits<int>::max();
  int cheapest = std::min(NextPrice(table->BagSizeLv, data->BagLv()), NextPrice(table->PlayerSpeedLv, data->PlayerSpeedLv()));
  if (VacuumConfig* v = data->Vacuum()) {
    cheapest = std::min({cheapest, NextPrice(v->WindPowerLv, data->WindPowerLv()),
                         NextPrice(v->WindRotateLv, data->WindRotateLv()), NextPrice(v->SuckPowerLv, data->SuckPowerLv()),
                         NextPrice(v->PartsLv, data->PartsLv())});
  }
  return cheapest;
}

bool AutoplayDriver::LevelDone() const {
  GameManager* level = GameManager::Instance();
  LevelConfig* config = GameManager::CurrentLevel();
  // Past the last level the map still has the others to play again.
  if (!level || !config || LevelSetting::LevelCount() < 2 || now_ < mapRetry_) return false;
  if (level->NowStar >= 3) return true;
  return level->NowStar >= 1 && (!TrashLeft() || now_ - levelSince_ > kLevelBudget);
}

bool AutoplayDriver::UpgradeWindow(engine::Transform& window) {
  // The next vacuum model first, once the window offers it for coins.
  if (engine::Transform* next = FindDescendant(window, "Btn_VacuumUpgradeCoin"); next && next->gameObject().activeInHierarchy()) {
    ++report_.upgradesClicked;
    return Click(next);
  }
  std::vector<std::string> order;
  // The tutorial's hand points at the first vacuum row.
  if (GuideStep() == GuideManager::DoUpgrade) order.emplace_back("WindPower");
  order.insert(order.end(), std::begin(kUpgradeOrder), std::end(kUpgradeOrder));
  for (const std::string& kind : order) {
    engine::Transform* row = FindDescendant(window, "Item_" + kind);
    engine::Transform* coin = row ? FindDescendant(*row, "Btn_Coin") : nullptr;
    if (!coin || !coin->gameObject().activeSelf()) continue;
    if (coin->gameObject().activeInHierarchy()) {
      ++report_.upgradesClicked;
      return Click(coin);
    }
    // On the other tab: open it, unless something else hides the row.
    engine::Transform* page = row->parent();
    while (page && page->gameObject().name().rfind("Tab", 0) != 0) {
      if (!page->gameObject().activeSelf()) break;
      page = page->parent();
    }
    if (!page || page->gameObject().activeSelf() || page->gameObject().name().rfind("Tab", 0) != 0) continue;
    return Click(FindDescendant(window, "Btn_" + page->gameObject().name()));
  }
  return Click(FindDescendant(window, "Btn_Close"));
}

engine::Transform* AutoplayDriver::PickHouse(engine::Transform& window) const {
  LevelConfig* config = GameManager::CurrentLevel();
  const int current = config ? config->Index : -1;
  const int count = LevelSetting::LevelCount();
  auto house = [&](int index) -> engine::Transform* {
    if (index < 0 || index >= count || index == current) return nullptr;
    return FindDescendant(window, "House" + std::to_string(index + 1));
  };
  auto shows = [](engine::Transform* h, const char* part) {
    engine::Transform* t = h ? FindDescendant(*h, part) : nullptr;
    return t && t->gameObject().activeSelf();
  };
  // The next level, unless its clock says it is cooling down (its lock may still be opening).
  if (engine::Transform* next = house(current + 1); next && !shows(next, "RootBottom")) return next;
  // Else the first other open level that is not cooling, else the first cooling one (its video
  // button refreshes it).
  engine::Transform* cooling = nullptr;
  for (int i = 0; i < count; ++i) {
    engine::Transform* h = house(i);
    if (!h || shows(h, "RootLock")) continue;
    if (!shows(h, "RootBottom")) return h;
    if (!cooling) cooling = h;
  }
  return cooling;
}

bool AutoplayDriver::MapWindow(engine::Transform& window) {
  const float open = engine::Time::unscaledTime() - windowSince_;
  engine::Transform* house = PickHouse(window);
  if (engine::Transform* enter = house ? FindDescendant(*house, "Btn_InLevel") : nullptr;
      enter && enter->gameObject().activeInHierarchy()) {
    ++report_.mapsEntered;
    return Click(enter);
  }
  // Once the map has shown the progress (its mark moves for a second after a second), pick the house.
  if (open > 2.5f && house) {
    // A house cooling down after its last visit: the video on its clock refreshes it.
    engine::Transform* fresh = FindDescendant(*house, "Btn_VideoFresh");
    if (fresh && fresh->gameObject().activeInHierarchy()) {
      // One video at a time: it plays for a moment before the house refreshes.
      if (engine::Time::unscaledTime() - videoAt_ >= 4.0f && Click(fresh)) {
        videoAt_ = engine::Time::unscaledTime();
        ++report_.videosWatched;
        return true;
      }
    } else {
      engine::Transform* pick = FindDescendant(*house, "Btn_House");
      auto* button = pick ? pick->gameObject().GetComponent<engine::Button>() : nullptr;
      if (button && button->IsInteractable() && Click(pick)) return true;
    }
  }
  if (open > 8.0f) {
    // Nothing to enter (locked, or a video that did not come): come back to the map later.
    mapRetry_ = now_ + 60.0f;
    return Click(FindDescendant(window, "Btn_Close"));
  }
  return false;
}

bool AutoplayDriver::HandleWindows() {
  UIManager* ui = UIManager::Instance();
  UIWindowBase* top = nullptr;
  engine::Transform* answer = nullptr;
  if (ui) {
    for (auto it = ui->List_Window.rbegin(); it != ui->List_Window.rend() && !top; ++it) {
      UIWindowBase* w = it->get();
      if (!w || w->IsClosing()) continue;
      const std::string& name = w->gameObject().name();
      if (name == "GamePlay" || name == "FloatingTips") continue;
      if (name == "Upgrade" || name == "Level") {
        top = w;
        break;
      }
      // A question (the consent dialog) is answered yes; any other window is closed.
      for (const char* button : {"Btn_Accept", "Btn_Close"})
        if (engine::Transform* b = FindDescendant(w->transform(), button); !answer && b && b->gameObject().activeInHierarchy())
          answer = b;
      if (answer) top = w;
    }
  }
  if (!top) {
    windowSince_ = -1;
    window_ = nullptr;
    return false;
  }
  const float now = engine::Time::unscaledTime();
  if (window_.get() != top) {
    window_ = top;
    windowSince_ = now;
  }
  const std::string& name = top->gameObject().name();
  if ((phase_ == Phase::ToMachine || phase_ == Phase::AtMachine) &&
      (name == "Upgrade") == (machine_ == CarMachine::Upgrade) && (name == "Upgrade" || name == "Level"))
    machineWindowSeen_ = true;
  if (now - windowSince_ < 1.0f || now - lastClick_ < kClickPace) return true;
  if (name == "Upgrade") {
    UpgradeWindow(top->transform());
  } else if (name == "Level") {
    MapWindow(top->transform());
  } else if (Click(answer)) {
    ++report_.windowsClosed;
    windowSince_ = -1;
  }
  return true;
}

void AutoplayDriver::OnInput() {
  if (!input_) return;
  if (HandleWindows()) {
    Stop();
    return;
  }
  PlayerController* player = PlayerController::Instance();
  InputManager* joystick = InputManager::Instance();
  // Nothing to steer while the truck drives, a window owns the screen or no level is in play.
  if (!player || !joystick || joystick->b_IsBlockInput || player->IsUpdatePositionImediately() ||
      !GameManager::Instance()) {
    Stop();
    return;
  }
  now_ = engine::Time::time();
  if (doorsLevel_.get() != GameManager::Instance()) {
    // A new level: its doors, and a fresh start.
    doorsLevel_ = GameManager::Instance();
    doors_.clear();
    for (DoorUnit* door : engine::FindObjectsOfType<DoorUnit>()) doors_.emplace_back(door);
    door_ = nullptr;
    piece_ = nullptr;
    upgradeDue_ = false;
    levelSince_ = now_;
    mapRetry_ = 0;
    Enter(Phase::Idle);
  }
  position_ = player->transform().position();
  phaseTime_ += engine::Time::deltaTime();
  Think();
}

void AutoplayDriver::Think() {
  PlayerController* player = PlayerController::Instance();
  CarController* car = CarController::Instance();
  CarMachine* sell = car ? car->GetMachine(CarMachine::Sell) : nullptr;
  switch (phase_) {
    case Phase::Idle:
      Stop();
      if (LevelDone() && car && car->GetMachine(CarMachine::Level)) {
        machine_ = CarMachine::Level;
        machineWindowSeen_ = false;
        Enter(player->InRoom() ? Phase::LeaveRoom : Phase::ToMachine);
      } else if (player->TotalSuckMass > 0 && (BagFull() || !TrashLeft()) && sell) {
        Enter(player->InRoom() ? Phase::LeaveRoom : Phase::ToSell);
      } else if (upgradeDue_ && !player->InRoom() && car && car->GetMachine(CarMachine::Upgrade)) {
        machine_ = CarMachine::Upgrade;
        machineWindowSeen_ = false;
        Enter(Phase::ToMachine);
      } else if (PickRoom()) {
        Enter(player->InRoom() && DoorOf(position_) == door_.get() ? Phase::Sweep : Phase::ToRoom);
        if (phase_ == Phase::ToRoom && player->InRoom()) Enter(Phase::LeaveRoom);
      }
      return;
    case Phase::ToRoom: {
      DoorUnit* door = door_.get();
      if (!door) return Enter(Phase::Idle);
      CheckStuck();
      if (phase_ != Phase::ToRoom) return;
      if (step_ == 0) {
        if (Reached(Outside(*door), 0.5f)) step_ = 1;
        else return GoTo(Outside(*door), 0.5f);
      }
      if (player->InRoom() && Reached(Inside(*door), 0.8f)) {
        ++report_.roomsEntered;
        return Enter(Phase::Sweep);
      }
      return GoTo(Inside(*door), 0.5f);
    }
    case Phase::Sweep: {
      if (BagFull()) return Enter(Phase::LeaveRoom);
      SceneObject* piece = piece_.get();
      // A piece that left the room (pushed through the doorway, fallen off the floor) is not chased.
      if (piece && (piece->transform().position().y < -0.5f || DoorOf(piece->transform().position()) != door_.get()))
        piece = nullptr;
      if (!piece || !piece->activeInHierarchy()) {
        if (!PickPiece()) return Enter(Phase::LeaveRoom);
        piece = piece_.get();
      }
      if (now_ < unstickUntil_ && door_) return GoTo(Inside(*door_), 0.3f);
      CheckStuck();
      if (!piece_) return;
      // A piece the vacuum keeps missing (wedged by a wall or a doorway): a person would leave it
      // for a while and sweep the rest.
      if (now_ - pieceSince_ > kPieceBudget) {
        skippedPieces_[piece_.Key()] = now_ + 90.0f;
        ++report_.skippedPieces;
        piece_ = nullptr;
        return;
      }
      // Too close to take it in front: step back and come at it again.
      const Vector3 at = Flat(piece->transform().position());
      const Vector3 away = Flat(position_) - at;
      if (away.magnitude() < 0.7f &&
          Vector3::Dot(Flat(player->transform().forward()).normalized(), (at - Flat(position_)).normalized()) < 0.7f)
        return GoTo(Flat(position_) + away.normalized() * 1.5f, 0.3f);
      GoTo(at, 0.3f);
      return;
    }
    case Phase::LeaveRoom: {
      DoorUnit* door = door_ ? door_.get() : DoorOf(position_);
      if (!door) return Enter(Phase::Idle);
      door_ = door;
      if (step_ == 0) {
        if (Reached(Inside(*door), 0.6f)) step_ = 1;
        else return GoTo(Inside(*door), 0.6f);
      }
      if (!player->InRoom() && Reached(Outside(*door), 0.6f)) return Enter(Phase::Idle);
      return GoTo(Outside(*door), 0.6f);
    }
    case Phase::ToSell: {
      if (!sell) return Enter(Phase::Idle);
      const Vector3 pad = Flat(sell->transform().position());
      // Straight down onto the sell machine's pad, clear of the machines beside it.
      const Vector3 front = pad + Vector3(0, 0, 2.8f);
      if (step_ == 0) {
        if (Reached(front, 0.5f)) step_ = 1;
        else return GoTo(front, 0.5f);
      }
      if (Reached(pad, 0.35f)) {
        ++report_.sales;
        return Enter(Phase::Selling);
      }
      return GoTo(pad, 0.35f);
    }
    case Phase::Selling: {
      if (!sell) return Enter(Phase::Idle);
      // Stand on the pad while the machine empties the bag, then step back off it.
      if (player->TotalSuckMass > 0.0f && phaseTime_ <= 10.0f) return Stop();
      const Vector3 front = Front(*sell);
      if (!Reached(front, 0.5f)) return GoTo(front, 0.5f);
      door_ = nullptr;
      // The tutorial sends a new player to the upgrade machine; later the coins decide.
      upgradeDue_ = GuideStep() == GuideManager::MoveToUpgrade || GameData::GetCoin() >= CheapestUpgrade();
      return Enter(Phase::Idle);
    }
    case Phase::ToMachine: {
      CarMachine* m = car ? car->GetMachine(static_cast<CarMachine::EFunction>(machine_)) : nullptr;
      if (!m) return Enter(Phase::Idle);
      const Vector3 pad = Flat(m->transform().position());
      if (step_ == 0) {
        if (Reached(Front(*m), 0.5f)) step_ = 1;
        else return GoTo(Front(*m), 0.5f);
      }
      if (Reached(pad, 0.35f) || machineWindowSeen_) return Enter(Phase::AtMachine);
      return GoTo(pad, 0.35f);
    }
    case Phase::AtMachine: {
      CarMachine* m = car ? car->GetMachine(static_cast<CarMachine::EFunction>(machine_)) : nullptr;
      if (!m) return Enter(Phase::Idle);
      // Wait for the station's window; once it has been and gone, step back off the pad.
      if (!machineWindowSeen_ && phaseTime_ < 3.0f) return Stop();
      if (machine_ == CarMachine::Upgrade) upgradeDue_ = false;
      if (machine_ == CarMachine::Level && !machineWindowSeen_) mapRetry_ = now_ + 30.0f;
      if (!Reached(Front(*m), 0.5f)) return GoTo(Front(*m), 0.5f);
      return Enter(Phase::Idle);
    }
  }
}

}  // namespace nozzle
