#pragma once
// Small helpers for building interface templates in code: rectangles, images, texts, buttons and
// window roots. Every sprite path and text key a template names is recorded, so that a test can
// check that each resolves.
#include <set>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Button;
class Image;
class Text;
class Slider;
class Toggle;
}  // namespace engine
class UIWindowBase;

namespace uibuild {

// The interface layer: the interface camera draws only it.
constexpr int kUiLayer = 5;
// The layout the templates are made for; the root canvas scales it to the screen.
inline const engine::Vector2 kReference{720.0f, 1280.0f};

// A rectangle centred at `pos` in its parent (anchors and pivot at the centre).
engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                            engine::Vector2 size);
// A rectangle that fills its parent.
engine::RectTransform* Stretch(const std::string& name, engine::Transform* parent);
// A rectangle hanging `fromTop` below the top edge of its parent, centred across it.
engine::RectTransform* TopRect(const std::string& name, engine::Transform* parent, float fromTop, engine::Vector2 size);
// Keeps a centred rectangle of a full-screen parent where it is on the reference layout, but
// measured from the parent's top edge: on taller screens it stays with the top.
void PinTop(engine::RectTransform* rt);
engine::Image* AddImage(engine::SceneObject& obj, const std::string& sprite,
                        const engine::Color& color = engine::Color::white);
// A card (a window panel, a row): the image stretched as nine slices so its corners keep their size.
engine::Image* AddCard(engine::SceneObject& obj, const std::string& sprite, const engine::Color& color);
engine::Image* Picture(const std::string& name, engine::Transform* parent, const std::string& sprite,
                       engine::Vector2 pos, engine::Vector2 size, const engine::Color& color = engine::Color::white);
engine::Image* FilledBar(const std::string& name, engine::Transform* parent, const std::string& sprite,
                         engine::Vector2 pos, engine::Vector2 size, const engine::Color& color);
// A label with fixed text (numbers, formats filled by code).
engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text, int fontSize,
                    engine::Vector2 pos, engine::Vector2 size);
// A label showing the localised text of `key` in the current language and its font.
engine::Text* LocalText(const std::string& name, engine::Transform* parent, const std::string& key, int fontSize,
                        engine::Vector2 pos, engine::Vector2 size);
// A button whose click calls `method` on the window component `type` of `target`.
engine::Button* Button(const std::string& name, engine::Transform* parent, const std::string& sprite,
                       engine::Vector2 pos, engine::Vector2 size);
// Moves a button's "Label" into the room right of `icon` (a child at its left) and lets the
// text shrink to fit there, so the icon never sits on the words.
void ClearOfIcon(engine::Button* button, engine::Image* icon);
// The mark a level bar's ticks are copied from, held inactive; placed from the bar's left edge,
// it lies left of its spot and inside the bar's rounded ends, the last one included.
engine::RectTransform* LevelTick(engine::Transform* bar);
// One of a window's two page tabs ("Btn_Tab<index>", side by side at height `y`) with its ink
// label. The tab of the page on show (not pressable) is drawn bright, the other one dimmed.
engine::Button* PageTab(engine::Transform* panel, int index, const std::string& key, float y);
void BindVoid(engine::Button* button, engine::Object* target, const std::string& type, const std::string& method);
void BindInt(engine::Button* button, engine::Object* target, const std::string& type, const std::string& method,
             int value);
// A window root that fills the window layer: canvas (sorting overridden), canvas group and the
// window component, its canvas fields set.
template <class W>
W* WindowRoot(const std::string& name);
engine::SceneObject* MakeWindowRoot(const std::string& name);
void BindWindow(UIWindowBase* window);

// A read-only bar slider: a back in `back`, a gold fill, value `value`.
engine::Slider* BarSlider(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                          const engine::Color& back, float value);

// The windows' shared look: a light panel and dark text.
inline const engine::Color kPanelColor{0.96f, 0.96f, 0.92f, 1.0f};
inline const engine::Color kInkColor{0.15f, 0.15f, 0.2f, 1.0f};
// Links: a deep blue that reads on the light panels (at least 4.5 : 1) and still looks like a link.
inline const engine::Color kLinkColor{0.04f, 0.1f, 0.45f, 1.0f};
engine::Text* Ink(engine::Text* text);
// A window panel centred at `pos`.
engine::RectTransform* Panel(engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size);
// The shared close clip, played by the window manager when the window closes.
void CloseClip(UIWindowBase* window);
// The close button at `pos`, calling the window component `type`'s ButtonEvent_Close.
engine::Button* CloseButton(engine::Transform* parent, engine::Vector2 pos, UIWindowBase* window, const char* type);

const std::set<std::string>& UsedSprites();
const std::set<std::string>& UsedTextKeys();

template <class W>
W* WindowRoot(const std::string& name) {
  engine::SceneObject* root = MakeWindowRoot(name);
  W* window = root->AddComponent<W>();
  BindWindow(window);
  return window;
}

}  // namespace uibuild
