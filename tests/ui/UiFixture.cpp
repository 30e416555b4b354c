/*
 * Builds and tears down the world the window tests run in, and gives them object paths, clicks and
 * a list of windows. SetUp, Restart and Fresh all end in Boot, which starts the engine before it
 * adds content, sound, plugin and window root. Restart and Fresh differ only in whether the data
 * folder is kept.
 */
#include "ui/UiFixture.h"

#include "content/Content.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"
#include "native/KTSound2D.h"

namespace nztest {

void UiFixture::SetUp() {
  engine::Screen::SetSize(720, 1280);
  Boot();
}

void UiFixture::TearDown() {
  // Size, dpi and time scale are static, so they are put back here to keep one test's changes out
  // of the next.
  engine::Screen::SetSize(720, 1280);
  engine::Screen::SetDpi(0.0f);
  engine::Time::SetTimeScale(1.0f);
  EngineFixture::TearDown();
}

void UiFixture::Boot() {
  StartEngine(dt_, /*withData=*/true);
  RegisterContent();
  // The sound manager lives on the application object in the game; the windows need one to sound.
  engine::SceneObject::Create("SoundManager")->AddComponent<KTSound2D>();
  fake_ = FakeNativePlugin::Install();
  engine::InstantiateTemplate("UI/UIRoot");
  Step(1);
}

void UiFixture::Restart() {
  StopEngine();
  Boot();
}

void UiFixture::Fresh() {
  StopEngine();
  // The folder is let go only after the engine has stopped, and before Boot starts it again with
  // data.
  data_.reset();
  Boot();
}

std::string UiFixture::PathOf(EUIName window, const std::string& child) {
  std::string path = "UIRoot(Clone)/Canvas/RootWindow/" + ToString(window);
  return child.empty() ? path : path + "/" + child;
}

bool UiFixture::Click(EUIName window, const std::string& child) {
  return engine::EventSystem::current().ClickByPath(PathOf(window, child));
}

std::string UiFixture::Listed() {
  std::string out;
  for (auto& w : manager().List_Window) {
    if (!out.empty()) out += ",";
    out += w ? w->gameObject().name() : std::string("-");
  }
  return out;
}

}  // namespace nztest
