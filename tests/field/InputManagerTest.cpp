// The joystick over scripted pointer frames: presses outside and over the interface, drags, releases
// and blocks, each script against the exact events it must raise.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/field/FieldFixture.h"

using engine::Vector2;

namespace {

// Scripts run against one joystick whose three events are logged as a letter and whole pixels. The
// handlers and the scripted pointer are in place before the frame that ends SetUp, so the joystick
// has run once before the first script.
class Joystick : public nztest::FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    // An interface band over the top of the screen (y 1080..1280).
    auto* cam = engine::SceneObject::Create("UICamera");
    cam->transform().SetPosition(engine::Vector3(0, 0, -10));
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographic = true;
    auto* root = engine::SceneObject::Create("UIRoot", nullptr, engine::RectTransform::StaticType());
    root->AddComponent<engine::CanvasScaler>();
    root->AddComponent<engine::Canvas>()->SetWorldCamera(camera);
    auto* band = engine::SceneObject::Create("Band", &root->transform(), engine::RectTransform::StaticType());
    auto* rect = static_cast<engine::RectTransform*>(&band->transform());
    rect->SetSizeDelta(Vector2(720, 200));
    // From the centre of the 1280 high screen, 640 + 540 puts the band's middle at y 1180, and 100
    // either way gives 1080 to 1280.
    rect->SetAnchoredPosition(Vector2(0, 540));
    band->AddComponent<engine::Image>();

    input_ = AddInput();
    auto note = [this](char kind, Vector2 v) {
      log_.push_back(kind);
      log_.append("(").append(std::to_string(int(v.x))).append(",").append(std::to_string(int(v.y))).append(") ");
    };
    input_->OnJoyStickBegin.Add([note](Vector2 v) { note('B', v); });
    input_->OnJoyStickDrag.Add([note](Vector2 v) { note('D', v); });
    input_->OnJoyStickEnd.Add([note](Vector2 v) { note('E', v); });
    pointer_ = engine::Input::UseScripted();
    Step();
  }

  // One frame per pointer step; a block is set between frames.
  struct Act {
    enum Kind { Press, Move, Release, Block, Unblock } kind;
    float x = 0, y = 0;
  };
  std::string Run(const std::vector<Act>& script) {
    log_.clear();
    for (const Act& a : script) {
      switch (a.kind) {
        case Act::Press: pointer_->Press({a.x, a.y}); break;
        case Act::Move: pointer_->MoveTo({a.x, a.y}); break;
        // A release takes no position: the end event carries the last one the pointer moved to.
        case Act::Release: pointer_->Release(); break;
        // The continue skips the frame, so whatever a block raises comes from SetBlockInput
        // itself, before the next pointer step is seen.
        case Act::Block: input_->SetBlockInput(true); continue;
        case Act::Unblock: input_->SetBlockInput(false); continue;
      }
      Step();
    }
    return log_;
  }

  InputManager* input_ = nullptr;
  std::shared_ptr<engine::ScriptedInput> pointer_;
  std::string log_;
};

}  // namespace

TEST_F(Joystick, FrameScripts) {
  using A = Act;
  // Begin and end carry screen positions, but a drag carries the offset from the press: from
  // (100,100) to (130,140) is D(30,40). A block ends the drag at the last position seen,
  // (120,100), and not at the (150,100) reached while blocked. Unblocking ends a drag at once, and
  // the later release raises a second end, just as a release after a press on the interface raises
  // one with no drag.
  struct Case {
    const char* what;
    std::vector<Act> script;
    const char* events;
  } cases[] = {
      {"a press outside begins and drags by zero in its own frame",
       {{A::Press, 100, 100}, {A::Move, 130, 140}, {A::Move, 400, 100}, {A::Release}},
       "B(100,100) D(0,0) D(30,40) D(300,0) E(400,100) "},
      {"a press on the interface starts nothing, its release still ends",
       {{A::Press, 360, 1200}, {A::Move, 300, 900}, {A::Release}},
       "E(300,900) "},
      {"a block during a drag ends it once; while blocked nothing is seen",
       {{A::Press, 100, 100}, {A::Move, 120, 100}, {A::Block}, {A::Move, 150, 100}, {A::Release}, {A::Unblock},
        {A::Press, 200, 200}, {A::Release}},
       "B(100,100) D(0,0) D(20,0) E(120,100) B(200,200) D(0,0) E(200,200) "},
      {"unblocking during a drag ends it too", {{A::Press, 50, 60}, {A::Unblock}, {A::Move, 70, 60}, {A::Release}},
       "B(50,60) D(0,0) E(50,60) E(70,60) "},
      {"blocking and unblocking with no drag raise nothing", {{A::Block}, {A::Unblock}}, ""},
      {"blocked: press, drag and release raise nothing",
       {{A::Block}, {A::Press, 100, 100}, {A::Move, 200, 100}, {A::Release}, {A::Unblock}}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.script), c.events) << c.what;
    // The cases share one joystick, so each must leave it with no drag for the next.
    EXPECT_FALSE(input_->b_IsDrag) << c.what;
  }
}
