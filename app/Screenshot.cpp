#include "app/Screenshot.h"

#include <fstream>
#include <iostream>
#include <vector>

#include "engine/render/ImageCodec.h"
#include "engine/render/gl/GlRenderDevice.h"

namespace nozzle {

bool SaveScreenshot(engine::GlRenderDevice& device, const std::string& path) {
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  if (!device.ReadScreen(rgba, w, h)) {
    std::cerr << "nozzle: no frame to take a screenshot of\n";
    return false;
  }
  // Both the read-back and the encoder count rows from the bottom; the encoder flips for the file.
  std::vector<std::uint8_t> png = engine::ImageCodec::EncodePng(rgba.data(), w, h, 3);
  std::ofstream out(path, std::ios::binary);
  if (png.empty() || !out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()))) {
    std::cerr << "nozzle: cannot write the screenshot " << path << "\n";
    return false;
  }
  return true;
}

}  // namespace nozzle
