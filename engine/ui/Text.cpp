/*
 * Turns label text into lines and sizes without a font, from fixed glyph widths. Lines strips the
 * tags, splits at newlines and wraps each paragraph; the preferred sizes and the best-fit search
 * count and measure its result. Nothing is cached, so a query that needs lines builds them anew.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Utf8.h"
#include "engine/ui/RectTransform.h"

namespace engine {

NZ_DEFINE_COMPONENT(Text) {
  t.Field("m_Text", &Text::text_)
      .Field("m_Font", &Text::font_)
      .Field("m_FontSize", &Text::fontSize_)
      .Field("m_FontStyle", &Text::fontStyle_)
      .Field("m_LineSpacing", &Text::lineSpacing_)
      .Field("m_Alignment", &Text::alignment_)
      .Field("m_RichText", &Text::richText_)
      .Field("m_HorizontalOverflow", &Text::horizontalOverflow_)
      .Field("m_VerticalOverflow", &Text::verticalOverflow_)
      .Field("m_BestFit", &Text::bestFit_)
      .Field("m_MinSize", &Text::minSize_)
      .Field("m_MaxSize", &Text::maxSize_)
      .Method("SetText", static_cast<void (Text::*)(const std::string&)>(&Text::SetText));
}

namespace {
float Advance(char32_t cp, int size) {
  // Code points 0xFF61 to 0xFFDC lie in the wide range but take half a size: at size 20 they
  // advance 10, the other wide ones 20.
  bool wide = cp >= 0x2E80 && !(cp >= 0xFF61 && cp <= 0xFFDC);
  return static_cast<float>(size) * (wide ? 1.0f : 0.5f);
}

// Used for line breaking, where the half-size range of Advance counts as wide too.
bool IsWide(char32_t cp) { return cp >= 0x2E80; }
}  // namespace

std::string Text::plainText() const {
  if (!richText_) return text_;
  static const char* kTags[] = {"b", "/b", "i", "/i", "color", "/color", "size", "/size"};
  std::string out;
  for (std::size_t i = 0; i < text_.size(); ++i) {
    if (text_[i] == '<') {
      auto close = text_.find('>', i);
      if (close != std::string::npos) {
        std::string tag = text_.substr(i + 1, close - i - 1);
        auto eq = tag.find('=');
        // For color=red the name is color. The match is case-sensitive, and an unknown or unclosed
        // tag stays in the text as typed.
        std::string name = tag.substr(0, eq);
        bool known = std::any_of(std::begin(kTags), std::end(kTags), [&](const char* k) { return name == k; });
        if (known) {
          i = close;
          continue;
        }
      }
    }
    out.push_back(text_[i]);
  }
  return out;
}

float Text::MeasureWidth(const std::string& line, int size) {
  float w = 0;
  // NextCodePoint moves i past the bytes it read, so the loop has no step of its own.
  for (std::size_t i = 0; i < line.size();) w += Advance(Utf8::NextCodePoint(line, i), size);
  return w;
}

std::vector<std::string> Text::Lines(int size, float wrapWidth) const {
  std::string plain = plainText();
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    auto nl = plain.find('\n', start);
    std::string para = plain.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (wrapWidth <= 0) {
      out.push_back(para);
    } else {
      // Greedy: break at the last space, or between wide glyphs, or inside an over-long word.
      std::string line;
      float width = 0;
      std::size_t lastBreak = std::string::npos;
      for (std::size_t i = 0; i < para.size();) {
        std::size_t at = i;
        char32_t cp = Utf8::NextCodePoint(para, i);
        std::string glyph = para.substr(at, i - at);
        float adv = Advance(cp, size);
        // An empty line takes a glyph of any width, so too narrow a width gives one glyph per line
        // and no empty lines between.
        if (width + adv > wrapWidth && !line.empty()) {
          if (cp == U' ') {
            // The space that overflows is dropped, as the break stands in for it.
            out.push_back(line);
            line.clear();
            width = 0;
            lastBreak = std::string::npos;
            continue;
          }
          if (lastBreak != std::string::npos && !IsWide(cp)) {
            // At size 10 and width 25, "ab cdef" overflows at e: "ab" goes out, "cd" carries over
            // with width 10, and the space between is lost.
            std::string rest = line.substr(lastBreak + 1);
            out.push_back(line.substr(0, lastBreak));
            line = rest;
            width = MeasureWidth(line, size);
            lastBreak = std::string::npos;
          } else {
            out.push_back(line);
            line.clear();
            width = 0;
            lastBreak = std::string::npos;
          }
        }
        if (cp == U' ') lastBreak = line.size();
        // Text may break next to a wide glyph, so the earlier space is forgotten; until another
        // space comes, an overflow breaks right where it happens.
        if (IsWide(cp)) lastBreak = std::string::npos;
        line += glyph;
        width += adv;
      }
      // Pushed even when empty, so a blank line keeps its height and an empty text gives one line.
      out.push_back(line);
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return out;
}

int Text::resolvedFontSize() const {
  if (!bestFit_) return fontSize_;
  RectTransform* rt = rectTransform();
  if (!rt) return fontSize_;
  Rect r = rt->rect();
  int lo = std::min(minSize_, maxSize_);
  // With bounds 10 and 40, sizes 40 down to 11 are tried; the smaller bound is returned untested
  // as the fallback.
  for (int size = maxSize_; size > lo; --size) {
    bool wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
    auto lines = Lines(size, wrap ? r.width : 0.0f);
    bool fits = static_cast<float>(lines.size()) * lineHeight(size) <= r.height;
    // Wrapped lines are measured too, since a single glyph can be wider than the rectangle.
    for (auto& l : lines) fits = fits && MeasureWidth(l, size) <= r.width;
    if (fits) return size;
  }
  return lo;
}

float Text::preferredWidth() const {
  float w = 0;
  for (auto& l : Lines(fontSize_, 0.0f)) w = std::max(w, MeasureWidth(l, fontSize_));
  return w;
}

float Text::preferredHeight() const {
  float wrapWidth = 0;
  if (horizontalOverflow_ == HorizontalWrapMode::Wrap)
    if (RectTransform* rt = rectTransform()) wrapWidth = rt->rect().width;
  return static_cast<float>(Lines(fontSize_, wrapWidth).size()) * lineHeight(fontSize_);
}

}  // namespace engine
