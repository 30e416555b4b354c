/*
 * Holds a number, compares guesses with it and switches two marks on and off. The marks are
 * independent of each other and of the number, so the caller decides which of them show.
 */
#include "ui/SafeNumItem.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

NZ_DEFINE_COMPONENT(SafeNumItem) {
  t.Field("Im_Select", &SafeNumItem::Im_Select)
      .Field("Im_Finish", &SafeNumItem::Im_Finish)
      .Field("Label_Num", &SafeNumItem::Label_Num)
      .Field("m_Ani", &SafeNumItem::m_Ani)
      .Field("Number", &SafeNumItem::Number);
}

void SafeNumItem::SetIsSelect(bool on) {
  if (Im_Select) Im_Select->gameObject().SetActive(on);
}

void SafeNumItem::SetIsFinish(bool on) {
  if (Im_Finish) Im_Finish->gameObject().SetActive(on);
}

void SafeNumItem::InitNumber(int num) {
  // The number is stored even without a label, because CheckNumber compares with this field and
  // not with the text.
  Number = num;
  if (Label_Num) Label_Num->SetText(std::to_string(num));
}

bool SafeNumItem::CheckNumber(int num) {
  if (num == Number) return true;
  if (m_Ani) m_Ani->Play();
  return false;
}
