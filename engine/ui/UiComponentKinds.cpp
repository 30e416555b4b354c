/*
 * Matches component types against two lists and caches the result as bits on the object, so later
 * calls just read the note.
 */
#include "engine/ui/UiComponentKinds.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiParticleSystem.h"

namespace engine {

namespace {
// Tells an object with no kinds, 0x80, from one not worked out, 0; it must not overlap the kind
// bits.
constexpr std::uint8_t kKnown = 0x80;  // the note is 0 until worked out

std::uint8_t KindsOfType(const TypeInfo& type) {
  static const TypeInfo* const drawn[] = {&Canvas::StaticType(), &CanvasGroup::StaticType(), &RectMask2D::StaticType(),
                                          &Graphic::StaticType(), &UiParticleSystem::StaticType()};
  static const TypeInfo* const laidOut[] = {&Selectable::StaticType(), &LayoutGroup::StaticType(),
                                            &ContentSizeFitter::StaticType()};
  std::uint8_t kinds = 0;
  // Walks up the base types, so a Slider counts as laid out through Selectable.
  for (const TypeInfo* t = &type; t; t = t->Base()) {
    for (const TypeInfo* d : drawn)
      if (t == d) kinds |= UiComponentKinds::kDrawn;
    for (const TypeInfo* l : laidOut)
      if (t == l) kinds |= UiComponentKinds::kLaidOut;
  }
  return kinds;
}
}  // namespace

std::uint8_t UiComponentKinds::Of(const SceneObject& o) {
  std::uint8_t note = o.componentsNote();
  if (!(note & kKnown)) {
    note = kKnown;
    // A Text and a Slider on one object give 0x80 | 1 | 2 = 0x83, and the caller gets 3.
    for (auto& c : o.components()) note |= KindsOfType(c->GetType());
    o.SetComponentsNote(note);
  }
  return note & (kDrawn | kLaidOut);
}

}  // namespace engine
