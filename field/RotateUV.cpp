/*
 * Drives the texture's turn: Start takes the renderer from the same object if none is set, and
 * Update accumulates degrees and converts them to radians on writing, 90 becoming about 1.571.
 */
#include "field/RotateUV.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

NZ_DEFINE_COMPONENT(RotateUV) {
  t.Field("m_Renderer", &RotateUV::m_Renderer).Field("Speed", &RotateUV::Speed).Field("m_Angle", &RotateUV::m_Angle);
}

void RotateUV::Start() {
  if (!m_Renderer) m_Renderer = GetComponent<engine::MeshRenderer>();
}

void RotateUV::Update() {
  // At a Speed of 10 a full turn takes 36 seconds.
  m_Angle += engine::Time::deltaTime() * Speed;
  // Restarts from exactly 0: the part above a full turn is dropped.
  if (m_Angle >= 360.0f) m_Angle = 0.0f;
  if (engine::MeshRenderer* r = m_Renderer.get())
    if (engine::Material* m = r->material()) m->SetFloat("_Angle", m_Angle * 0.017453292f);
}
