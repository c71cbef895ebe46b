/*
 * Checks the # marks that change colour and font inside a label's text. Draw runs FancyLabel on a
 * fresh ImmediateGui, turns the placed labels into one string for comparison, and keeps them in
 * last_ for the checks of position.
 */
#include <gtest/gtest.h>

#include "engine/base/strings.h"
#include "support/expected_log.h"
#include "uikit/canvas/immediate_gui.h"
#include "uikit/widgets/fancy_label.h"

namespace kivo {
namespace {

class Fancy : public testing::Test {
 protected:
  void SetUp() override { Font::SetFolder("/usr/share/fonts"); }

  /// The labels drawn, each as its text and its colour's red and alpha.
  std::string Draw(std::string_view text, TextAlignment alignment = TextAlignment::Left) {
    ImmediateGui gui;
    // Black, so that a red of 0 means the content colour is in use.
    gui.contentColor = Color(0, 0, 0, 1);
    FancyLabel::DrawTextWithSize(gui, {0, 0, 400, 200}, text, std::nullopt, Font("Fonts/Bold"), std::nullopt, 20,
                                 alignment, 0);
    EXPECT_TRUE(gui.IsBalanced());
    List<std::string> labels;
    // A piece reads as its text and its red, with b added for Fonts/Bold.
    for (const auto& label : gui.Placed())
      labels.Add(fmt::format("{}:{}{}", label.text, label.style.textColor.r,
                             label.style.font.Name() == "Fonts/Bold" ? "b" : ""));
    last_ = gui.Placed();
    return Join(labels, "|");
  }

  List<ImmediateGui::PlacedLabel> last_;
};

TEST_F(Fancy, ColoursFontsAndEscapesApplyToWhatFollows) {
  EXPECT_EQ(Draw("Total #ff0000ffred#! again"), "Total :0|red:1| again:0");
  // The blank that ends the first piece becomes a gap of 5 points before the next.
  EXPECT_NEAR(last_[1].rect.x - last_[0].rect.XMax(), FancyLabel::kBlankWidth, 1e-3f);
  EXPECT_EQ(Draw("a##b"), "a#:0|b:0");
  EXPECT_EQ(Draw("plain #xbold#n plain"), "plain :0|bold:0b| plain:0");
  // The red is aB, 171 of 255, or 0.67058825. The mark stands first, so an empty piece comes
  // before it.
  EXPECT_EQ(Draw("#aBcDeF80lower"), ":0|lower:0.67058825");
}

TEST_F(Fancy, LineFeedsStartNewRows) {
  Draw("one\ntwo");
  ASSERT_EQ(last_.Count(), 2);
  EXPECT_EQ(last_[0].rect.x, last_[1].rect.x);
  // The first row has the larger y, since y grows upwards here.
  EXPECT_GT(last_[0].rect.y, last_[1].rect.y);
  Draw("one", TextAlignment::Right);
  EXPECT_NEAR(last_[0].rect.XMax(), 400, 1e-3f);
  Draw("one", TextAlignment::Center);
  EXPECT_NEAR(last_[0].rect.x + last_[0].rect.width / 2, 200, 1e-3f);
}

TEST_F(Fancy, ABrokenMarkStopsTheDrawing) {
  test::ExpectLog("Invalid # escape sequence");
  // Nothing is drawn, not even the text before the mark. An empty piece would still show as ":0".
  EXPECT_EQ(Draw("before #ff0000ff"), "");
  EXPECT_EQ(Draw("short #q after"), "");
  test::ExpectLog("Invalid color sequence");
  EXPECT_EQ(Draw("ok #zz0000ffafter"), "");
  EXPECT_EQ(FancyLabel::HexStringToInt("fF"), 255);
  EXPECT_EQ(FancyLabel::HexStringToInt("1g"), -1);
}

}  // namespace
}  // namespace kivo
