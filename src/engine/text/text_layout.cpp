/*
 * Sets a styled text as placed glyphs, line by line. Run splits the characters at newlines and
 * gives each paragraph to SetLine, directly when the width is unlimited and by way of Wrap
 * otherwise; SetLine shapes runs of one face and records the line's width. Alignment comes last,
 * because it needs the widest line. Run moves the layout out at the end, so a Typesetter serves
 * for one text.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/bidi.h"
#include "engine/text/rich_text.h"
#include "engine/text/typeface.h"
#include "engine/text/utf8.h"

namespace kivo {
namespace {

/// Characters [begin, end) of the text.
struct Span {
  size_t begin = 0;
  size_t end = 0;
};

/// Chinese and Japanese may break between any two characters; Korean breaks at its spaces.
bool IsIdeographic(char32_t c) { return (c >= 0x3000 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF); }
bool MayNotBeginLine(char32_t c) {
  return std::u32string_view(U"、。，．！？：；）」』ーっゃゅょッャュョ").find(c) != std::u32string_view::npos;
}

class Typesetter {
 public:
  Typesetter(std::string_view text, const TextStyle& style)
      : text_(ParseRichText(text, style)), style_(style), bold_(style.font.Bold()) {}

  TextLayout Run(float max_width) {
    if (text_.characters.empty()) return {};
    size_t begin = 0;
    for (const std::u32string_view paragraph : SplitLines(text_.characters)) {
      const Span span{begin, begin + paragraph.size()};
      std::isinf(max_width) ? SetLine(span) : Wrap(span, max_width, HasRightToLeftLetters(paragraph));
      // Steps over the newline, which belongs to neither paragraph.
      begin = span.end + 1;
    }
    // SplitLines returns at least one line even here, and each paragraph sets at least one, so
    // there is a width to take the maximum of.
    layout_.size = {std::ranges::max(widths_),
                    kLineHeightInEms * (1 + static_cast<float>(layout_.lineCount - 1) * style_.lineSpacing)};
    // Left, Center and Right give 0, 0.5 and 1: in a block 5 ems wide, a line of 3 ems moves by 0,
    // 1 or 2.
    const float share = static_cast<float>(style_.alignment) / 2;
    for (PlacedGlyph& glyph : layout_.glyphs) glyph.position.x += (layout_.size.x - widths_[glyph.line]) * share;
    return std::move(layout_);
  }

 private:
  const Typeface* FaceAt(size_t at) const {
    return (text_.looks[at].bold ? bold_ : style_.font).FaceFor(text_.characters[at]);
  }

  // Measured in the style's font even within bold text; that font must have a face for the space.
  float TabWidth() const { return style_.tabSize * style_.font.FaceFor(U' ')->Advance(U' '); }

  float AdvanceAt(size_t at) const {
    if (text_.characters[at] == U'\t') return TabWidth();
    const Typeface* face = FaceAt(at);
    return face ? face->Advance(text_.characters[at]) : 0;
  }

  /// A right-to-left paragraph begins at its right end, so it is walked backwards.
  void Wrap(Span paragraph, float max_width, bool backwards) {
    const size_t length = paragraph.end - paragraph.begin;
    const auto index = [&](size_t step) { return backwards ? paragraph.end - 1 - step : paragraph.begin + step; };
    const auto character = [&](size_t step) { return text_.characters[index(step)]; };
    size_t first = 0;
    // The body runs at least once, so an empty paragraph still takes up a line.
    do {
      size_t step = first;
      size_t last_break = first;
      for (float width = 0; step < length; ++step) {
        const char32_t c = character(step);
        if (c == U' ' || (IsIdeographic(c) && !MayNotBeginLine(c))) last_break = step;
        const float advance = AdvanceAt(index(step));
        width += advance;
        // Each line takes at least one character, or a width narrower than a glyph would keep the
        // loop from ending. A character without an advance, such as a mark, does not start a new
        // line.
        if (width > max_width && advance > 0 && step > first) break;
      }
      if (step < length && last_break == first) layout_.cutsWords = true;
      // With advances of 1 and a width of 4, "ab cd" overflows at step 4 and goes back to the
      // space at 2; the line is "ab" and the next starts at 3.
      if (step < length && last_break > first) step = last_break;
      // Backwards, steps count from the end: steps 0 to 4 of characters [0, 10) are the span [6,
      // 10).
      SetLine(backwards ? Span{paragraph.end - step, paragraph.end - first}
                        : Span{paragraph.begin + first, paragraph.begin + step});
      first = step < length && character(step) == U' ' ? step + 1 : step;
    } while (first < length);
  }

  void SetLine(Span line) {
    const int number = layout_.lineCount++;
    const float baseline = -static_cast<float>(Font::kAscent) / Font::kBaseSize -
                           static_cast<float>(number) * kLineHeightInEms * style_.lineSpacing;
    float pen = 0;
    for (size_t begin = line.begin, end = 0; begin < line.end; begin = end) {
      const Typeface* face = FaceAt(begin);
      end = begin + 1;
      if (!face) {
        // Moves to the next tab stop: with tabs of 2 ems, a pen at 5.5 goes to 6 and one at 6 goes
        // to 8.
        if (const float tab = TabWidth(); text_.characters[begin] == U'\t' && tab > 0)
          pen = (std::floor(pen / tab) + 1) * tab;
        continue;
      }
      while (end < line.end && FaceAt(end) == face) ++end;
      // Runs are cut by face alone, so a change of colour does not interrupt the shaping. Clusters
      // count from the start of the run, hence `begin` is added to find the look.
      for (const ShapedGlyph& glyph : face->Shape(std::u32string_view(text_.characters).substr(begin, end - begin))) {
        const CharacterLook& look = text_.looks[begin + glyph.Cluster];
        layout_.glyphs.push_back(
            {face, glyph.Index, {pen + glyph.OffsetX, baseline + glyph.OffsetY}, look.color, look.italic, number});
        pen += glyph.Advance;
      }
    }
    widths_.push_back(pen);
  }

  RichText text_;
  // A reference: the style must live until Run returns.
  const TextStyle& style_;
  Font bold_;
  TextLayout layout_;
  std::vector<float> widths_;
};

}  // namespace

TextLayout LayOutText(std::string_view text, const TextStyle& style, float max_width) {
  return Typesetter(text, style).Run(max_width);
}

}  // namespace kivo
