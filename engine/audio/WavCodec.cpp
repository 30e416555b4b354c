/*
 * Converts between WAV bytes and interleaved float samples. Decode walks the chunks, remembers the
 * format and where the data lies, and converts only after both are checked, so a failure leaves
 * the output untouched. Encode writes 16-bit PCM behind a 44-byte header, whatever the source
 * depth was.
 */
#include "engine/audio/WavCodec.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Built byte by byte, so neither host byte order nor alignment matters.
std::uint32_t U32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
void Put32(std::vector<std::uint8_t>& o, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) o.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& o, std::uint16_t v) {
  o.push_back(static_cast<std::uint8_t>(v));
  o.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutTag(std::vector<std::uint8_t>& o, const char* tag) {
  for (int i = 0; i < 4; ++i) o.push_back(static_cast<std::uint8_t>(tag[i]));
}
bool Fail(const char* why) {
  Log::Error(std::string("WAV decoding failed: ") + why);
  return false;
}
}  // namespace

bool WavCodec::Decode(const std::uint8_t* data, std::size_t size, AudioSamples& out) {
  if (!data || size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
    return Fail("not a RIFF WAVE file");
  std::uint16_t format = 0, channels = 0, bits = 0;
  std::uint32_t rate = 0;
  const std::uint8_t* pcm = nullptr;
  std::size_t pcmSize = 0;
  std::size_t pos = 12;
  // Each chunk starts with a four-byte tag and a four-byte length; unknown chunks are skipped.
  while (pos + 8 <= size) {
    std::uint32_t len = U32(data + pos + 4);
    const std::uint8_t* body = data + pos + 8;
    std::size_t avail = size - (pos + 8);
    if (std::memcmp(data + pos, "fmt ", 4) == 0) {
      if (len < 16 || avail < 16) return Fail("short format chunk");
      format = U16(body);
      channels = U16(body + 2);
      rate = U32(body + 4);
      bits = U16(body + 14);
      // The extensible form keeps the real encoding in the first two bytes of its subformat field,
      // at offset 24.
      if (format == 0xFFFE && len >= 26 && avail >= 26) format = U16(body + 24);  // extensible
    } else if (std::memcmp(data + pos, "data", 4) == 0) {
      pcm = body;
      // A length running past the end of the file is cut to the bytes present.
      pcmSize = std::min<std::size_t>(len, avail);
    }
    // Chunks are padded to an even size: a length of 5 advances 8 + 5 + 1 = 14 bytes.
    pos += 8 + static_cast<std::size_t>(len) + (len & 1);
  }
  if (!pcm || channels == 0 || rate == 0) return Fail("missing format or data");
  const bool isFloat = format == 3;
  if (!(format == 1 || isFloat)) return Fail("unsupported encoding");
  if (isFloat ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32)) return Fail("unsupported bit depth");
  const std::size_t bytes = bits / 8;
  const std::size_t count = pcmSize / bytes;
  out.frequency = static_cast<int>(rate);
  out.channels = channels;
  // Drops an incomplete last frame: 7 stereo samples become 6.
  out.data.resize(count - count % channels);
  for (std::size_t i = 0; i < out.data.size(); ++i) {
    const std::uint8_t* p = pcm + i * bytes;
    float v = 0.0f;
    if (isFloat) {
      std::uint32_t u = U32(p);
      std::memcpy(&v, &u, 4);
    } else if (bits == 8) {
      // 8-bit WAV samples are unsigned with silence at 128, unlike the wider ones.
      v = (static_cast<int>(p[0]) - 128) / 128.0f;
    } else if (bits == 16) {
      v = static_cast<std::int16_t>(U16(p)) / 32768.0f;
    } else if (bits == 24) {
      // Placing the three bytes at the top and shifting back down extends the sign: FF FF FF
      // becomes -1, not 16777215.
      std::int32_t s = static_cast<std::int32_t>(std::uint32_t(p[0]) << 8 | std::uint32_t(p[1]) << 16 |
                                                 std::uint32_t(p[2]) << 24) >> 8;
      v = static_cast<float>(s) / 8388608.0f;
    } else {
      v = static_cast<float>(static_cast<std::int32_t>(U32(p)) / 2147483648.0);
    }
    out.data[i] = v;
  }
  return true;
}

std::vector<std::uint8_t> WavCodec::Encode(const AudioSamples& s) {
  std::vector<std::uint8_t> o;
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(s.data.size() * 2);
  const std::uint16_t ch = static_cast<std::uint16_t>(s.channels);
  o.reserve(44 + dataBytes);
  PutTag(o, "RIFF");
  // The RIFF size leaves out its own tag and length: 44 - 8 = 36 header bytes plus the data.
  Put32(o, 36 + dataBytes);
  PutTag(o, "WAVE");
  PutTag(o, "fmt ");
  Put32(o, 16);
  Put16(o, 1);
  Put16(o, ch);
  Put32(o, static_cast<std::uint32_t>(s.frequency));
  // Bytes per second: 44100 Hz stereo gives 44100 * 2 * 2 = 176400.
  Put32(o, static_cast<std::uint32_t>(s.frequency) * ch * 2);
  Put16(o, static_cast<std::uint16_t>(ch * 2));
  Put16(o, 16);
  PutTag(o, "data");
  Put32(o, dataBytes);
  // Full scale 1.0 becomes 32768, one above the 16-bit range, and is clamped to 32767; -1.0 fits
  // exactly.
  for (float v : s.data) {
    // The decoder's scale, so that 16-bit samples come back as they were read.
    long q = std::clamp(std::lround(static_cast<double>(v) * 32768.0), -32768L, 32767L);
    Put16(o, static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
  }
  return o;
}

}  // namespace engine
