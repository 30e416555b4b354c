#pragma once
// A hidden switch for debug aids: tapping a fixed sequence of screen anchors in order flips an
// on/off state and reports it. The sequence works as an access code, so the log never names its
// anchors.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vector2.h"

class RuntimeDebug : public engine::Behaviour {
  NZ_COMPONENT(RuntimeDebug, engine::Behaviour)

 public:
  // Anchors in screen pixels, origin at the bottom left.
  enum CommandPosEnum : int {
    LeftTop = 0,
    Top = 1,
    RightTop = 2,
    Right = 3,
    RightBottom = 4,
    Bottom = 5,
    LeftBottom = 6,
    Left = 7,
  };

  // Hit radius as a share of the screen width.
  float areaRatio = 0.2f;
  std::vector<CommandPosEnum> CommandPositions;
  engine::Event<bool> OnEnableStateChanged;
  int currentInx = 0;
  bool IsSomethingEnabled = false;

  // A new object named `name` carrying the switch.
  static RuntimeDebug* CreateRuntimeCommand(const std::string& name, std::vector<CommandPosEnum> positions,
                                            std::function<void(bool)> callback);
  // Anchor values as stored in a setting; values outside the enumeration are dropped.
  static std::vector<CommandPosEnum> FromValues(const std::vector<int>& values);
  static engine::Vector2 AnchorOf(CommandPosEnum pos);

  engine::EventToken SetOnEnableStateChangedCallback(std::function<void(bool)> callback);
  // areaRatio x screen width, truncated.
  int areaInPixel() const;

  void Start() override;
  void Update() override;

 private:
  bool Hits(CommandPosEnum pos, const engine::Vector2& point) const;
};
