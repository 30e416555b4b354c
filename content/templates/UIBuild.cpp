/*
 * Building blocks for UI trees made in code: a helper creates or adjusts one piece and usually
 * returns it, so that calls can be nested. New objects start in NewRect, art goes through
 * AddImage, and localized text through LocalText. The last two also record sprite names and text
 * keys in two sets that all windows share and that grow as windows are built. A window begins with
 * MakeWindowRoot, and BindWindow follows once its component is on that root.
 */
#include "content/templates/UIBuild.h"

#include "content/templates/UIClips.h"
#include "engine/anim/Animation.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "state/LocalizationSetting.h"
#include "ui/UIWindowBase.h"

namespace uibuild {

namespace {
// A function-local static is made on first use, so the set exists even when a helper runs during
// another file's static initialisation.
std::set<std::string>& Sprites() {
  static std::set<std::string> s;
  return s;
}
std::set<std::string>& Keys() {
  static std::set<std::string> k;
  return k;
}
// The object is created with a RectTransform as its transform, which is what makes the cast below
// valid.
engine::RectTransform* NewRect(const std::string& name, engine::Transform* parent) {
  engine::SceneObject* obj = engine::SceneObject::Create(name, parent, engine::RectTransform::StaticType());
  obj->SetLayer(kUiLayer);
  return static_cast<engine::RectTransform*>(&obj->transform());
}
}  // namespace

// Returns the live set, not a snapshot. It knows only what has been built so far, so read it after
// building the windows of interest.
const std::set<std::string>& UsedSprites() { return Sprites(); }
const std::set<std::string>& UsedTextKeys() { return Keys(); }

// Anchors and pivot keep their defaults; a caller that needs others changes them on the returned
// rect.
engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                            engine::Vector2 size) {
  engine::RectTransform* rt = NewRect(name, parent);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

// Anchors on the parent's corners with a size delta of 0 make the rect as large as its parent, and
// it follows when the parent is resized.
engine::RectTransform* Stretch(const std::string& name, engine::Transform* parent) {
  engine::RectTransform* rt = NewRect(name, parent);
  rt->SetAnchors(engine::Vector2(0, 0), engine::Vector2(1, 1));
  rt->SetSizeDelta(engine::Vector2(0, 0));
  rt->SetAnchoredPosition(engine::Vector2(0, 0));
  return rt;
}

// The distance counts downward while y grows upward, so the sign is turned: fromTop 20 gives y
// -20, and with the pivot at the top that is where the rect's upper edge lies.
engine::RectTransform* TopRect(const std::string& name, engine::Transform* parent, float fromTop,
                               engine::Vector2 size) {
  engine::RectTransform* rt = NewRect(name, parent);
  rt->SetAnchors(engine::Vector2(0.5f, 1.0f), engine::Vector2(0.5f, 1.0f));
  rt->SetPivot(engine::Vector2(0.5f, 1.0f));
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(engine::Vector2(0.0f, -fromTop));
  return rt;
}

// Turns a position measured from the parent's middle into one measured from its top edge, so the
// rect keeps its distance from the top on a taller parent. If the reference height were 1000, y
// 450 would become -50. Meant for a centre-anchored rect, and once only: a second call would
// subtract the half height again.
void PinTop(engine::RectTransform* rt) {
  const engine::Vector2 at = rt->anchoredPosition();
  rt->SetAnchors(engine::Vector2(0.5f, 1.0f), engine::Vector2(0.5f, 1.0f));
  rt->SetAnchoredPosition(engine::Vector2(at.x, at.y - kReference.y * 0.5f));
}

// Fits the button's text into the space right of an icon on its left side. The text must already
// exist as a child named "Label"; with no button, icon or such child, nothing changes.
void ClearOfIcon(engine::Button* button, engine::Image* icon) {
  engine::Transform* found = button && icon ? button->transform().Find("Label") : nullptr;
  auto* label = found ? found->gameObject().GetComponent<engine::Text>() : nullptr;
  if (!label) return;
  const auto* rt = static_cast<const engine::RectTransform*>(&button->transform());
  const engine::RectTransform* ir = icon->rectTransform();
  // For a button 220 wide with a 40 wide icon at x -85, left is -85 + 20 + 6 = -59 and right is
  // 110 - 12 = 98. The label becomes 157 wide, centred at 19.5.
  const float left = ir->anchoredPosition().x + ir->sizeDelta().x * 0.5f + 6.0f;
  const float right = rt->sizeDelta().x * 0.5f - 12.0f;
  engine::RectTransform* lr = label->rectTransform();
  lr->SetSizeDelta(engine::Vector2(right - left, lr->sizeDelta().y));
  lr->SetAnchoredPosition(engine::Vector2((left + right) * 0.5f, lr->anchoredPosition().y));
  // The narrower label may no longer hold its text at full size, so the text may shrink to 14 but
  // never grows past the size it was given.
  label->SetResizeTextForBestFit(true);
  label->SetResizeTextMinSize(14);
  label->SetResizeTextMaxSize(label->fontSize());
}

engine::Image* AddImage(engine::SceneObject& obj, const std::string& sprite, const engine::Color& color) {
  auto* image = obj.AddComponent<engine::Image>();
  if (!sprite.empty()) {
    // Recorded before loading, so a name whose art is not found is listed too.
    Sprites().insert(sprite);
    engine::Sprite* art = engine::SpriteLibrary::Load(sprite);
    image->SetSprite(art);
    // Faces with slices keep their corners whatever size they are given.
    const engine::Vector4 b = art ? art->border() : engine::Vector4();
    // One edge with a border is enough for slicing. Missing art counts as having none, and the
    // image type is then left alone.
    if (b.x > 0 || b.y > 0 || b.z > 0 || b.w > 0) image->SetType(engine::Image::Type::Sliced);
  }
  image->SetColor(color);
  return image;
}

// Slices in every case, even where AddImage found no border.
engine::Image* AddCard(engine::SceneObject& obj, const std::string& sprite, const engine::Color& color) {
  engine::Image* image = AddImage(obj, sprite, color);
  image->SetType(engine::Image::Type::Sliced);
  return image;
}

// Raycasts are off so that a picture on a button does not take the press meant for it. Turn them
// on again for a picture that is itself the target.
engine::Image* Picture(const std::string& name, engine::Transform* parent, const std::string& sprite,
                       engine::Vector2 pos, engine::Vector2 size, const engine::Color& color) {
  engine::Image* image = AddImage(Rect(name, parent, pos, size)->gameObject(), sprite, color);
  image->SetRaycastTarget(false);
  return image;
}

// The type is set after Picture, so it replaces the sliced type that AddImage may have chosen. The
// bar starts empty and fills from the left.
engine::Image* FilledBar(const std::string& name, engine::Transform* parent, const std::string& sprite,
                         engine::Vector2 pos, engine::Vector2 size, const engine::Color& color) {
  engine::Image* image = Picture(name, parent, sprite, pos, size, color);
  image->SetType(engine::Image::Type::Filled);
  image->SetFillMethod(engine::Image::FillMethod::Horizontal);
  image->SetFillOrigin(static_cast<int>(engine::Image::OriginHorizontal::Left));
  image->SetFillAmount(0.0f);
  return image;
}

engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text, int fontSize,
                    engine::Vector2 pos, engine::Vector2 size) {
  auto* label = Rect(name, parent, pos, size)->gameObject().AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetRaycastTarget(false);
  // The face of the current language; the text names it without its resource folder.
  if (LocalizationSetting* loc = LocalizationSetting::Instance()) {
    const std::string& font = loc->LocalizationFont();
    // "Fonts/Main" becomes "Main". A name without a slash stays whole, because npos + 1 wraps
    // round to 0.
    label->SetFont(font.substr(font.find_last_of('/') + 1));
  }
  return label;
}

// The key is looked up once, while building; the label receives the finished text and not the key.
engine::Text* LocalText(const std::string& name, engine::Transform* parent, const std::string& key, int fontSize,
                        engine::Vector2 pos, engine::Vector2 size) {
  Keys().insert(key);
  return Label(name, parent, LocalizationSetting::GetString(key), fontSize, pos, size);
}

engine::Button* Button(const std::string& name, engine::Transform* parent, const std::string& sprite,
                       engine::Vector2 pos, engine::Vector2 size) {
  engine::SceneObject& obj = Rect(name, parent, pos, size)->gameObject();
  engine::Image* image = AddImage(obj, sprite);
  auto* button = obj.AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  return button;
}

// The anchor is the bar's left edge and the pivot the tick's own right edge, so x is where the
// tick ends: at x 100 this 4 wide line covers 96 to 100. It starts hidden.
engine::RectTransform* LevelTick(engine::Transform* bar) {
  engine::Image* line =
      Picture("Obj_Line", bar, "Generated/Solid", engine::Vector2(0, 0), engine::Vector2(4, 14), engine::Color(1, 1, 1, 0.9f));
  engine::RectTransform* rt = line->rectTransform();
  rt->SetAnchors(engine::Vector2(0, 0.5f), engine::Vector2(0, 0.5f));
  rt->SetPivot(engine::Vector2(1.0f, 0.5f));
  line->gameObject().SetActive(false);
  return rt;
}

// Tabs 300 wide stand 320 apart: index 0 at x -160 and index 1 at 160. Only a pair is centred on
// the panel.
engine::Button* PageTab(engine::Transform* panel, int index, const std::string& key, float y) {
  engine::Button* tab = Button("Btn_Tab" + std::to_string(index), panel, "Texture/UI/Btn_Tab",
                               engine::Vector2(-160.0f + 320.0f * static_cast<float>(index), y), engine::Vector2(300, 70));
  Ink(LocalText("Label", &tab->transform(), key, 28, engine::Vector2(0, 0), engine::Vector2(290, 60)));
  // Starts from the button's present colours, so settings not named here are kept. White as the
  // disabled colour leaves the art untinted, so a tab that is made non-interactable looks brighter
  // than the greyed ones.
  engine::ColorBlock colors = tab->colors();
  colors.normalColor = engine::Color(0.78f, 0.8f, 0.84f, 1.0f);
  colors.highlightedColor = engine::Color(0.86f, 0.88f, 0.92f, 1.0f);
  colors.pressedColor = engine::Color(0.7f, 0.72f, 0.76f, 1.0f);
  colors.selectedColor = colors.highlightedColor;
  colors.disabledColor = engine::Color::white;
  tab->SetColors(colors);
  return tab;
}

// Adds a call and replaces none, so binding twice leaves two calls on the button. Callers pass a
// scene object as target, and type names the component on it that has the method.
void BindVoid(engine::Button* button, engine::Object* target, const std::string& type, const std::string& method) {
  button->onClick().AddPersistentCall(engine::PersistentCall::Void(target, type, method));
}

void BindInt(engine::Button* button, engine::Object* target, const std::string& type, const std::string& method,
             int value) {
  button->onClick().AddPersistentCall(engine::PersistentCall::WithInt(target, type, method, value));
}

// The root has no parent and stretches over whatever it is placed under. Its canvas overrides
// sorting, so a window can be ordered apart from the canvas around it.
engine::SceneObject* MakeWindowRoot(const std::string& name) {
  engine::RectTransform* rt = NewRect(name, nullptr);
  rt->SetAnchors(engine::Vector2(0, 0), engine::Vector2(1, 1));
  rt->SetSizeDelta(engine::Vector2(0, 0));
  engine::SceneObject& root = rt->gameObject();
  root.AddComponent<engine::Canvas>()->SetOverrideSorting(true);
  root.AddComponent<engine::CanvasGroup>();
  return &root;
}

// Picks up the two components that MakeWindowRoot added, so the window component must sit on that
// same object.
void BindWindow(UIWindowBase* window) {
  window->m_Canvas = window->GetComponent<engine::Canvas>();
  window->m_CanvasGroup = window->GetComponent<engine::CanvasGroup>();
}

// A bar for display only: neither the images nor the slider react to the pointer. The fill rect is
// assigned before the value, so that the slider already has something to size when the value
// arrives.
engine::Slider* BarSlider(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                          const engine::Color& back, float value) {
  engine::RectTransform* sliderRt = Rect(name, parent, pos, size);
  AddImage(sliderRt->gameObject(), "Texture/UI/Bar_Back", back)->SetRaycastTarget(false);
  engine::RectTransform* fill = Stretch("Fill", Stretch("Fill Area", sliderRt));
  AddImage(fill->gameObject(), "Texture/UI/Bar_Fill", engine::Color(1.0f, 0.8f, 0.2f, 1.0f))->SetRaycastTarget(false);
  auto* slider = sliderRt->gameObject().AddComponent<engine::Slider>();
  slider->SetInteractable(false);
  slider->SetFillRect(fill);
  slider->SetValue(value);
  return slider;
}

// Returns its argument, so it can wrap a Label or LocalText call.
engine::Text* Ink(engine::Text* text) {
  text->SetColor(kInkColor);
  return text;
}

engine::RectTransform* Panel(engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size) {
  engine::RectTransform* rt = Rect("Panel", parent, pos, size);
  AddCard(rt->gameObject(), "Texture/UI/Panel_Window", kPanelColor);
  return rt;
}

// Autoplay is off because this clip is for closing, not for the window's appearance. The name
// stored in the window has to be that of the clip added here.
void CloseClip(UIWindowBase* window) {
  auto* animation = window->gameObject().AddComponent<engine::Animation>();
  animation->SetPlayAutomatically(false);
  animation->AddClip(engine::Resources::Load<engine::AnimationClip>(uiclips::kWindowClose));
  window->m_CloseClipName = uiclips::kWindowCloseName;
}

// Here type is the window's own class name, such as "UILevel", and that class must offer
// ButtonEvent_Close.
engine::Button* CloseButton(engine::Transform* parent, engine::Vector2 pos, UIWindowBase* window, const char* type) {
  engine::Button* close = Button("Btn_Close", parent, "Texture/UI/Btn_Close", pos, engine::Vector2(72, 72));
  BindVoid(close, &window->gameObject(), type, "ButtonEvent_Close");
  return close;
}

}  // namespace uibuild
