#pragma once
// What a drawable interface element is, for the renderer.

namespace engine {

enum class UiDrawKind { Image = 0, RawImage, Text, Custom, Particles, External };

}  // namespace engine
