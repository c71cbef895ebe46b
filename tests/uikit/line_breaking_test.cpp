#include <gtest/gtest.h>

#include "engine/text/utf8.h"
#include "support/expected_log.h"
#include "uikit/localisation/locale_service.h"

namespace kivo {
namespace {

const Font kFont("Fonts/Regular");

class LineBreaking : public testing::Test {
 protected:
  void SetUp() override { Font::SetFolder("/usr/share/fonts"); }
};

/// The width of a text at the font's own size, as the line breaker measures it.
float Width(std::string_view text) {
  int sum = 0;
  for (const char32_t c : DecodeUtf8(text)) sum += kFont.Advance(c).value_or(0);
  return static_cast<float>(sum);
}

std::string Break(std::string_view text, float width, bool rtl = false) {
  return LocaleService::LineBrokenTextWithFontSizeAndWidth(text, kFont, Font::kBaseSize, width, rtl);
}

TEST_F(LineBreaking, BreaksAtTheLastBlankThatFits) {
  EXPECT_EQ(Break("aaaa bbbb cccc", Width("aaaa bbbb") + 1), "aaaa bbbb\ncccc");
  EXPECT_EQ(Break("aaaa bbbb cccc", Width("aaaa bbbb cccc")), "aaaa bbbb cccc");
  // Line feeds that are there stay, and each paragraph is broken on its own. The blank at a break is dropped, but its
  // width is carried into the next line.
  EXPECT_EQ(Break("aaaa aaaa\naaaa aaaa", Width(" aaaa") + 1), "aaaa\naaaa\naaaa\naaaa");
  EXPECT_EQ(Break("aaaa aaaa", Width("aaaa") + 1), "aaaa\naaa\na");
  // A word wider than the line is cut between letters; the cut letter starts the next line.
  EXPECT_EQ(Break("abcdefgh", Width("abcd") + 1), "abcd\nefgh");
}

TEST_F(LineBreaking, JapaneseBreaksBetweenLettersButNeverBeforeACommaOrInsideAKatakanaWord) {
  ASSERT_GT(Width("あ"), 0) << "the font draws no kana";
  // Without blanks a line ends between two letters; a comma or a stop stays on the line before.
  EXPECT_EQ(Break("ああ、いい。うう", Width("ああ") + 1), "あ\nあ、\nい\nい。\nうう");
  EXPECT_EQ(Break("あのパスワード", Width("あのパスワ") + 1), "あの\nパスワード");
  // A line ends after a stop rather than inside the next sentence's last word, if it is at least half full.
  EXPECT_EQ(Break("ああああ。いいいいい。", Width("ああああ。いいい") + 1), "ああああ。\nいいいいい。");
  EXPECT_EQ(Break("あ。いいいいいいい", Width("あ。いいいい") + 1), "あ。いいいい\nいいい");
  // An opening bracket goes along with what it opens.
  EXPECT_EQ(Break("ああ「いい」", Width("ああ「") + 1), "ああ\n「い\nい」");
  // Latin words in between keep to their blanks.
  EXPECT_EQ(Break("aaaa bbbb", Width("aaaa bb") + 1), "aaaa\nbbbb");
}

TEST_F(LineBreaking, EveryLineKeepsAtLeastOneLetter) {
  const float narrow = Width("W") / 2;
  EXPECT_EQ(Break("W", narrow), "W");
  EXPECT_EQ(Break("WW", narrow), "W\nW");
  EXPECT_EQ(Break("W W", narrow), "W\nW");
}

TEST_F(LineBreaking, RightToLeftTakesTheFirstLineFromTheRightEnd) {
  EXPECT_EQ(Break("aaaa bbbb cccc", Width("bbbb cccc") + 1, true), "bbbb cccc\naaaa");
  EXPECT_EQ(Break("abcdefgh", Width("abcd") + 1, true), "efgh\nabcd");
}

TEST_F(LineBreaking, MeasuresLinesAndHeights) {
  const float scale = 32.0f / Font::kBaseSize;
  EXPECT_EQ(LocaleService::CalculateTextDimensions("ab\nabc\n", kFont, 32),
            Vector2(Width("abc"), 2.0f * Font::kLineHeight) * scale);
  EXPECT_EQ(LocaleService::CalculateTextDimensions("", kFont, 32), Vector2());
  // One unit more than the lines.
  EXPECT_EQ(LocaleService::HeightOfTextWithFontSize("one", kFont, Font::kBaseSize), Font::kLineHeight + 1);
  EXPECT_EQ(LocaleService::HeightOfTextWithFontSize("one\ntwo", kFont, 32), 2 * 42 + 1);
}

TEST_F(LineBreaking, FitsTheLargestSizeThatTheRectangleHolds) {
  const std::string text = "Everyone and everything goes back to where it began";
  const Vector2 rect(Width(text) / 2, 200);
  int size = 0;
  const std::string lines =
      LocaleService::LineBrokenTextConstrainedToAutoresizedRect(text, kFont, rect, {10, 200}, false, size);
  EXPECT_LE(LocaleService::HeightOfTextWithFontSize(lines, kFont, size), rect.y);
  const std::string larger = LocaleService::LineBrokenTextWithFontSizeAndWidth(text, kFont, size + 1, rect.x, false);
  EXPECT_GT(LocaleService::HeightOfTextWithFontSize(larger, kFont, size + 1), rect.y);

  // Never above the caller's largest size, even where the font's own size would fit.
  LocaleService::LineBrokenTextConstrainedToAutoresizedRect("a", kFont, {5000, 5000}, {10, 40}, false, size);
  EXPECT_EQ(size, 40);
  // A smallest size above what the height allows wins.
  LocaleService::LineBrokenTextConstrainedToAutoresizedRect(text, kFont, {100, 10}, {30, 60}, false, size);
  EXPECT_EQ(size, 30);
}

}  // namespace
}  // namespace kivo
