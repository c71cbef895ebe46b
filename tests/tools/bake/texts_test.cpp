/*
 * Writes small .po files into a folder, runs the bake's "texts" step on them and reads back what
 * it wrote, or the first error it gave. The fixture's Po and Errors serve every test; running the
 * step and holding its options come from BakeFixture. Results are read with LocaleFileIO or as
 * JSON, so the tests hold to the content and not to the exact bytes.
 */
#include <nlohmann/json.hpp>

#include "bake_fixture.h"
#include "engine/text/font.h"
#include "uikit/localisation/locale_file_io.h"

namespace kivo::bake {
namespace {

using testing::HasSubstr;

class TextsTest : public BakeFixture {
 protected:
  void SetUp() override { Font::SetFolder("/usr/share/fonts"); }

  // Puts the header entry, with its empty msgid, before the given entries. These go in as they
  // are, so the caller does the escaping of .po text.
  void Po(const std::string& language, std::string_view entries) {
    Put("texts/" + language + ".po",
        fmt::format("msgid \"\"\nmsgstr \"\"\n\"Language: {}\\n\"\n\n{}", language, entries));
  }

  // Empty when no bake has been made or it has no errors, so it can be printed after any run.
  std::string Errors() const { return bake_ && !bake_->Errors().empty() ? bake_->Errors().front() : ""; }
};

TEST_F(TextsTest, CompilesEveryLanguageIntoTheTable) {
  // The comment is dropped, the escaped quotes become plain ones, and the pieces of LONG are
  // joined into one text.
  Po("en",
     "#. A comment.\nmsgid \"HELLO\"\nmsgstr \"Hello \\\"you\\\"\"\n\nmsgid \"LONG\"\nmsgstr \"\"\n\"one "
     "\"\n\"two\\n\"\n");
  Po("ar", "msgid \"HELLO\"\nmsgstr \"مرحبا\"\n\nmsgid \"LONG\"\nmsgstr \"اثنان\"\n");
  ASSERT_TRUE(Run("texts")) << Errors();
  const auto bytes = ReadBytes(options_.out / "resources/rire-zizuriziduru.bytes");
  const LocaleTable table = LocaleFileIO::Parse(bytes);
  EXPECT_EQ(table.At("en").At("HELLO"), "Hello \"you\"");
  EXPECT_EQ(table.At("en").At("LONG"), "one two\n");
  EXPECT_EQ(table.At("ar").At("HELLO"), "مرحبا");
}

TEST_F(TextsTest, TheSwipeGatesTableTakesItsTextsInEveryLanguageFromTheSameFiles) {
  Po("en", "msgid \"parental-lock-title\"\nmsgstr \"Parental lock\"\n\nmsgid \"OTHER\"\nmsgstr \"Other\"\n");
  Po("ja", "msgid \"parental-lock-title\"\nmsgstr \"保護者用ロック\"\n\nmsgid \"OTHER\"\nmsgstr \"他\"\n");
  ASSERT_TRUE(Run("texts")) << Errors();
  const auto gate = nlohmann::json::parse(ReadBytes(options_.out / "resources/localization.json"));
  EXPECT_EQ(gate["ja"]["parental-lock-title"], "保護者用ロック");
  // The English text is also what stands under "default".
  EXPECT_EQ(gate["default"]["parental-lock-title"], "Parental lock");
  // This key is in neither .po file: the step adds the font itself.
  EXPECT_EQ(gate["ja"]["parental-lock-font"], "Fonts/Bold");
  EXPECT_FALSE(gate["ja"].contains("OTHER"));
}

TEST_F(TextsTest, RefusesAMissingKeyAnEmptyTextAndALetterNoFontHas) {
  const struct {
    const char *why, *german, *error;
  } cases[] = {
      {"missing", "msgid \"A\"\nmsgstr \"Eins\"\n", "de has no text for B"},
      {"empty", "msgid \"A\"\nmsgstr \"Eins\"\n\nmsgid \"B\"\nmsgstr \"\"\n", "B has no text"},
      {"unknown", "msgid \"A\"\nmsgstr \"1\"\n\nmsgid \"B\"\nmsgstr \"2\"\n\nmsgid \"C\"\nmsgstr \"3\"\n",
       "C is not a key of en.po"},
      {"no glyph", "msgid \"A\"\nmsgstr \"\xf0\x9f\x9b\xb8\"\n\nmsgid \"B\"\nmsgstr \"2\"\n", "U+1F6F8"},
  };
  // Both files are written anew for each case, and German alone is at fault, so the first error
  // has to be the one looked for.
  for (const auto& row : cases) {
    Po("en", "msgid \"A\"\nmsgstr \"One\"\n\nmsgid \"B\"\nmsgstr \"Two\"\n");
    Po("de", row.german);
    EXPECT_FALSE(Run("texts")) << row.why;
    EXPECT_THAT(Errors(), HasSubstr(row.error)) << row.why;
  }
}

}  // namespace
}  // namespace kivo::bake
