#pragma once
// A headless engine with the game's content, a scripted native plugin and the window root, for
// the window tests. 1/16 s frames are exact in binary, so timed steps land on known frames.
#include <memory>
#include <string>

#include "support/EngineFixture.h"
#include "support/FakeNativePlugin.h"
#include "ui/EUIName.h"
#include "ui/UIManager.h"

namespace nztest {

class UiFixture : public EngineFixture {
 public:
  // Object path of a window's child for clicks: "UIRoot(Clone)/Canvas/RootWindow/<window>/<child>".
  static std::string PathOf(EUIName window, const std::string& child);

 protected:
  static constexpr double kDt = 1.0 / 16.0;

  void SetUp() override;
  void TearDown() override;
  // Restarts the engine with the same data folder and a fresh window root.
  void Restart();
  // Restarts with an empty data folder.
  void Fresh();

  UIManager& manager() { return *UIManager::Instance(); }
  bool Click(EUIName window, const std::string& child);
  // Names of the listed windows, in list order.
  std::string Listed();

  std::shared_ptr<FakeNativePlugin> fake_;
  // The frame time of the next (re)start.
  double dt_ = kDt;

 private:
  void Boot();
};

}  // namespace nztest
