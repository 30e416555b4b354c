#pragma once
// Writes what the window renderer shows as a PNG file (top row first, as image files keep it).
#include <string>

namespace engine {
class GlRenderDevice;
}

namespace nozzle {

// False (with a message on stderr) when there is no picture yet or the file cannot be written.
bool SaveScreenshot(engine::GlRenderDevice& device, const std::string& path);

}  // namespace nozzle
