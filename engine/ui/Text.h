#pragma once
// A text label. Fonts are named (the renderer picks the face); measuring is done headless with a
// fixed metric so layout and best fit are deterministic: a glyph advances half the font size
// (a full size for wide East Asian glyphs) and a line is fontSize x lineSpacing high.
#include <string>
#include <vector>

#include "engine/render/TextAnchor.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiChanges.h"

namespace engine {

class Text : public Graphic {
  NZ_COMPONENT(Text, Graphic)

 public:
  enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
  enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
  enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

  const std::string& text() const { return text_; }
  void SetText(const std::string& text) { UiChanges::Set(text_, text); }
  const std::string& font() const { return font_; }
  void SetFont(const std::string& name) { UiChanges::Set(font_, name); }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { UiChanges::Set(fontSize_, size); }
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle s) { UiChanges::Set(fontStyle_, s); }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s) { UiChanges::Set(lineSpacing_, s); }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  bool supportRichText() const { return richText_; }
  void SetSupportRichText(bool on) { UiChanges::Set(richText_, on); }
  HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode m) { UiChanges::Set(horizontalOverflow_, m); }
  VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode m) { UiChanges::Set(verticalOverflow_, m); }
  bool resizeTextForBestFit() const { return bestFit_; }
  void SetResizeTextForBestFit(bool on) { UiChanges::Set(bestFit_, on); }
  int resizeTextMinSize() const { return minSize_; }
  void SetResizeTextMinSize(int s) { UiChanges::Set(minSize_, s); }
  int resizeTextMaxSize() const { return maxSize_; }
  void SetResizeTextMaxSize(int s) { UiChanges::Set(maxSize_, s); }

  // The text without rich-text tags (when they are on).
  std::string plainText() const;
  // The size the text is drawn at: the largest size from max down to min that fits the rectangle
  // when best fit is on, else fontSize.
  int resolvedFontSize() const;
  // Lines at a font size, wrapped to a width (no wrapping for a width <= 0).
  std::vector<std::string> Lines(int size, float wrapWidth) const;
  static float MeasureWidth(const std::string& line, int size);
  float lineHeight(int size) const { return static_cast<float>(size) * lineSpacing_; }

  UiDrawKind drawKind() const override { return UiDrawKind::Text; }
  float preferredWidth() const override;
  float preferredHeight() const override;

 private:
  std::string text_;
  std::string font_ = "DejaVuSans";
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  float lineSpacing_ = 1.0f;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool richText_ = true;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
  bool bestFit_ = false;
  int minSize_ = 10;
  int maxSize_ = 40;
};

}  // namespace engine
