// Line breaking and font fitting. Widths are the font's advances at its base size, scaled to the size asked for.
#include <cmath>

#include "engine/base/log.h"
#include "engine/text/utf8.h"
#include "uikit/localisation/locale_service.h"

namespace kivo {
namespace {

constexpr int kMaxFitMeasurements = 20;

float ScaleOf(float fontSize) { return fontSize / static_cast<float>(Font::kBaseSize); }

int LineCount(std::string_view text) { return static_cast<int>(std::ranges::count(text, '\n')) + 1; }

bool IsKatakana(char32_t c) { return (c >= 0x30A0 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF); }

/// Chinese and Japanese writing, which has no blanks between its words: a line may end between two of its letters.
bool IsIdeographicScript(char32_t c) {
  return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) || IsKatakana(c);
}

/// Marks that never start a line: commas, stops, closing brackets, small kana and the long vowel mark.
bool NeverStartsALine(char32_t c) {
  static constexpr std::u32string_view kMarks =
      U"、。，．・：；！？）」』】〕〉》〙〗ー…‥ゝゞヽヾぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ々〻"
      U"）］｝｣,.:;!?)]}";
  return kMarks.find(c) != kMarks.npos;
}

/// Commas and stops, after which a line ends best.
bool EndsAPhrase(char32_t c) {
  static constexpr std::u32string_view kMarks = U"、。，．！？：；";
  return kMarks.find(c) != kMarks.npos;
}

/// A line that ends after a comma or a stop may leave this much of its width empty rather than end inside a word.
constexpr float kLeastFullAtAPhrase = 0.5f;

/// Opening brackets, which never end a line.
bool NeverEndsALine(char32_t c) {
  static constexpr std::u32string_view kMarks = U"（「『【〔〈《〘〖［｛｢([{";
  return kMarks.find(c) != kMarks.npos;
}

/// Whether a line may end just before `next`, which follows `previous`, without a blank between them: between two
/// letters of Chinese or Japanese, but not before a comma or a closing mark, after an opening one, or inside a word
/// written in katakana.
bool MayBreakBetween(char32_t previous, char32_t next) {
  if (!IsIdeographicScript(previous) && !IsIdeographicScript(next)) return false;
  if (next == U' ' || previous == U' ' || NeverStartsALine(next) || NeverEndsALine(previous)) return false;
  return !(IsKatakana(previous) && IsKatakana(next));
}

}  // namespace

std::string LocaleService::LineBrokenParagraphWithFontSizeAndWidth(std::u32string_view paragraph, const Font& font,
                                                                   float fontSize, float maxWidth, bool isRTL) {
  const float scale = ScaleOf(fontSize);
  const int count = static_cast<int>(paragraph.size());
  std::string output;
  float width = 0;
  int space = -1;
  float widthAtSpace = 0;
  // Where a line may end without a blank, before this character, and the width of the line up to it.
  int soft = -1;
  float widthAtSoft = 0;
  // The same after a comma or a stop.
  int phrase = -1;
  float widthAtPhrase = 0;
  // Left to right the current line starts at `edge`; right to left it ends there.
  int edge = isRTL ? count : 0;
  const auto emit = [&](int from, int to) {
    output += EncodeUtf8(paragraph.substr(from, to - from));
    output += '\n';
  };
  for (int step = 0; step < count; ++step) {
    const int i = isRTL ? count - 1 - step : step;
    const std::optional<int> advance = font.Advance(paragraph[i]);
    if (!advance) continue;
    if (paragraph[i] == U' ') {
      space = i;
      widthAtSpace = width;
      soft = -1;
      phrase = -1;
    } else if (!isRTL && i > edge && MayBreakBetween(paragraph[i - 1], paragraph[i])) {
      soft = i;
      widthAtSoft = width;
      space = -1;
      if (EndsAPhrase(paragraph[i - 1])) {
        phrase = i;
        widthAtPhrase = width;
      }
    }
    width += static_cast<float>(*advance) * scale;
    if (width <= maxWidth) continue;
    if (phrase > edge && widthAtPhrase >= kLeastFullAtAPhrase * maxWidth) {
      emit(edge, phrase);
      edge = phrase;
      width -= widthAtPhrase;
    } else if (soft > edge) {
      emit(edge, soft);
      edge = soft;
      width -= widthAtSoft;
    } else if (space >= 0) {
      width -= widthAtSpace;
      // Only the blank is dropped; a line that would hold nothing is not made.
      if (isRTL ? space + 1 < edge : space > edge) isRTL ? emit(space + 1, edge) : emit(edge, space);
      edge = isRTL ? space : space + 1;
    } else if (isRTL ? i + 1 < edge : i > edge) {
      isRTL ? emit(i + 1, edge) : emit(edge, i);
      edge = isRTL ? i + 1 : i;
      width = static_cast<float>(*advance) * scale;
    }
    // Otherwise the character is wider than the whole line: it keeps a line of its own, which the next one ends.
    space = -1;
    soft = -1;
    phrase = -1;
  }
  if (width != 0) output += EncodeUtf8(isRTL ? paragraph.substr(0, edge) : paragraph.substr(edge));
  return output;
}

std::string LocaleService::LineBrokenTextWithFontSizeAndWidth(std::string_view text, const Font& font, float fontSize,
                                                              float maxWidth, bool isRTL) {
  const std::u32string characters = DecodeUtf8(text);
  std::string output;
  size_t start = 0;
  while (true) {
    const size_t feed = characters.find(U'\n', start);
    const std::u32string_view paragraph =
        std::u32string_view(characters).substr(start, feed == std::u32string::npos ? feed : feed - start);
    output += LineBrokenParagraphWithFontSizeAndWidth(paragraph, font, fontSize, maxWidth, isRTL);
    if (feed == std::u32string::npos) break;
    output += '\n';
    start = feed + 1;
  }
  return output;
}

int LocaleService::HeightOfTextWithFontSize(std::string_view text, const Font& font, int fontSize) {
  const float line = std::ceil(static_cast<float>(Font::kLineHeight) * static_cast<float>(fontSize) /
                               static_cast<float>(Font::kBaseSize));
  return static_cast<int>(line) * LineCount(text) + 1;
}

std::string LocaleService::LineBrokenTextConstrainedToAutoresizedRect(std::string_view text, const Font& font,
                                                                      Vector2 rect, Vector2 fontSizeLimits, bool isRTL,
                                                                      int& resultingFontSize) {
  const auto broken = [&](int size) {
    return LineBrokenTextWithFontSizeAndWidth(text, font, static_cast<float>(size), rect.x, isRTL);
  };
  const auto settle = [&](int size) {
    resultingFontSize = size;
    return broken(size);
  };
  const int paragraphs = LineCount(text);
  int upper = std::min(static_cast<int>(std::floor(rect.y / static_cast<float>(paragraphs * Font::kLineHeight) *
                                                   static_cast<float>(Font::kBaseSize))),
                       static_cast<int>(fontSizeLimits.y));
  int low = static_cast<int>(fontSizeLimits.x);
  if (low > upper) return settle(low);
  // Never above the caller's maximum, even where the font's own size is larger.
  int candidate = std::min(Font::kBaseSize, upper);
  for (int measurement = 0; measurement < kMaxFitMeasurements; ++measurement) {
    std::string lines = broken(candidate);
    const auto height = static_cast<float>(HeightOfTextWithFontSize(lines, font, candidate));
    if (candidate != low && height > rect.y) {
      upper = candidate;
      if (candidate - low > 1) {
        candidate = low + (candidate - low) / 2;
        continue;
      }
      if (candidate - low != 1) Log::Error("font bounds are wrong!");
      return settle(low);
    }
    if (upper == candidate || height >= rect.y) {
      resultingFontSize = candidate;
      return lines;
    }
    low = candidate;
    candidate += std::max(1, (upper - candidate) / 2);
  }
  Log::Warning("Too many iterations to find font size");
  return settle(low);
}

Vector2 LocaleService::CalculateTextDimensions(std::string_view text, const Font& font, float fontSize) {
  const std::u32string characters = DecodeUtf8(text);
  int widest = 0, sum = 0, lines = 0;
  for (size_t i = 0; i < characters.size(); ++i) {
    if (characters[i] != U'\n') sum += font.Advance(characters[i]).value_or(0);
    if (characters[i] == U'\n' || i + 1 == characters.size()) {
      widest = std::max(widest, sum);
      sum = 0;
      ++lines;
    }
  }
  return Vector2(static_cast<float>(widest), static_cast<float>(Font::kLineHeight * lines)) * ScaleOf(fontSize);
}

std::string LocaleService::GetStringConstrainedToWidth(std::string_view str, const Font& font, float fontSize,
                                                       float width, std::optional<std::string_view> language) const {
  return LineBrokenTextWithFontSizeAndWidth(str, font, fontSize, width, IsLanguageRTL(language));
}

std::string LocaleService::GetLocalizedStringConstrainedToWidth(std::string_view key, std::string_view defaultValue,
                                                                const Font& font, int fontSize, float width) const {
  return LineBrokenTextWithFontSizeAndWidth(GetLocalizedString(key, defaultValue), font, static_cast<float>(fontSize),
                                            width, IsCurrentLanguageRTL());
}

std::string LocaleService::GetLocalizedStringConstrainedToAutoresizedRect(std::string_view key,
                                                                          std::string_view defaultValue,
                                                                          const Font& font, Vector2 fontSizeLimits,
                                                                          Vector2 rect) const {
  int size = 0;
  return LineBrokenTextConstrainedToAutoresizedRect(GetLocalizedString(key, defaultValue), font, rect, fontSizeLimits,
                                                    IsCurrentLanguageRTL(), size);
}

int LocaleService::BestFitFontSizeForLocalizedText(std::string_view key, std::string_view defaultValue,
                                                   const Font& font, Vector2 fontSizeLimits, Vector2 rect) const {
  return BestFitFontSizeForText(GetLocalizedString(key, defaultValue), font, fontSizeLimits, rect);
}

int LocaleService::BestFitFontSizeForText(std::string_view text, const Font& font, Vector2 fontSizeLimits, Vector2 rect,
                                          std::optional<std::string_view> language) const {
  int size = 0;
  LineBrokenTextConstrainedToAutoresizedRect(text, font, rect, fontSizeLimits, IsLanguageRTL(language), size);
  return size;
}

}  // namespace kivo
