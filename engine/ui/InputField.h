#pragma once
// A single text entry: its text (cut to characterLimit code points when that is above 0), shown in
// the text component with the placeholder while empty. A click focuses it; typing (AppendText,
// Backspace) changes the text while focused; leaving (DeactivateInputField, Submit) reports
// onEndEdit. onValueChanged reports every change.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
  NZ_COMPONENT(InputField, Selectable)

 public:
  using TextEvent = UiEvent<std::string>;

  const std::string& text() const { return text_; }
  void SetText(const std::string& text);
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);
  bool readOnly() const { return readOnly_; }
  void SetReadOnly(bool on) { readOnly_ = on; }
  Text* textComponent() const { return textComponent_.get(); }
  void SetTextComponent(Text* t);
  Graphic* placeholder() const { return placeholder_.get(); }
  void SetPlaceholder(Graphic* g);
  TextEvent& onValueChanged() { return onValueChanged_; }
  TextEvent& onEndEdit() { return onEndEdit_; }

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  // Typing while focused.
  void AppendText(const std::string& typed);
  void Backspace();
  void Submit() { DeactivateInputField(); }

  void OnPointerClick(PointerEventData& eventData) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Set(const std::string& text, bool notify);
  std::string Limited(const std::string& text) const;
  void UpdateLabel();

  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  std::string text_;
  int characterLimit_ = 0;
  bool readOnly_ = false;
  TextEvent onValueChanged_;
  TextEvent onEndEdit_;
  bool focused_ = false;
};

}  // namespace engine
