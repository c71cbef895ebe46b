/*
 * Lays out text in several scripts and checks the glyphs, their order, colours and places.
 * Right-to-left text goes through ToVisualOrder first and is then laid out as it stands, so layout
 * must not reorder it again. Widths and positions are in units of the font size.
 */
#include "engine/text/text_layout.h"

#include <gtest/gtest.h>

#include "engine/text/bidi.h"
#include "engine/text/typeface.h"
#include "engine/text/utf8.h"

namespace kivo {
namespace {

class Text : public testing::Test {
 protected:
  void SetUp() override { Font::SetFolder("/usr/share/fonts"); }
};

TEST_F(Text, EveryScriptIsDrawnWithRealGlyphsInEveryFont) {
  for (const char* name : {"Fonts/Regular", "Fonts/Bold", "Fonts/Display"}) {
    for (const char* sample :
         {"Größe-åçğİı", "Привет,Ёж", "الإعدادات،دارلأ", "ผู้ปกครอง", "设置設定", "はじめてプレゼント", "안녕하세요"}) {
      SCOPED_TRACE(std::string(name) + " " + sample);
      const std::string visual = ToVisualOrder(sample);
      for (const char32_t c : DecodeUtf8(visual)) EXPECT_TRUE(Font(name).HasGlyph(c)) << static_cast<uint32_t>(c);
      const TextLayout layout = LayOutText(visual, {.font = Font(name)});
      // Joining is done by ToVisualOrder, so layout places one glyph for each character it is
      // given.
      EXPECT_EQ(layout.glyphs.size(), DecodeUtf8(visual).size());
      for (const PlacedGlyph& glyph : layout.glyphs) {
        // Index 0 is the glyph a font shows for characters it lacks.
        EXPECT_NE(glyph.index, 0U);
        EXPECT_FALSE(glyph.face->Rasterise(glyph.index, 32).Coverage.empty());
      }
    }
  }
  EXPECT_FALSE(Font().Advance(U'\U0001F600'));
  EXPECT_ANY_THROW(Font("Fonts/Gothic"));
}

TEST_F(Text, ArabicIsJoinedAndReorderedOnceAndKeepsItsPlaceholders) {
  // Four letters become three: lam and alef merge into one form. The result is in visual order, so
  // the last letter, meem, stands first.
  EXPECT_EQ(DecodeUtf8(ToVisualOrder("سلام")), U"\uFEE1\uFEFC\uFEB3");
  EXPECT_EQ(DecodeUtf8(ToVisualOrder("تم {0} 12\nok {1}")), U"12 {0} \uFEE2\uFE97\nok {1}");
  EXPECT_EQ(DecodeUtf8(ToVisualOrder("تم {0:.1f}")), U"{0:.1f} \uFEE2\uFE97");
  // The folders and files that a text names read left to right, whole, also where they begin with a tilde or a dot.
  for (const char* named : {"~/.local/share/kivo", "services.conf", "XDG_DATA_HOME"}) {
    const std::string visual = ToVisualOrder(std::string("في ") + named + "، أو");
    EXPECT_NE(visual.find(named), std::string::npos) << visual;
  }

  // Two isolated letters must come out as they stand: not joined to each other, not swapped back.
  const TextLayout pair = LayOutText("\uFE8F\uFEE1", {});
  EXPECT_EQ(pair.glyphs.at(0).index, LayOutText("ب", {}).glyphs.at(0).index);
  EXPECT_EQ(pair.glyphs.at(1).index, LayOutText("م", {}).glyphs.at(0).index);
}

TEST_F(Text, MalformedBytesAreReplacedAndCaseWorksBeyondAscii) {
  // The overlong C0 80, the surrogate ED A0 80, the stray 80 and the E2 82 that breaks off give
  // one replacement character each.
  EXPECT_EQ(DecodeUtf8("a\xC0\x80\xED\xA0\x80\x80z\xE2\x82"), U"a\uFFFD\uFFFD\uFFFDz\uFFFD");
  EXPECT_EQ(EncodeUtf8(U"aé€\U0001F600"), "aé€\U0001F600");
  EXPECT_EQ(ToUpperUtf8("åж"), "ÅЖ");
  EXPECT_EQ(ToLowerUtf8("ÅЖ"), "åж");
  // Turkish keeps the dot: Bitti is BİTTİ, and IRMAK is ırmak; other languages know only i and I.
  EXPECT_EQ(ToUpperUtf8("Bitti", "tr"), "BİTTİ");
  EXPECT_EQ(ToUpperUtf8("Bitti ı", "tr-TR"), "BİTTİ I");
  EXPECT_EQ(ToLowerUtf8("IRMAK İz", "tr"), "ırmak iz");
  EXPECT_EQ(ToUpperUtf8("Bitti", "en"), "BITTI");
  EXPECT_EQ(ToLowerUtf8("IRMAK"), "irmak");
}

TEST_F(Text, TagsColourTheirWordsAndOtherBracketsStay) {
  const TextLayout layout = LayOutText("a<color=#ff0000>b</color>c<d>", {.color = {0, 0, 1, 0.5f}});
  // The colour tags take no glyph, while the unknown <d> is kept as three: a, b, c, <, d and >
  // make six.
  ASSERT_EQ(layout.glyphs.size(), 6U);
  // The tag gives no alpha, so the 0.5 of the style is kept.
  EXPECT_EQ(layout.glyphs[1].color, Color(1, 0, 0, 0.5f));
  EXPECT_EQ(layout.glyphs[2].color, Color(0, 0, 1, 0.5f));
  EXPECT_EQ(LayOutText("<b>", {.richText = false}).glyphs.size(), 3U);
}

TEST_F(Text, LinesAreAlignedAndSpaced) {
  const TextLayout layout = LayOutText("mm\nm", {.alignment = TextAlignment::Right, .lineSpacing = 2});
  // Aligned to the right, the single m of the second line stands exactly under the last m of the
  // first.
  EXPECT_FLOAT_EQ(layout.glyphs[2].position.x, layout.glyphs[1].position.x);
  EXPECT_FLOAT_EQ(layout.glyphs[0].position.y - layout.glyphs[2].position.y, 2 * kLineHeightInEms);
  // The first line counts once and the second with its spacing of 2, which makes three line
  // heights.
  EXPECT_FLOAT_EQ(layout.size.y, 3 * kLineHeightInEms);
}

TEST_F(Text, WrapsAtSpacesBetweenIdeographsAndFromTheRightForArabic) {
  // The width holds "one two t" but not the whole last word, so "three" moves to the second line.
  // Of the 13 characters the space at the break gets no glyph, which leaves 12.
  const TextLayout words = LayOutText("one two three", {}, LayOutText("one two t", {}).size.x);
  EXPECT_EQ(words.lineCount, 2);
  EXPECT_EQ(words.glyphs.size(), 12U);
  EXPECT_FALSE(words.cutsWords);
  EXPECT_TRUE(LayOutText("wide", {}, 0.1f).cutsWords);

  const TextLayout chinese = LayOutText("设置完成。", {}, 4);
  // Four characters would fit, but a line must not begin with the full stop, so the fourth moves
  // down with it.
  EXPECT_EQ(chinese.glyphs[3].line, 1) << "a full stop takes the character before it along";

  const TextLayout first_word = LayOutText(ToVisualOrder("الموسيقى"), {});
  // In visual order the first word stands at the end of the string. Breaking from the left would
  // put the second word on the first line, so the lines are filled from the right.
  const TextLayout arabic = LayOutText(ToVisualOrder("الموسيقى تم"), {}, first_word.size.x + 0.3f);
  EXPECT_EQ(arabic.lineCount, 2);
  EXPECT_EQ(arabic.glyphs[0].index, first_word.glyphs[0].index);
}

}  // namespace
}  // namespace kivo
