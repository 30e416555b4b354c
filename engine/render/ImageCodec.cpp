/*
 * Writes PNG files by hand on top of zlib and reads images through stb_image. EncodePng builds the
 * file in one growing vector: BeginChunk reserves a length field, the data is appended, and
 * EndChunk fills in the length and adds the CRC. Each image row passes through FilterRow and then
 * the deflate stream, so only a few rows are held besides the output. Decode hands the whole input
 * to stb_image and copies the result out with its rows flipped.
 */
#include "engine/render/ImageCodec.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wtype-limits"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {
// Most significant byte first, as PNG stores its integers: 13 becomes 0, 0, 0, 13.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 24));
  out.push_back(static_cast<std::uint8_t>(v >> 16));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

// Closes the chunk whose length field starts at `at`: its length, then the check value of its
// type and data.
void EndChunk(std::vector<std::uint8_t>& out, std::size_t at) {
  // The 8 bytes left out are the length field and the type. The CRC does cover the type, hence at
  // + 4 and length + 4: IHDR has 13 data bytes, so its CRC runs over 17.
  const std::size_t length = out.size() - at - 8;
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(length >> (24 - 8 * i));
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), out.data() + at + 4, static_cast<uInt>(length + 4));
  PutU32(out, static_cast<std::uint32_t>(crc));
}

// Opens a chunk with a zero length for EndChunk to overwrite. The result is an offset, not a
// pointer, because appending data may move the vector's storage.
std::size_t BeginChunk(std::vector<std::uint8_t>& out, const char* type) {
  const std::size_t at = out.size();
  PutU32(out, 0);
  out.insert(out.end(), type, type + 4);
  return at;
}

// Picks whichever of left (a), above (b) and above left (c) lies nearest to a + b - c. Ties go to
// a, then b; a decoder makes the same choice, so the order must not change. For a = 10, b = 20, c
// = 15 the estimate is 15 and c wins.
std::uint8_t Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// The row filtered each of the five ways, and the one whose bytes (as signed values) sum
// smallest: the usual guess at what compresses best.
void FilterRow(const std::vector<std::uint8_t>& row, const std::vector<std::uint8_t>& above, int bpp,
               std::vector<std::uint8_t>& trial, std::vector<std::uint8_t>& best) {
  // Both trial and best must hold n + 1 bytes: the filter type, then the filtered row. The winner
  // is left in best.
  const std::size_t n = row.size();
  long bestCost = -1;
  for (std::uint8_t type = 0; type < 5; ++type) {
    trial[0] = type;
    long cost = 0;
    for (std::size_t i = 0; i < n; ++i) {
      // Neighbours are the same channel of the adjacent pixel, bpp bytes back. The first pixel has
      // none to its left, so a and c count as 0 there.
      const int x = row[i], a = i >= static_cast<std::size_t>(bpp) ? row[i - bpp] : 0, b = above[i];
      const int c = i >= static_cast<std::size_t>(bpp) ? above[i - bpp] : 0;
      int f = x;
      switch (type) {
        case 1: f = x - a; break;
        case 2: f = x - b; break;
        case 3: f = x - ((a + b) >> 1); break;
        case 4: f = x - Paeth(a, b, c); break;
        default: break;
      }
      trial[i + 1] = static_cast<std::uint8_t>(f);
      // Read as signed, a byte of 255 is -1 and costs 1, so small steps down are as cheap as small
      // steps up.
      cost += std::abs(static_cast<int>(static_cast<std::int8_t>(trial[i + 1])));
    }
    // The starting cost of -1 lets type 0 in unconditionally, so best is filled from this row and
    // not left over from the last. On a tie the earlier type stays. After the swap, trial holds
    // stale bytes that the next type overwrites in full.
    if (bestCost < 0 || cost < bestCost) {
      bestCost = cost;
      best.swap(trial);
    }
  }
}
}  // namespace

std::vector<std::uint8_t> ImageCodec::EncodePng(const std::uint8_t* rgba, int width, int height, int channels,
                                                int sourceChannels, Compressor compressor) {
  std::vector<std::uint8_t> out;
  // Sizes and channel counts are checked before anything is written, so a refused call returns an
  // empty vector.
  if (!rgba || width <= 0 || height <= 0 || (channels != 3 && channels != 4) ||
      (sourceChannels != 1 && sourceChannels != 4))
    return out;
  // Rows are filtered and compressed one at a time, top row first as files store it, so encoding
  // takes little more than the file (a level's mask is saved while the level is still loaded).
  static constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  out.assign(kSignature.begin(), kSignature.end());
  std::size_t at = BeginChunk(out, "IHDR");
  PutU32(out, static_cast<std::uint32_t>(width));
  PutU32(out, static_cast<std::uint32_t>(height));
  out.push_back(8);                      // bits per sample
  out.push_back(channels == 4 ? 6 : 2);  // RGBA or RGB
  out.push_back(0);                      // deflate
  out.push_back(0);                      // the five row filters
  out.push_back(0);                      // not interlaced
  EndChunk(out, at);

  z_stream z{};
  // zlib's usual state is some 260 kB; the small one (8 kB window, 32 kB of match index) some 100 kB.
  const bool small = compressor == Compressor::Small;
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, small ? 13 : 15, small ? 7 : 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    Log::Error("PNG encoding failed");
    return {};
  }
  // All compressed rows go into this single IDAT chunk, which stays open until the stream is
  // finished.
  at = BeginChunk(out, "IDAT");
  const std::size_t rowIn = static_cast<std::size_t>(width) * sourceChannels;
  const std::size_t rowOut = static_cast<std::size_t>(width) * channels;
  // PNG filters treat the row above the first one as zeros, so above has to start cleared.
  std::vector<std::uint8_t> row(rowOut), above(rowOut, 0), trial(rowOut + 1), best(rowOut + 1);
  std::array<std::uint8_t, 16384> buffer{};
  bool ok = true;
  // Runs deflate until it has taken all the input and, for Z_FINISH, until the stream has ended. A
  // full buffer means more output may be waiting, so it goes round again. If nothing was left
  // after all, deflate returns Z_BUF_ERROR, which is harmless here; only Z_STREAM_ERROR counts as
  // failure.
  auto drain = [&](int flush) {
    int rc = Z_OK;
    do {
      z.next_out = buffer.data();
      z.avail_out = static_cast<uInt>(buffer.size());
      rc = deflate(&z, flush);
      if (rc == Z_STREAM_ERROR) return false;
      out.insert(out.end(), buffer.data(), buffer.data() + (buffer.size() - z.avail_out));
    } while (z.avail_out == 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
    return true;
  };
  for (int y = 0; ok && y < height; ++y) {
    // The source keeps its bottom row first, so y = 0 reads row height - 1.
    const std::uint8_t* src = rgba + static_cast<std::size_t>(height - 1 - y) * rowIn;
    if (sourceChannels == 1) {
      for (int x = 0; x < width; ++x) {
        row[x * channels] = row[x * channels + 1] = row[x * channels + 2] = 255;
        if (channels == 4) row[x * 4 + 3] = src[x];
      }
    } else if (channels == 4) {
      std::memcpy(row.data(), src, rowOut);
    } else {
      for (int x = 0; x < width; ++x) {
        row[x * 3] = src[x * 4];
        row[x * 3 + 1] = src[x * 4 + 1];
        row[x * 3 + 2] = src[x * 4 + 2];
      }
    }
    FilterRow(row, above, channels, trial, best);
    // above must be the unfiltered row, since the filters predict from original pixels. The old
    // buffer that lands in row is wholly rewritten on the next pass.
    row.swap(above);
    // Set anew for each row because FilterRow swaps the storage behind best. drain uses up the
    // input before best is touched again.
    z.next_in = best.data();
    z.avail_in = static_cast<uInt>(best.size());
    ok = drain(Z_NO_FLUSH);
  }
  ok = ok && drain(Z_FINISH);
  // Releases zlib's state on success and failure alike, so it comes before the check below.
  deflateEnd(&z);
  // PNG limits a chunk's length to 2^31 - 1 bytes.
  if (!ok || out.size() - at - 8 > 0x7fffffffu) {
    Log::Error("PNG encoding failed");
    return {};
  }
  EndChunk(out, at);
  // IEND carries no data: its length is 0 and its CRC covers the type alone.
  EndChunk(out, BeginChunk(out, "IEND"));
  return out;
}

bool ImageCodec::Decode(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& rgba, int& width,
                        int& height) {
  // stb_image takes the length as an int, hence the upper limit.
  if (!data || size == 0 || size > 0x7fffffff) {
    Log::Error("Image decoding failed: no data");
    return false;
  }
  int w = 0, h = 0, n = 0;
  // The final 4 asks for RGBA whatever the file holds; n receives the file's own channel count and
  // is not used.
  stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &n, 4);
  if (!pixels) {
    Log::Error(std::string("Image decoding failed: ") + stbi_failure_reason());
    return false;
  }
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  rgba.resize(row * h);
  // The outputs are written only from here on, so a failed decode leaves the caller's buffer and
  // sizes as they were.
  for (int y = 0; y < h; ++y) std::memcpy(rgba.data() + static_cast<std::size_t>(h - 1 - y) * row, pixels + y * row, row);
  stbi_image_free(pixels);
  width = w;
  height = h;
  return true;
}

}  // namespace engine
