#pragma once
// The interface's picture of a frame as plain data, in draw order: pictures (sprites, nine slices,
// linear and radial fills), textures, text runs, particle bursts and custom meshes, each placed by its world
// corners, tinted, clipped and aimed at a camera (or the screen overlay), plus the immediate-mode
// labels. The interface builds it; the renderer draws it and knows no interface component.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/GUILabelCall.h"
#include "engine/render/TextAnchor.h"

namespace engine {

class Camera;
class Object;
class Sprite;

struct UiDrawCommand {
  enum class Kind { Picture, Texture, TextRun, Particles, Mesh };
  // How a picture fills its rectangle.
  enum class Fit { Simple, Sliced, Tiled, Filled };

  Kind kind = Kind::Picture;
  // Drawn with this camera; none with `overlay` set means screen pixels over everything.
  bool overlay = false;
  Ref<Camera> camera;
  // Bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> worldCorners;
  // The element's own rectangle in its local units.
  Rect localRect;
  Color color = Color::white;
  // The clip in target pixels, when a mask is above it.
  bool hasClip = false;
  Rect screenClipRect;

  // Picture.
  Ref<Sprite> sprite;  // none: a plain rectangle of the colour
  Fit fit = Fit::Simple;
  bool preserveAspect = false;
  bool fillCenter = true;
  float pixelsPerUnit = 100.0f;
  int fillMethod = 0;  // horizontal, vertical, radial 90, 180, 360
  int fillOrigin = 0;
  float fillAmount = 1.0f;
  bool fillClockwise = true;

  // Texture.
  Ref<Object> texture;
  Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

  // Text run: its lines as laid out, and the source text for its colour tags.
  std::vector<std::string> lines;
  bool richText = false;
  std::string source;
  int fontSize = 14;
  float lineHeight = 14.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool bold = false;
  bool fitWidth = false;
  bool truncate = false;

  // Particles: a looping burst at `time` into each `duration`, scattered by `seed`.
  bool playing = false;
  float duration = 0.0f;
  float time = 0.0f;
  std::uint64_t seed = 0;

  // Mesh: points in the local rectangle's units and triangles over them (index triples), in the colour.
  std::vector<Vector3> meshVertices;
  std::vector<int> meshTriangles;
};

struct UiDrawList {
  std::vector<UiDrawCommand> commands;
  std::vector<GUILabelCall> labels;
};

}  // namespace engine
