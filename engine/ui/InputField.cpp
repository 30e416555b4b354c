/*
 * Keeps the entered string and mirrors it to the label and the placeholder. Text changes made by
 * the methods here go through Set, which cuts, compares, stores, refreshes the label and only then
 * notifies, so listeners find the field up to date. Editing needs focus first and acts at the end
 * of the text.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"

namespace engine {

NZ_DEFINE_COMPONENT(InputField) {
  t.Field("m_TextComponent", &InputField::textComponent_)
      .Field("m_Placeholder", &InputField::placeholder_)
      .Field("m_Text", &InputField::text_)
      .Field("m_CharacterLimit", &InputField::characterLimit_)
      .Field("m_ReadOnly", &InputField::readOnly_)
      .Field("m_OnValueChanged", &InputField::onValueChanged_)
      .Field("m_OnEndEdit", &InputField::onEndEdit_)
      .Method("SetText", static_cast<void (InputField::*)(const std::string&)>(&InputField::SetText));
}

namespace {
// Byte length of the first `count` UTF-8 code points.
std::size_t PrefixBytes(const std::string& s, int count) {
  // Steps over a lead byte and then its continuation bytes (10xxxxxx), so no code point is split:
  // a two-byte letter followed by "a" gives 2 for a count of 1. A count beyond the end gives the
  // whole length.
  std::size_t i = 0;
  for (int n = 0; n < count && i < s.size(); ++n) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return i;
}
}  // namespace

std::string InputField::Limited(const std::string& text) const {
  if (characterLimit_ <= 0) return text;
  return text.substr(0, PrefixBytes(text, characterLimit_));
}

void InputField::SetText(const std::string& text) { Set(text, true); }

void InputField::Set(const std::string& text, bool notify) {
  std::string t = Limited(text);
  // Compared after the cut, so typing at the limit raises no event, and a listener that sets the
  // same text again ends here.
  if (t == text_) return;
  text_ = t;
  UpdateLabel();
  if (notify) onValueChanged_.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = limit;
  // Applies the new limit to the present text; the event fires only if that shortens it. Passing
  // text_ itself works because Set copies it before assigning.
  Set(text_, true);
}

void InputField::SetTextComponent(Text* t) {
  textComponent_ = Ref<Text>(t);
  UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* g) {
  placeholder_ = Ref<Graphic>(g);
  UpdateLabel();
}

void InputField::UpdateLabel() {
  if (Text* t = textComponent_.get()) t->SetText(text_);
  if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (!IsActive() || !IsInteractable()) return;
  focused_ = true;
}

void InputField::DeactivateInputField() {
  // Makes the end of editing fire once: a Submit followed by OnDisable reports onEndEdit a single
  // time. The flag is cleared before the event, so a listener may call this again.
  if (!focused_) return;
  focused_ = false;
  onEndEdit_.Invoke(text_);
}

void InputField::AppendText(const std::string& typed) {
  if (!focused_ || readOnly_) return;
  SetText(text_ + typed);
}

void InputField::Backspace() {
  if (!focused_ || readOnly_ || text_.empty()) return;
  // Walks back over continuation bytes to the lead byte, removing a whole code point and not just
  // one byte.
  std::size_t i = text_.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
  SetText(text_.substr(0, i));
}

void InputField::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  ActivateInputField();
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  // Text filled in through the registered field does not pass through Set, so the label is brought
  // up to date here.
  UpdateLabel();
}

void InputField::OnDisable() {
  // Disabling a focused field ends the edit and reports its text.
  DeactivateInputField();
  Selectable::OnDisable();
}

}  // namespace engine
