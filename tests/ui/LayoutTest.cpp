// Every window's interface as a player sees it, on phone, tall, wide and square screens: in play
// (over the in-play screen) and on the level map (over the map window). Each pressable element
// must be the first thing a press at its centre reaches, each text must be drawn over by nothing,
// and both must lie on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <cmath>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "state/GameData.h"
#include "state/PropsSetting.h"
#include "state/LevelDataManager.h"
#include "state/PetManager.h"
#include "state/PlayerDataManager.h"
#include "state/SkinManager.h"
#include "state/VehicleManager.h"
#include "support/EngineFixture.h"
#include "support/FirstLevelStart.h"
#include "support/UiScreenBoxes.h"
#include "tests/state/ItemFixtures.h"
#include "ui/EUIName.h"
#include "ui/UIBonusRoom.h"
#include "ui/UICertification.h"
#include "ui/UIDiamondDouble.h"
#include "ui/UIFloatingTips.h"
#include "ui/UIGDPR.h"
#include "ui/UIGameOver.h"
#include "ui/UIGenerator.h"
#include "ui/UIManager.h"
#include "ui/UIMessageBox.h"
#include "ui/UIProps.h"
#include "ui/UISkin.h"
#include "ui/UIUpgrade.h"
#include "ui/UIWindowBase.h"

using namespace engine;

namespace {

// The test parameter: one screen size in pixels.
struct Screen2 {
  int width, height;
};

// Each window, shown the ways its openers show it.
struct Showing {
  // Tells CheckOver which window to open.
  EUIName name;
  // Names the variant in failure messages; an empty string adds nothing to them.
  const char* how;
  // Called right after OpenWindow, before any frame runs. Null means the window needs no further
  // call to be shown.
  std::function<void(UIWindowBase*)> open;
  int frames = 3;  // to start and settle
  // Run once the window has started (a page picked after its first frame).
  std::function<void(UIWindowBase*)> then = nullptr;
};

// Wraps a callback for a concrete window class so that it fits Showing. The cast is unchecked, so
// W must be the class that the entry's EUIName opens.
template <class W, class F>
std::function<void(UIWindowBase*)> As(F f) {
  return [f](UIWindowBase* w) { f(static_cast<W*>(w)); };
}

// Built once per test and run through twice, in play and on the map, so callbacks must hold no
// state that the first pass would change. Captured values are copies or string literals, which
// outlive this function.
std::vector<Showing> Showings() {
  std::vector<Showing> out;
  // These windows show themselves fully on opening, so they carry no callback and settle in the
  // default 3 frames.
  for (EUIName n : {EUIName::Preloading, EUIName::LaunchLoading, EUIName::ContactUs, EUIName::MainMenu,
                    EUIName::Level, EUIName::Setting, EUIName::Upgrade, EUIName::Safe, EUIName::Pet,
                    EUIName::Generator, EUIName::Shop, EUIName::DailyReward, EUIName::Skin, EUIName::GDPRTips,
                    EUIName::NetWarning, EUIName::Test})
    out.push_back({n, "", nullptr});
  out.push_back({EUIName::MessageBox, "with a button",
                 As<UIMessageBox>([](UIMessageBox* w) { w->Open("The network is not available right now.", "OK"); })});
  out.push_back({EUIName::FloatingTips, "",
                 As<UIFloatingTips>([](UIFloatingTips* w) { w->Open("Bag full! Go to the truck to sell."); })});
  using Cert = UICertification::EType;
  // The init-capture copies the type into the callback, since a structured binding cannot be
  // captured by name before C++20.
  for (auto [type, how] : {std::pair{Cert::RealName, "real name"}, std::pair{Cert::Logout, "log out"},
                           std::pair{Cert::Timeout, "time out"}})
    out.push_back({EUIName::Certification, how, As<UICertification>([type = type](UICertification* w) { w->Open(type); })});
  for (bool win : {true, false})
    out.push_back({EUIName::GameOver, win ? "won" : "lost",
                   As<UIGameOver>([win](UIGameOver* w) { w->Open(win, false); })});
  for (int page : {0, 1, 2})
    out.push_back({EUIName::GDPR, page == 0 ? "page 0" : page == 1 ? "page 1" : "page 2",
                   As<UIGDPR>([page](UIGDPR* w) { w->Open(page); })});
  // The props data is looked up when the window opens, not while this list is built. These entries
  // wait 90 frames, which is 1.5 s at the fixture's 60 frames a second, before they are checked.
  for (const char* key : {"Props_Power", "Props_Bag", "Props_Drone", "Props_BlackHole", "Props_Safe", "Props_Sale"})
    out.push_back({EUIName::Props, key,
                   As<UIProps>([key](UIProps* w) { w->Open(PropsSetting::Instance()->GetPropsData(key), nullptr); }),
                   90});
  out.push_back({EUIName::DiamondDouble, "",
                 As<UIDiamondDouble>([](UIDiamondDouble* w) { w->Open(120, UIDiamondDouble::ESource::LevelStar); })});
  out.push_back({EUIName::BonusRoom, "", As<UIBonusRoom>([](UIBonusRoom* w) { w->Open(nullptr); })});
  // The second page of each window with page tabs.
  out.push_back({EUIName::Upgrade, "page 1", nullptr, 3, As<UIUpgrade>([](UIUpgrade* w) { w->SelectTab(1); })});
  // The tab is picked in the last field, after the 3 starting frames, and CheckOver then steps one
  // more frame before looking.
  out.push_back({EUIName::Generator, "page 1", nullptr, 3, As<UIGenerator>([](UIGenerator* w) { w->SelectTab(1); })});
  out.push_back({EUIName::Skin, "page 1", nullptr, 3, As<UISkin>([](UISkin* w) { w->SelectTab(1); })});
  return out;
}

using Box = nztest::ScreenBox;
using nztest::BoxOnScreen;
using nztest::GlyphBox;
using nztest::IsBlank;
using nztest::IsUnder;
using nztest::PathBelow;

// The pressable element an item shows, or null.
Selectable* PressableOf(const UiDrawItem& item) {
  // Draw items can come from sources that are not Graphics; the cast gives null for those and they
  // count as not pressable.
  auto* g = dynamic_cast<Graphic*>(item.source.get());
  if (!g || !item.raycastTarget || !item.interactable) return nullptr;
  // Only the Selectable whose target graphic is this very graphic counts. A button is therefore
  // examined once, through its own image, and a label lying on it is treated as plain text.
  for (Selectable* s : g->gameObject().GetComponents<Selectable>())
    if (s->IsInteractable() && s->targetGraphic() == g) return s;
  return nullptr;
}

// The card of a window: the panel its rows, texts and buttons sit on.
bool IsCard(const SceneObject& o) {
  // Cards are recognised by object name alone, so a window whose panel is named otherwise skips
  // the card-edge check.
  const std::string& n = o.name();
  return n == "Panel" || n == "Root_Win" || n == "Root_Lose";
}

// Runs every check once per screen size. Problems gathers the faults of one window, Expect reports
// them, and CheckOver handles the opening and closing around them.
class Layout : public nztest::EngineFixture, public ::testing::WithParamInterface<Screen2> {
 protected:
  void SetUp() override {
    // The 1/60 s frame is what the frame counts in Showings are measured in.
    StartEngine(1.0 / 60.0, /*withData=*/true);
    RegisterContent();
    // The size is set before the first level starts, so the in-play screen opens at the size under
    // test.
    Screen::SetSize(GetParam().width, GetParam().height);
    nztest::StartAtFirstLevel([this] { Step(); });
  }

  UIManager& manager() { return *UIManager::Instance(); }

  // What a player could not read or press in `window`.
  std::vector<std::string> Problems(const UIWindowBase& window) {
    // Layout runs first so that the rectangles collected next are up to date. The items come in
    // draw order: a higher index is drawn on top, and both passes below rely on that.
    UiSystem& ui = UiSystem::Get();
    ui.Layout();
    const std::vector<UiDrawItem> items = ui.CollectDrawItems();
    const Box screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    const SceneObject* root = &window.gameObject();
    std::vector<std::string> out;
    // A window's card holds what is drawn on it: nothing of it may hang over the card's edge.
    for (std::size_t i = 0; i < items.size(); ++i) {
      const UiDrawItem& card = items[i];
      if (card.culled || !card.object || !IsUnder(card.object.get(), root) || !IsCard(*card.object)) continue;
      const Box edge = BoxOnScreen(card);
      // Starting after the card leaves out whatever is drawn beneath it.
      for (std::size_t j = i + 1; j < items.size(); ++j) {
        const UiDrawItem& item = items[j];
        // Skips nearly transparent items, other graphics on the card's own object, and objects
        // outside the card's subtree.
        if (item.culled || !item.object || item.color.a < 0.05f || item.object == card.object ||
            !IsUnder(item.object.get(), card.object.get()) || !dynamic_cast<Graphic*>(item.source.get()))
          continue;
        const auto* text = dynamic_cast<const Text*>(item.source.get());
        if (text && IsBlank(text->plainText())) continue;
        // Text is measured by its glyphs, not its rectangle, so a roomy text area that passes the
        // edge is no problem while its letters stay inside.
        const Box box = text ? GlyphBox(item, *text) : BoxOnScreen(item);
        if (box.empty()) continue;
        const Box in = box.Clip(edge);
        // One pixel of slack absorbs rounding. A box 100 wide that sticks out by 0.5 keeps 99.5
        // and passes; one that sticks out by 3 keeps 97, below 99, and is reported.
        if (in.width() < box.width() - 1.0f || in.height() < box.height() - 1.0f)
          out.push_back(PathBelow(item.object.get(), root) + " " + box.Show() + " hangs over the edge of " +
                        PathBelow(card.object.get(), root) + " " + edge.Show());
      }
    }
    // The second pass takes each pressable element and each non-blank text of the window against
    // the screen and against everything drawn later.
    for (std::size_t i = 0; i < items.size(); ++i) {
      const UiDrawItem& item = items[i];
      if (item.culled || !item.object || !IsUnder(item.object.get(), root) || item.color.a < 0.05f) continue;
      const auto* text = dynamic_cast<const Text*>(item.source.get());
      Selectable* press = PressableOf(item);
      if (!press && (!text || IsBlank(text->plainText()))) continue;
      const Box box = text ? GlyphBox(item, *text) : BoxOnScreen(item);
      if (box.empty()) continue;
      const std::string name = PathBelow(item.object.get(), root) + (text ? " \"" + text->plainText() + "\"" : "");
      // Only the part on the screen is tested for cover and for the press, so an element partly
      // outside is still checked where it can be seen.
      const Box on = box.Clip(screen);
      if (on.width() < box.width() - 1.0f || on.height() < box.height() - 1.0f)
        out.push_back(name + " " + box.Show() + " lies outside the screen");
      // Anything drawn later over it hides it, unless it belongs to the pressed element itself.
      const SceneObject* own = press ? &press->gameObject() : item.object.get();
      for (std::size_t j = i + 1; j < items.size(); ++j) {
        const UiDrawItem& over = items[j];
        // The covering item may belong to any window, not just the one being checked. Items under
        // the pressed element, such as a button's label, do not count as covering it.
        if (over.culled || !over.object || over.color.a < 0.05f || IsUnder(over.object.get(), own)) continue;
        if (!dynamic_cast<Graphic*>(over.source.get())) continue;
        const auto* overText = dynamic_cast<const Text*>(over.source.get());
        if (overText && IsBlank(overText->plainText())) continue;
        const Box top = overText ? GlyphBox(over, *overText) : BoxOnScreen(over);
        if (!top.empty() && top.Overlaps(on)) {
          out.push_back(name + " " + box.Show() + " is covered by " + PathBelow(over.object.get(), nullptr) + " " +
                        top.Show());
          // One cover is enough; further ones would only repeat the report for the same element.
          break;
        }
      }
      if (press && !on.empty()) {
        // The centre of the visible part: a button from x = -20 to 100 is clipped to 0 to 100 and
        // pressed at 50, not 40.
        const Vector2 centre((on.x0 + on.x1) * 0.5f, (on.y0 + on.y1) * 0.5f);
        const auto hits = ui.Raycast(centre);
        // The cover loop ignores nearly transparent items and compares boxes only, so the raycast
        // is asked separately who receives the press. A hit on a child of the element is accepted.
        if (hits.empty() || !IsUnder(hits.front().gameObject.get(), own))
          out.push_back(name + ": a press at its centre reaches " +
                        (hits.empty() ? std::string("nothing") : PathBelow(hits.front().gameObject.get(), nullptr)));
      }
    }
    return out;
  }

  // Failures are added without stopping, so one run lists all problems of all windows.
  void Expect(const UIWindowBase& window, const std::string& where) {
    for (const std::string& p : Problems(window)) ADD_FAILURE() << where << " " << window.gameObject().name() << ": " << p;
  }

  // Opens a window over what is open as its opener does, lets it start, checks it and closes it.
  void CheckOver(const Showing& showing, const std::string& where) {
    UIWindowBase* w = manager().OpenWindow<UIWindowBase>(showing.name);
    // A failed assertion leaves only this method; the caller's loop goes on to the next showing.
    ASSERT_NE(w, nullptr) << ToString(showing.name);
    // The window may be destroyed while frames run. The Ref then tests false, whereas the raw
    // pointer would dangle, so only the Ref is used after stepping.
    Ref<UIWindowBase> window(w);
    if (showing.open) showing.open(w);
    Step(showing.frames);
    if (window && showing.then) {
      showing.then(window.get());
      Step();
    }
    if (window) {
      Expect(*window, where + (*showing.how ? std::string(" (") + showing.how + ")" : std::string()));
      // The window leaves the manager's books while its object still exists, and only then is the
      // object destroyed.
      manager().RemoveWindow(window.get());
      Destroy(&window->gameObject());
    }
    // A window may have opened others or stopped time; what is left over goes too.
    Time::SetTimeScale(1.0f);
    Step();
  }
};

}  // namespace

TEST_P(Layout, EveryWindowIsReadableAndPressableOnTheScreen) {
  // SetUp's start of the first level has to open this screen; without it there is nothing for the
  // other windows to lie over.
  UIWindowBase* play = manager().FindOpenWindow(EUIName::GamePlay);
  ASSERT_NE(play, nullptr) << "the in-play screen never opened";
  Step(3);
  const std::string size = std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
  Expect(*play, size + " in play:");
  const std::vector<Showing> showings = Showings();
  for (const Showing& s : showings) CheckOver(s, size + " in play:");

  // The map window stays open for the whole second round, as the background for each showing.
  UIWindowBase* map = manager().OpenWindow<UIWindowBase>(EUIName::Level);
  ASSERT_NE(map, nullptr);
  Step(3);
  // The map itself is left out, being already open underneath.
  for (const Showing& s : showings)
    if (s.name != EUIName::Level) CheckOver(s, size + " on the map:");
}

// The generated names hold only digits and an "x", as in 720x1280, because GoogleTest accepts just
// letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Screens, Layout,
                         ::testing::Values(Screen2{720, 1280}, Screen2{1080, 2340}, Screen2{1280, 720}, Screen2{800, 800}),
                         [](const ::testing::TestParamInfo<Screen2>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });
