/*
 * Splits a marked-up text into pieces in one pass and draws them as labels in horizontal rows
 * inside a vertical area. Marks change the colour or font held in local state, which carries over
 * from piece to piece and from row to row. A malformed colour mark ends the scan, but the rows and
 * the area are still closed.
 */
#include "uikit/widgets/fancy_label.h"

#include "engine/base/log.h"
#include "uikit/canvas/immediate_gui.h"

namespace kivo {
namespace {

/// A colour mark: "#" and eight digits, and at least one character after them.
constexpr size_t kColorMarkLength = 10;

}  // namespace

// Reads digits of either case from the left: fF gives 15 * 16 + 15 = 255.
int FancyLabel::HexStringToInt(std::string_view hexString) {
  int value = 0;
  for (const char raw : hexString) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(raw)));
    int digit = 0;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      return -1;
    value = value * 16 + digit;
  }
  return value;
}

void FancyLabel::DrawTextWithSize(ImmediateGui& gui, Rect rect, std::string_view text,
                                  const std::optional<Font>& normalFont, const std::optional<Font>& boldFont,
                                  const std::optional<Font>& italicFont, int fontSize, TextAlignment alignment,
                                  float bottomPadding) {
  const Color default_color = gui.contentColor;
  Color color = default_color;
  GuiStyle style{.font = normalFont.value_or(gui.skinFont),
                 .fontSize = fontSize,
                 .paddingBottom = static_cast<int>(bottomPadding)};
  // A font mark waits here until the next draw, which moves it into the style; the style then
  // keeps it for later pieces.
  std::optional<Font> pending;
  const bool space_before = alignment == TextAlignment::Center || alignment == TextAlignment::Right;
  const bool space_after = alignment == TextAlignment::Left || alignment == TextAlignment::Center;
  const auto open_row = [&] {
    gui.BeginHorizontal(rect.width);
    if (space_before) gui.FlexibleSpace();
  };
  const auto close_row = [&] {
    if (space_after) gui.FlexibleSpace();
    gui.EndHorizontal();
  };
  const auto draw = [&](std::string_view piece) {
    style.textColor = color;
    if (pending) style.font = *std::exchange(pending, std::nullopt);
    gui.Label(piece, style);
    const size_t kept = piece.find_last_not_of(' ');
    // Two trailing blanks add 10 points, and a piece made wholly of blanks counts its full length.
    const size_t blanks = kept == std::string_view::npos ? piece.size() : piece.size() - kept - 1;
    gui.Space(kBlankWidth * static_cast<float>(blanks));
  };

  gui.BeginArea(rect);
  gui.BeginVertical();
  open_row();
  // Allowing at to equal the size lets a text ending in a line break still draw an empty last
  // piece and leave the loop through the break.
  for (size_t at = 0; at <= text.size();) {
    const size_t mark = text.find('#', at), feed = text.find('\n', at);
    if (mark == std::string_view::npos || (feed != std::string_view::npos && feed < mark)) {
      if (feed == std::string_view::npos) {
        draw(text.substr(at));
        break;
      }
      draw(text.substr(at, feed - at));
      close_row();
      open_row();
      at = feed + 1;
      continue;
    }
    const char next = mark + 1 < text.size() ? text[mark + 1] : '\0';
    if (next == '#') {
      // A doubled mark stands for one literal character: the piece includes the first # and the
      // scan resumes after the second.
      draw(text.substr(at, mark + 1 - at));
      at = mark + 2;
      continue;
    }
    if (next == '!' || next == 'n' || next == 'x' || next == 'i') {
      draw(text.substr(at, mark - at));
      if (next == '!')
        color = default_color;
      else
        pending = (next == 'n' ? normalFont : next == 'x' ? boldFont : italicFont).value_or(gui.skinFont);
      at = mark + 2;
      continue;
    }
    if (text.size() - mark < kColorMarkLength) {
      Log::Info("Invalid # escape sequence");
      break;
    }
    int channels[4];
    bool valid = true;
    // The digits are taken in pairs: FF8000FF gives 255, 128, 0 and 255.
    for (int i = 0; i < 4; ++i) valid &= (channels[i] = HexStringToInt(text.substr(mark + 1 + 2 * i, 2))) >= 0;
    if (!valid) {
      Log::Info("Invalid color sequence");
      break;
    }
    // The text before the mark is drawn first, so that it keeps the old colour.
    draw(text.substr(at, mark - at));
    color = Color(static_cast<float>(channels[0]) / 255, static_cast<float>(channels[1]) / 255,
                  static_cast<float>(channels[2]) / 255, static_cast<float>(channels[3]) / 255);
    at = mark + 9;
  }
  close_row();
  gui.FlexibleSpace();
  gui.EndVertical();
  gui.EndArea();
}

}  // namespace kivo
