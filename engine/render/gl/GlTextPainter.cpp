/*
 * Turns strings into coloured glyph triangles that sample a font atlas. Rich text is first
 * stripped to plain bytes with one colour each, lines are broken and measured by glyph advances,
 * and the layout step places a quad for each visible glyph. Colours are tied to byte positions,
 * not characters, through the whole path. The functions keep no state of their own; what they
 * share is the atlas, whose generation can change while glyphs are being requested.
 */
#include "engine/render/gl/GlTextPainter.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/core/Strings.h"
#include "engine/core/Utf8.h"

namespace engine {

namespace {

// Writes `out` only on success, so the caller's colour survives a value that cannot be read.
bool ParseColor(std::string v, Color& out) {
  // A leading quote takes the last character away with it. A lone quote becomes an empty string
  // instead of letting the unsigned length wrap round.
  if (!v.empty() && (v.front() == '"' || v.front() == '\'')) v = v.substr(1, v.size() >= 2 ? v.size() - 2 : 0);
  v = Strings::ToLower(std::move(v));
  struct Named {
    const char* name;
    Color color;
  };
  static const Named kNames[] = {{"red", Color::red},       {"green", Color(0, 0.5f, 0, 1)},
                                 {"lime", Color::green},     {"blue", Color::blue},
                                 {"white", Color::white},    {"black", Color::black},
                                 {"yellow", Color::yellow},  {"cyan", Color::cyan},
                                 {"magenta", Color::magenta}, {"grey", Color::gray},
                                 {"gray", Color::gray},      {"orange", Color(1, 0.65f, 0, 1)}};
  for (const auto& n : kNames)
    if (v == n.name) {
      out = n.color;
      return true;
    }
  // Besides the names, only # with six or eight digits passes, so the value fits in 32 bits.
  if (v.size() != 7 && v.size() != 9) return false;
  if (v[0] != '#') return false;
  char* end = nullptr;
  unsigned long x = std::strtoul(v.c_str() + 1, &end, 16);
  // strtoul stops at the first character that is not a hex digit; anything left over rejects the
  // value.
  if (!end || *end) return false;
  // Six digits move up a byte and get full alpha, so #ff8000 becomes ff8000ff and both lengths
  // unpack the same way.
  if (v.size() == 7) x = (x << 8) | 0xFF;
  out = Color(static_cast<float>((x >> 24) & 0xFF) / 255.0f, static_cast<float>((x >> 16) & 0xFF) / 255.0f,
              static_cast<float>((x >> 8) & 0xFF) / 255.0f, static_cast<float>(x & 0xFF) / 255.0f);
  return true;
}

}  // namespace

// Keeps a stack of colours with the base at the bottom; `colors` ends up as long as the returned
// string. "a<color=red>b</color>c" gives "abc" coloured base, red, base. Unknown tags and a '<'
// without a '>' stay in the text.
std::string GlTextPainter::ParseRichText(const std::string& text, const Color& base, std::vector<Color>& colors) {
  // The same tags the interface strips when it measures.
  static const char* kTags[] = {"b", "/b", "i", "/i", "color", "/color", "size", "/size"};
  std::string out;
  colors.clear();
  std::vector<Color> stack{base};
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') {
      auto close = text.find('>', i);
      if (close != std::string::npos) {
        std::string tag = text.substr(i + 1, close - i - 1);
        auto eq = tag.find('=');
        std::string name = tag.substr(0, eq);
        bool known = std::any_of(std::begin(kTags), std::end(kTags), [&](const char* k) { return name == k; });
        if (known) {
          if (name == "color") {
            // A missing or unreadable colour pushes the current one again, so the closing tag
            // still has its own entry to pop. Scaling by the base alpha lets coloured parts fade
            // with the rest.
            Color c = stack.back();
            if (eq != std::string::npos && ParseColor(tag.substr(eq + 1), c)) c.a *= base.a;
            stack.push_back(c);
          } else if (name == "/color" && stack.size() > 1) {
            // The base entry is never popped, so a stray closing tag does no harm and back() stays
            // valid.
            stack.pop_back();
          }
          // Lands on the '>', which the loop's own increment then steps over.
          i = close;
          continue;
        }
      }
    }
    out.push_back(text[i]);
    colors.push_back(stack.back());
  }
  return out;
}

// Adds up advances at the on-screen pixel size and converts back to local units, the same advances
// Build moves its pen by.
float GlTextPainter::Width(GlFontAtlas& atlas, const std::string& line, float fontSize, float ppu, bool bold) {
  const float px = fontSize * ppu;
  float w = 0;
  for (std::size_t i = 0; i < line.size();) w += atlas.Advance(Utf8::NextCodePoint(line, i), px, bold);
  return ppu > 0 ? w / ppu : 0;
}

// Fills lines greedily, measuring the regular face at one pixel per unit. A word wider than the
// limit stays whole on its own line. Empty text gives one empty line, and a final newline adds
// another.
std::vector<std::string> GlTextPainter::Wrap(GlFontAtlas& atlas, const std::string& text, float fontSize, float width) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    auto nl = text.find('\n', start);
    std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (width <= 0) {
      out.push_back(para);
    } else {
      std::string line;
      std::size_t i = 0;
      while (i < para.size()) {
        auto sp = para.find(' ', i);
        std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
        std::string candidate = line.empty() ? word : line + " " + word;
        if (!line.empty() && Width(atlas, candidate, fontSize, 1.0f, false) > width) {
          out.push_back(line);
          line = word;
        } else {
          line = candidate;
        }
        if (sp == std::string::npos) break;
        i = sp + 1;
      }
      // Runs for an empty paragraph too, which keeps blank lines.
      out.push_back(line);
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return out;
}

// Appends to `out` and leaves earlier vertices alone. Layout runs in local units with y up, so
// pixel measures from the atlas are divided by ppu.
void GlTextPainter::Build(GlFontAtlas& atlas, const Block& b, float ppu, const ToWorld& toWorld,
                          std::vector<GlVertex>& out) {
  if (!atlas.available() || ppu <= 0 || b.fontSize <= 0 || b.lines.empty()) return;
  const std::size_t start = out.size();
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Noted before any glyph is requested, so a restart of the atlas during this pass shows up at
    // the end.
    const std::uint32_t generation = atlas.generation();
    // Drops the quads of a first pass whose atlas positions went stale.
    out.resize(start);
    const float px = b.fontSize * ppu;
    std::size_t count = b.lines.size();
    if (b.truncate) {
      // Counts whole lines, with a hundredth of a line as slack for rounding: height 27.9 with
      // lines of 14 still gives 2.
      std::size_t fit = static_cast<std::size_t>((b.rect.height + 0.01f * b.lineHeight) / std::max(1e-4f, b.lineHeight));
      count = std::clamp<std::size_t>(fit, 1, count);
    }
    const float fx = AnchorFractionX(b.alignment), fy = AnchorFractionY(b.alignment);
    const float total = static_cast<float>(count) * b.lineHeight;
    // A fraction of 1 puts the block against the top, 0 against the bottom. With height 100, total
    // 40 and 0.5, the top is at 70 and the bottom at 30.
    const float blockTop = b.rect.y + fy * b.rect.height + (1.0f - fy) * total;
    const float ascent = atlas.Ascent(px) / ppu, descent = atlas.Descent(px) / ppu;
    for (std::size_t li = 0; li < count; ++li) {
      const std::string& line = b.lines[li];
      const std::vector<Color>* colors = li < b.lineColors.size() ? &b.lineColors[li] : nullptr;
      float width = Width(atlas, line, b.fontSize, ppu, b.bold);
      float squeeze = 1.0f;
      // Narrows horizontally only: 200 units in a 150 rectangle give 0.75, applied to the start,
      // the quads and the advances alike.
      if (b.fitWidth && width > b.rect.width && width > 0) squeeze = std::max(0.0f, b.rect.width) / width;
      float pen = b.rect.x + fx * (b.rect.width - width * squeeze);
      // With a line height of 22, ascent 14 and descent 4, the baseline falls 16 below the line's
      // top, leaving 2 free on either side.
      const float lineTop = blockTop - static_cast<float>(li) * b.lineHeight;
      // The face's ascent-to-descent box centred on the line.
      const float baseline = lineTop - (b.lineHeight - ascent - descent) * 0.5f - ascent;
      for (std::size_t i = 0; i < line.size();) {
        // Colours are looked up by the byte where the character starts, so this is taken before
        // decoding moves `i` on.
        std::size_t at = i;
        char32_t cp = Utf8::NextCodePoint(line, i);
        GlGlyph g = atlas.Glyph(cp, px, b.bold);
        Color c = colors && at < colors->size() ? (*colors)[at] : b.color;
        if (g.visible) {
          float x0 = pen + g.x0 / ppu * squeeze, x1 = pen + g.x1 / ppu * squeeze;
          float y0 = baseline + g.y0 / ppu, y1 = baseline + g.y1 / ppu;
          GlVertex v0{toWorld(x0, y0), Vector2(g.u0, g.v0), c, Vector2()};
          GlVertex v1{toWorld(x0, y1), Vector2(g.u0, g.v1), c, Vector2()};
          GlVertex v2{toWorld(x1, y1), Vector2(g.u1, g.v1), c, Vector2()};
          GlVertex v3{toWorld(x1, y0), Vector2(g.u1, g.v0), c, Vector2()};
          out.insert(out.end(), {v0, v1, v2, v0, v2, v3});
        }
        // Glyphs without a quad, such as spaces, still move the pen.
        pen += g.advance / ppu * squeeze;
      }
    }
    // The atlas started over while these glyphs went in: the early ones point at old places.
    if (atlas.generation() == generation) return;
  }
}

}  // namespace engine
