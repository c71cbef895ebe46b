/*
 * Checks how a text passes from a view's settings into the TextMesh that shows it: fitted to the
 * view's box, styled by its parameters, or looked up by key. Most tests build a view with View,
 * call SetText and read the mesh back at once, without stepping a frame. Where a width or height
 * matters, a roomy probe view is measured first, so no font metrics are written into the tests.
 * The locale service is a static of the UI manager, so a test that sets it has to clear it again.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/text/text_mesh.h"
#include "ui_fixture.h"
#include "uikit/localisation/locale_service.h"
#include "uikit/localisation/localized_text.h"
#include "uikit/localisation/zell_locale_service.h"
#include "uikit/toolkit/kivo_text.h"

namespace kivo {
namespace {

using test::AddObjects, test::Step, test::ComponentAt;

class TextViews : public testing::Test {
 protected:
  TextViews() { test::AddInterface(); }

  /// A text view of that width, in a size of one unit to the em.
  Ref<KivoTextView> View(std::string_view fit, float width, float height = 10, std::string_view vertical = "Overflow") {
    // Counts on across tests, so a name is not used twice and ComponentAt finds the view just
    // added even when a test makes several.
    static int count = 0;
    const std::string name = fmt::format("Text{}", ++count);
    AddObjects(fmt::format(
        "{{name: {}, CollisionArea: {{BoxTestRect: [0, 0, {}, {}]}}, TextMesh: {{}}, KivoTextView: {{_textComponent: "
        "{{horizontalTextFitMode: {}, verticalTextFitMode: {}, _textParameters: {{fontSize: 10}}}}}}}}",
        name, width, height, fit, vertical));
    return ComponentAt<KivoTextView>(name);
  }

  // Reads the mesh and not the view, so it gives the text after wrapping or cutting.
  static std::string Shown(const Ref<KivoTextView>& view) { return view->GetComponent<TextMesh>()->Text; }
  static float ShownWidth(const Ref<KivoTextView>& view) { return view->GetComponent<TextMesh>()->GetBounds().size.x; }
};

// Drops blanks and line breaks, so a wrapped text can be compared with its source wherever the
// breaks were put.
std::string Letters(std::string_view text) {
  std::string letters;
  for (const char c : text) {
    if (c != ' ' && c != '\n') letters += c;
  }
  return letters;
}

TEST_F(TextViews, ATextThatFitsIsLeftAlone) {
  for (const char* fit : {"Wrap", "Truncate", "Resize", "OverFlow"}) {
    const Ref<KivoTextView> view = View(fit, 50);
    view->SetText("short words");
    EXPECT_EQ(Shown(view), "short words") << fit;
  }
}

TEST_F(TextViews, TheWordWrapperBreaksOnlyAtBlanks) {
  const Ref<KivoTextView> view = View("Wrap", 6);
  for (const char* text : {"one two three four five", "one  two   three four\n\nfive six seven"}) {
    view->SetText(text);
    const std::string shown = Shown(view);
    EXPECT_EQ(Letters(shown), Letters(text)) << "no letter is lost: " << shown;
    // The second text brings two line breaks of its own, so it is not enough that some are there:
    // the wrapper must have added more.
    EXPECT_GT(std::ranges::count(shown, '\n'), std::ranges::count(std::string_view(text), '\n')) << shown;
  }
}

TEST_F(TextViews, TheLocaleServiceWrapsWhenThereIsOne) {
  KivoUIManager::localeService = std::make_shared<ZellLocaleService>();
  const Ref<KivoTextView> view = View("Wrap", 6);
  view->SetText("one two three four five");
  EXPECT_EQ(Letters(Shown(view)), "onetwothreefourfive");
  // The hundredth on top of the 6 units leaves room for rounding in the measured bounds.
  EXPECT_LE(ShownWidth(view), 6.01f);
  // Later tests need the view's own wrapper back. The checks above are EXPECTs, which carry on
  // after a failure; an ASSERT there would return early and leave the service set.
  KivoUIManager::localeService = nullptr;
}

TEST_F(TextViews, LinesAreCutToTheWidth) {
  const Ref<KivoTextView> probe = View("OverFlow", 100);
  probe->SetText("abcdefghijklmnopqrst");
  // The box is half as wide as the twenty letters, so a to j stay and k is the first to go. Lines
  // are cut one by one, which keeps the break and the whole of "short".
  const Ref<KivoTextView> view = View("Truncate", ShownWidth(probe) / 2);
  view->SetText("abcdefghijklmnopqrst\nshort");
  EXPECT_EQ(Shown(view), "abcdefghij\nshort");
}

TEST_F(TextViews, ResizingShrinksTheFontButNeverGrowsIt) {
  KivoUIManager::localeService = std::make_shared<ZellLocaleService>();
  const Ref<KivoTextView> probe = View("OverFlow", 100);
  // Set before SetText, because that call does the fitting and copies the size to the mesh.
  probe->GetTextComponent().GetTextParameters().fontSize = 40;
  probe->SetText("twice as wide");
  // Half the width the text needs at size 40 asks for a size of about 20. The height of 100 keeps
  // the vertical side from having a say.
  const Ref<KivoTextView> view = View("Resize", ShownWidth(probe) / 2, 100);
  view->GetTextComponent().GetTextParameters().fontSize = 40;
  view->SetText("twice as wide");
  EXPECT_NEAR(view->GetComponent<TextMesh>()->FontSize, 20, 1);
  const Ref<KivoTextView> roomy = View("Resize", 1000, 100);
  roomy->GetTextComponent().GetTextParameters().fontSize = 40;
  roomy->SetText("small");
  EXPECT_EQ(roomy->GetComponent<TextMesh>()->FontSize, 40);
  KivoUIManager::localeService = nullptr;
}

TEST_F(TextViews, SurplusLinesAreCutAtTheBottom) {
  const Ref<KivoTextView> probe = View("OverFlow", 100);
  probe->SetText("1\n2\n3\n4\n5");
  const float height = probe->GetComponent<TextMesh>()->GetBounds().size.y;
  // Five lines divided by 2.5 leaves the height of two. The break after the second line stays in
  // the text.
  const Ref<KivoTextView> view = View("OverFlow", 100, height / 2.5f, "Truncate");
  view->SetText("1\n2\n3\n4\n5");
  EXPECT_EQ(Shown(view), "1\n2\n");
}

TEST_F(TextViews, TheMeshIsSetInEveryParameterOfTheView) {
  AddObjects(
      "{name: Styled, CollisionArea: {BoxTestRect: [0, 0, 50, 10]}, TextMesh: {}, KivoTextView: {_textComponent: "
      "{_textParameters: {characterSize: 2, lineSpacing: 1.5, alignment: Right, tabSize: 2, fontSize: 12,"
      " fontStyle: Italic, richText: false, font: Fonts/Bold, color: [1, 0, 0, 1]}}}}");
  // The mesh takes the parameters over here. A value equal to the mesh's default would pass
  // without being copied, so a new parameter needs one that differs.
  ComponentAt<KivoTextView>("Styled")->SetText("hi");
  const Ref<TextMesh> mesh = ComponentAt<TextMesh>("Styled");
  EXPECT_EQ(mesh->CharacterSize, 2);
  EXPECT_EQ(mesh->FontSize, 12);
  const TextStyle& style = mesh->Style;
  EXPECT_EQ(style.lineSpacing, 1.5f);
  EXPECT_EQ(style.alignment, TextAlignment::Right);
  EXPECT_EQ(style.tabSize, 2);
  EXPECT_EQ(style.fontStyle, FontStyle::Italic);
  EXPECT_FALSE(style.richText);
  EXPECT_EQ(style.font.Name(), "Fonts/Bold");
  EXPECT_EQ(style.color, Color(1, 0, 0, 1));
}

TEST_F(TextViews, TemplatesGiveSizesByLanguage) {
  KivoTextTemplate shared;
  shared._basicTextParameters->fontSize = 30;
  // The first entry whose language begins the one asked for wins: "zh" serves "zh-Hant", and ""
  // begins every language, so "ja" behind it is not reached and gives 10 instead of 5.
  shared._localizedTextTemplates = {{"zh", {true, 24}}, {"", {true, 10}}, {"ja", {true, 5}}};
  EXPECT_EQ(shared.GetParametersForLanguage("zh-Hant")->fontSize, 24);
  EXPECT_EQ(shared.GetParametersForLanguage("ja")->fontSize, 10) << "an empty language matches all";
  shared._localizedTextTemplates = {{"zh", {true, 24}}};
  EXPECT_EQ(shared.GetParametersForLanguage("de"), shared.GetBasicParameters()) << "shared, not copied";

  KivoTextParameters a, b;
  b.fontStyle = FontStyle::Bold;
  // The two differ in font style, which Equals leaves out of the comparison.
  EXPECT_TRUE(a.Equals(&b));
  EXPECT_FALSE(a.Equals(nullptr));
  // Every other field counts.
  const std::function<void(KivoTextParameters&)> changes[] = {
      [](KivoTextParameters& p) { p.characterSize = 2; },
      [](KivoTextParameters& p) { p.lineSpacing = 2; },
      [](KivoTextParameters& p) { p.alignment = TextAlignment::Right; },
      [](KivoTextParameters& p) { p.tabSize = 2; },
      [](KivoTextParameters& p) { p.fontSize = 3; },
      [](KivoTextParameters& p) { p.richText = false; },
      [](KivoTextParameters& p) { p.font = Font("Fonts/Bold"); },
      [](KivoTextParameters& p) { p.color = Color::White(); }};
  for (const auto& change : changes) {
    // Starts from b, so the ignored font style differs as well and the one changed field has to
    // make the difference.
    KivoTextParameters c = b;
    change(c);
    // The loop variable is a reference into the array, so the subtraction gives the index of the
    // change that failed.
    EXPECT_FALSE(a.Equals(&c)) << &change - changes;
  }
}

TEST_F(TextViews, KeysAreLookedUpOnceWhenTheirTextsStart) {
  const std::string story(120, 'a');
  const std::string words = story + " " + story + " " + story + " " + story;
  LocaleTable table;
  table["en"] = {{"GREETING", "hello there"}, {"STORY", words}};
  table["de"] = {{"GREETING", "hallo"}};
  LocaleService::Install(std::move(table));
  AddObjects(R"(
    - {name: Label, TextMesh: {}, LocalizeUIText: {localizationKey: GREETING, caseModifier: ToUpper}}
    - {name: Missing, TextMesh: {}, LocalizeUIText: {localizationKey: NO_SUCH_KEY}}
    - {name: Wrapped, TextMesh: {FontSize: 8}, LocalizeTextMesh: {localizationKey: STORY, textMesh: ., wrapWidth: 50}}
    - {name: Plain, TextMesh: {FontSize: 8}, LocalizeTextMesh: {localizationKey: STORY, textMesh: .}}
    - name: Shown
      CollisionArea: {BoxTestRect: [0, 0, 100, 2]}
      TextMesh: {}
      LocalizedTextView: {text: GREETING, _textComponent: {_textParameters: {fontSize: 10}}}
    - name: Filled
      CollisionArea: {BoxTestRect: [0, 0, 100, 2]}
      TextMesh: {}
      KivoTextView: {_textComponent: {_textParameters: {fontSize: 10}}}
      LocalizeTextView: {localizationKey: GREETING, textView: .}
  )");
  Step(2);
  EXPECT_EQ(ComponentAt<TextMesh>("Label")->Text, "HELLO THERE");
  // A key that no table holds is shown as it stands.
  EXPECT_EQ(ComponentAt<TextMesh>("Missing")->Text, "NO_SUCH_KEY");
  EXPECT_EQ(ComponentAt<TextMesh>("Shown")->Text, "hello there");
  EXPECT_EQ(ComponentAt<TextMesh>("Filled")->Text, "hello there");
  EXPECT_EQ(ComponentAt<TextMesh>("Plain")->Text, words);
  // The wrap width only switches breaking on: the lines are always as long as 700 units allow.
  const Font& font = ComponentAt<TextMesh>("Wrapped")->Style.font;
  const std::string wrapped = ComponentAt<TextMesh>("Wrapped")->Text;
  EXPECT_EQ(wrapped, LocaleService::LineBrokenTextWithFontSizeAndWidth(words, font, 8, 700, false));
  // Without a break in the text the comparison above would also hold for a text left unwrapped,
  // and without the next check it could not tell 700 from 50.
  EXPECT_NE(wrapped.find('\n'), std::string::npos);
  EXPECT_NE(wrapped, LocaleService::LineBrokenTextWithFontSizeAndWidth(words, font, 8, 50, false));

  // A language chosen later leaves what is shown.
  Locale::SetOverrideLanguage("de");
  // The German table has "hallo" for the same key, so a second lookup in these frames would show.
  Step(2);
  EXPECT_EQ(ComponentAt<TextMesh>("Label")->Text, "HELLO THERE");
  EXPECT_EQ(ComponentAt<TextMesh>("Shown")->Text, "hello there");
}

}  // namespace
}  // namespace kivo
