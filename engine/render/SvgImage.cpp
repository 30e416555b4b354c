/*
 * Turns SVG files into pixel buffers with librsvg and cairo, calling both through function
 * pointers looked up at run time. Parses and Rasterize fetch the shared table, give up if it is
 * null, and open the file through one helper that logs a file that does not read. Parses then
 * checks the size, while Rasterize draws on a cairo surface and converts the result to the texture
 * layout. Failures end in false or an empty vector.
 */
#include "engine/render/SvgImage.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/LazyLibrary.h"

namespace engine {

namespace {
// The SVG reader and its drawing library are loaded on the first icon drawn: only a window draws
// icons, and the pair (with what they pull in) is the largest set of libraries the game uses.
#define NZ_SVG_FUNCTIONS(X)                                                                        \
  X(rsvg_handle_new_from_file) X(rsvg_handle_get_intrinsic_size_in_pixels)                         \
  X(rsvg_handle_get_intrinsic_dimensions) X(rsvg_handle_render_document) X(g_object_unref)         \
  X(g_error_free) X(cairo_image_surface_create) X(cairo_surface_status) X(cairo_surface_destroy)   \
  X(cairo_create) X(cairo_scale) X(cairo_destroy) X(cairo_surface_flush)                           \
  X(cairo_image_surface_get_data) X(cairo_image_surface_get_stride)

// Each name in the list above becomes a member pointer and a lookup by that same name, so a
// function added to the list needs no second entry here.
struct VectorLibrary : LazyLibrary<VectorLibrary> {
  static constexpr const char* kSoname = "librsvg-2.so.2";
  static constexpr const char* kWithout = "SVG icons cannot be drawn (they stay empty)";
  // The reader's own dependencies (the object system, cairo) are found through it.
  bool Resolve(SharedLibrary& lib, std::string& error) {
    bool all = true;
// The lookup stands left of && so that it runs for each name even after one has failed.
#define NZ_SVG_RESOLVE(name) all = lib.Resolve(name, #name) && all;
    NZ_SVG_FUNCTIONS(NZ_SVG_RESOLVE)
#undef NZ_SVG_RESOLVE
    if (!all) error = lib.error();
    return all;
  }
#define NZ_SVG_MEMBER(name) decltype(&::name) name = nullptr;
  NZ_SVG_FUNCTIONS(NZ_SVG_MEMBER)
#undef NZ_SVG_MEMBER
};

const VectorLibrary* Library() { return VectorLibrary::Get(); }

// Uses the table without a null check: a handle comes from Open, which already had the library,
// and unique_ptr skips its deleter for null.
struct HandleDeleter {
  void operator()(RsvgHandle* h) const { Library()->g_object_unref(h); }
};
using Handle = std::unique_ptr<RsvgHandle, HandleDeleter>;

Handle Open(const VectorLibrary& svg, const std::string& file) {
  GError* error = nullptr;
  RsvgHandle* h = svg.rsvg_handle_new_from_file(file.c_str(), &error);
  if (!h) {
    Log::Warning("The icon '" + file + "' does not read: " + (error ? error->message : "unknown error"));
    if (error) svg.g_error_free(error);
    return nullptr;
  }
  return Handle(h);
}
}  // namespace

bool SvgImage::Parses(const std::string& file) {
  const VectorLibrary* svg = Library();
  if (!svg) return false;
  Handle h = Open(*svg, file);
  if (!h) return false;
  gdouble w = 0, hgt = 0;
  // This answers FALSE for sizes that cannot be turned into pixels, such as percentages; the view
  // box then decides.
  if (svg->rsvg_handle_get_intrinsic_size_in_pixels(h.get(), &w, &hgt)) return w > 0 && hgt > 0;
  // Sizes given only by a view box still draw.
  gboolean hasViewBox = FALSE;
  RsvgRectangle viewBox{};
  svg->rsvg_handle_get_intrinsic_dimensions(h.get(), nullptr, nullptr, nullptr, nullptr, &hasViewBox, &viewBox);
  return hasViewBox && viewBox.width > 0 && viewBox.height > 0;
}

std::vector<std::uint8_t> SvgImage::Rasterize(const std::string& file, int width, int height) {
  std::vector<std::uint8_t> out;
  if (width <= 0 || height <= 0) return out;
  const VectorLibrary* svg = Library();
  if (!svg) return out;
  Handle h = Open(*svg, file);
  if (!h) return out;
  cairo_surface_t* surface = svg->cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // Cairo reports a failed creation through the status of an error surface, not through null, and
  // that surface is still destroyed.
  if (svg->cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    svg->cairo_surface_destroy(surface);
    return out;
  }
  cairo_t* cr = svg->cairo_create(surface);
  // Drawn into a square and stretched to the box, as generated art stretches with its rectangle.
  const double side = std::max(width, height);
  // For 200 x 100 the side is 200 and the scales are 1 and 0.5, so the 200 x 200 viewport covers
  // exactly 200 x 100 pixels.
  svg->cairo_scale(cr, width / side, height / side);
  RsvgRectangle viewport{0, 0, side, side};
  GError* error = nullptr;
  const bool drawn = svg->rsvg_handle_render_document(h.get(), cr, &viewport, &error);
  svg->cairo_destroy(cr);
  // Pending drawing must reach the memory before the bytes are read directly below.
  svg->cairo_surface_flush(surface);
  if (!drawn) {
    Log::Warning("The icon '" + file + "' does not draw: " + (error ? error->message : "unknown error"));
    if (error) svg->g_error_free(error);
    svg->cairo_surface_destroy(surface);
    return out;
  }
  // Cairo keeps premultiplied native-endian ARGB, top row first; textures want straight RGBA,
  // bottom row first.
  const unsigned char* data = svg->cairo_image_surface_get_data(surface);
  // Rows are stepped by the stride because cairo may pad them beyond width * 4 bytes.
  const int stride = svg->cairo_image_surface_get_stride(surface);
  out.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    std::uint8_t* dst = out.data() + static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) * 4;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = row[x];
      const std::uint32_t a = p >> 24;
      // Undoes the premultiplying with rounding: c = 64 at a = 128 gives (16320 + 64) / 128 = 128.
      // Zero alpha gives 0, which avoids the division.
      auto un = [a](std::uint32_t c) {
        return static_cast<std::uint8_t>(a ? std::min<std::uint32_t>(255u, (c * 255u + a / 2) / a) : 0u);
      };
      dst[x * 4] = un((p >> 16) & 0xff);
      dst[x * 4 + 1] = un((p >> 8) & 0xff);
      dst[x * 4 + 2] = un(p & 0xff);
      dst[x * 4 + 3] = static_cast<std::uint8_t>(a);
    }
  }
  svg->cairo_surface_destroy(surface);
  return out;
}

}  // namespace engine
