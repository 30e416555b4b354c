/*
 * Builds the floating tip: a dim panel with an empty text, drawn at a fixed sorting order and deaf
 * to clicks. The text and the animation are handed to the UIFloatingTips component through its
 * fields.
 */
#include "content/templates/windows/WindowBuilders.h"

#include "content/templates/UIBuild.h"
#include "content/templates/UIClips.h"
#include "content/templates/windows/WindowParts.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UIFloatingTips.h"

using engine::Color;
using engine::Vector2;
using namespace uibuild;

namespace {
// Tips keep their template sorting, above every stacked window and the reminder.
constexpr int kTipOrder = 1000;
}  // namespace

engine::SceneObject* BuildFloatingTips() {
  auto* w = WindowRoot<UIFloatingTips>("FloatingTips");
  // The flag and the order below belong together: the order is a constant, not a place in the
  // window stack.
  w->m_IsStaticDepth = true;
  w->m_Canvas->SetSortingOrder(kTipOrder);
  // A tip never takes a click.
  w->m_CanvasGroup->SetBlocksRaycasts(false);
  engine::RectTransform* panel = Rect("Panel", &w->transform(), Vector2(0, 120), Vector2(600, 90));
  AddImage(panel->gameObject(), "Texture/UI/Panel_Tip", Color(0, 0, 0, 0.7f))->SetRaycastTarget(false);
  w->Label_Info = Label("Label_Info", panel, "", 30, Vector2(0, 0), Vector2(580, 90));
  auto* animation = w->gameObject().AddComponent<engine::Animation>();
  // The clip is fetched by its name in uiclips, so it has to be loadable under that name when this
  // builder runs.
  animation->SetClip(engine::Resources::Load<engine::AnimationClip>(uiclips::kFloatingTips));
  w->m_Animation = animation;
  return &w->gameObject();
}
