// The start-up wiring: the lower layers reach the game's own parts once the hooks are installed.
#include <gtest/gtest.h>

#include <string>

#include "content/GameHooks.h"
#include "engine/physics/LayerMask.h"
#include "field/FieldWindows.h"
#include "services/ServiceHost.h"
#include "support/EngineFixture.h"
#include "ui/GameServiceHost.h"
#include "ui/InterfaceFieldWindows.h"

namespace {

class GameHooksTest : public nztest::EngineFixture {};

TEST_F(GameHooksTest, TheGameNamesItsPhysicsLayers) {
  InstallGameHooks();
  const struct {
    const char* name;
    int layer;
  } cases[] = {{"Trash", 8}, {"Player", 9}, {"Ground", 10}, {"Wall", 11}, {"Car", 12}};
  for (const auto& c : cases) {
    EXPECT_EQ(engine::LayerMask::NameToLayer(c.name), c.layer) << c.name;
    EXPECT_EQ(engine::LayerMask::LayerToName(c.layer), c.name);
  }
  // The engine's own layers stay where they were.
  EXPECT_EQ(engine::LayerMask::NameToLayer("UI"), 5);
}

TEST_F(GameHooksTest, TheFieldAndTheServicesReachTheGameAboveThem) {
  InstallGameHooks();
  EXPECT_NE(dynamic_cast<InterfaceFieldWindows*>(&FieldWindows::Current()), nullptr);
  EXPECT_NE(dynamic_cast<GameServiceHost*>(&ServiceHost::Current()), nullptr);
  // Without a window root the field's requests do nothing and its questions answer none.
  EXPECT_FALSE(FieldWindows::Current().HasWindowRoot());
  EXPECT_EQ(FieldWindows::Current().InterfaceCamera(), nullptr);
  FieldWindows::Current().CreatMoneyAdd(5);
  FieldWindows::Current().OpenStation(FieldWindows::EStation::Upgrade, nullptr);
}

}  // namespace
