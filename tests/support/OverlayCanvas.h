#pragma once
// The interface root most interface tests start from: "UIRoot", a rect transform with a canvas
// scaler and a screen-space overlay canvas.
namespace engine {
class Canvas;
}  // namespace engine

namespace nztest {

engine::Canvas* MakeOverlayCanvas();

}  // namespace nztest
