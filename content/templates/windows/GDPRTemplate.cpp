/*
 * Builds the consent window as four pages laid over each other in one panel, with the first one
 * active. Each page has a title, a text and two buttons that pass the page index to shared
 * handlers. Page 0 adds the policy links and page 2 the two switches. Pages, switch looks and
 * links go into lists of the UIGDPR component, so the order of creation is the order of their
 * indexes.
 */
#include "content/templates/windows/WindowBuilders.h"

#include "content/templates/UIBuild.h"
#include "content/templates/windows/WindowParts.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "ui/UIGDPR.h"

using engine::Color;
using engine::Vector2;
using namespace uibuild;

namespace {

// A switch of the consent page: the toggle, its off and on looks, and its caption.
engine::Toggle* Switch(const std::string& name, engine::Transform* parent, const std::string& key, float y,
                       std::vector<engine::Ref<engine::SceneObject>>& looks, engine::Object* window,
                       const std::string& method) {
  engine::RectTransform* rt = Rect(name, parent, Vector2(150, y), Vector2(120, 60));
  engine::Image* back = AddImage(rt->gameObject(), "Texture/UI/Switch_Back", Color(0.8f, 0.8f, 0.8f, 1.0f));
  auto* toggle = rt->gameObject().AddComponent<engine::Toggle>();
  toggle->SetTargetGraphic(back);
  // The off look goes in before the on look, so a list that starts empty holds off at 0 and on at
  // 1. Neither is hidden here, so the window has to pick the one that matches the toggle.
  looks.emplace_back(&Picture("Off", rt, "Texture/UI/Switch_Off", Vector2(-30, 0), Vector2(56, 56))->gameObject());
  looks.emplace_back(&Picture("On", rt, "Texture/UI/Switch_On", Vector2(30, 0), Vector2(56, 56))->gameObject());
  // A dynamic call passes the toggle's new value to the method, unlike the page buttons, whose
  // argument is fixed when they are bound.
  toggle->onValueChanged().AddPersistentCall(engine::PersistentCall::Dynamic(window, "UIGDPR", method));
  Ink(LocalText("Caption", parent, key, 30, Vector2(-110, y), Vector2(300, 60)));
  return toggle;
}
}  // namespace

engine::SceneObject* BuildGDPR() {
  auto* w = WindowRoot<UIGDPR>("GDPR");
  engine::Transform* root = &w->transform();
  w->Background = &Backdrop(root)->gameObject();
  engine::RectTransform* panel = Panel(root, Vector2(620, 900));
  engine::SceneObject& self = w->gameObject();
  for (int page = 0; page < 4; ++page) {
    // Pages stretch over the same panel, so two active pages would draw over each other.
    engine::RectTransform* p = Stretch("Page" + std::to_string(page), panel);
    w->Root_Page.emplace_back(&p->gameObject());
    Ink(LocalText("Title", p, "1110", 40, Vector2(0, 380), Vector2(560, 70)));
    // The three text tables are indexed by page. A fifth page needs a new entry in each of them as
    // well as a higher loop limit.
    static const char* kBodies[4] = {"1111", "1112", "1113", "1114"};
    // Page 2 keeps its text short to make room for the switches: centred at 250 and 80 high it
    // ends at 210, above the first switch, whose top is at 130. On the other pages the text runs
    // from 300 down to -60.
    Ink(LocalText("Info", p, kBodies[page], 28, Vector2(0, page == 2 ? 250 : 120), Vector2(540, page == 2 ? 80 : 360)));
    static const char* kAccept[4] = {"1115", "1115", "1119", "1120"};
    // Key 1120 serves page 2's next button and also page 3's accept button, so editing that text
    // changes both.
    static const char* kNext[4] = {"1116", "1116", "1120", "1121"};
    // Wide enough for the longer answers, and clear of the panel's bottom edge.
    BindInt(TextButton("Btn_Accept", p, kAccept[page], Vector2(0, -265), Vector2(300, 80)), &self, "UIGDPR",
            "ButtonEvent_Accept", page);
    BindInt(TextButton("Btn_Next", p, kNext[page], Vector2(0, -360), Vector2(300, 80)), &self, "UIGDPR",
            "ButtonEvent_Next", page);
    if (page == 2) {
      w->Toggle_Analytics = Switch("Toggle_Analytics", p, "1117", 100, w->Btn_Switch_Analytics, &self, "OnToggle_Analytics");
      w->Toggle_Ads = Switch("Toggle_Ads", p, "1118", 0, w->Btn_Switch_Ads, &self, "OnToggle_Ads");
    }
    if (page == 0) {
      Ink(LocalText("Label_Policy", p, "1122", 26, Vector2(0, -130), Vector2(540, 40)));
      // The links of both store builds; the window shows the ones of this build.
      const std::pair<const char*, std::vector<engine::Ref<engine::SceneObject>>*> sets[] = {
          {"URL_google", &w->URL_google}, {"URL_ios", &w->URL_ios}};
      // Each list is a pointer to the window's own vector, so the links added below land in its
      // fields. Both links sit at the same place, so one set at most should be visible.
      for (auto& [name, list] : sets) {
        engine::Button* link = Button(name, p, "", Vector2(0, -180), Vector2(540, 50));
        // Zero alpha hides the button's image, while the image still gives the link an area to
        // click.
        link->GetComponent<engine::Image>()->SetColor(Color(1, 1, 1, 0));
        engine::Text* address = Label("Address", &link->transform(), "https://nozzle.invalid/privacy", 24,
                                      Vector2(0, 0), Vector2(540, 50));
        address->SetColor(kLinkColor);
        // The handler receives the text component itself, so the address on screen is also the one
        // it has to work with.
        link->onClick().AddPersistentCall(engine::PersistentCall::WithObject(&self, "UIGDPR", "ButtonEvent_URL", address));
        list->emplace_back(&link->gameObject());
      }
    }
    // Page 0 alone starts active; moving on means switching these objects through Root_Page.
    p->gameObject().SetActive(page == 0);
  }
  return &self;
}
