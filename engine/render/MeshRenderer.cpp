/*
 * Registers the shadow flag as a field and, on waking, joins the render system's mesh list.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderSystem.h"

namespace engine {

NZ_DEFINE_COMPONENT(MeshRenderer) { t.Field("m_CastShadows", &MeshRenderer::m_CastShadows); }

void MeshRenderer::Awake() { RenderSystem::Get().AddDrawn(RenderSystem::Drawn::Meshes, *this); }

}  // namespace engine
