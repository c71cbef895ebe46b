/*
 * Checks the binary file of localised texts and the service that looks texts up in it. The
 * LocaleFile tests serialise small tables, in places patch the bytes by hand, and read them back,
 * damaged ones included. The LocaleService tests set the device's languages through the
 * environment first, since a service picks its language from them, and then compare lookups,
 * fallbacks and language tags. Locale's static functions are checked against the service that was
 * installed last.
 */
#include <cstdlib>

#include "engine/storage/paths.h"
#include "engine/text/bidi.h"
#include "support/expected_log.h"
#include "uikit/localisation/locale_file_io.h"
#include "uikit/localisation/locale_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kivo {
namespace {

LocaleTable Table(std::initializer_list<std::pair<std::string, OrderedMap<std::string, std::string>>> languages) {
  LocaleTable table;
  for (const auto& [code, texts] : languages) table[code] = texts;
  return table;
}

void SetDeviceLanguages(const char* languages) {
  // LANGUAGE holds a list separated by colons, in order of preference. The other variables are
  // removed so that the settings of the machine running the tests have no say. The change lasts
  // for the whole process, so a test that depends on the language sets its own.
  setenv("LANGUAGE", languages, 1);
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  unsetenv("LANG");
}

TEST(LocaleFile, WritesTheTableAsItsReaderExpects) {
  // An empty table is still a count of 0 in four bytes, not an empty file.
  EXPECT_EQ(LocaleFileIO::Serialize({}), std::string(4, '\0'));
  // Counts are four bytes, lowest first; each text follows its length.
  using namespace std::string_literals;
  // One language, "en" with its length 2, one text, then "A" with length 1 and "bc" with length 2.
  // The s suffix keeps the zero bytes, at which a plain literal would end.
  EXPECT_EQ(LocaleFileIO::Serialize(Table({{"en", {{"A", "bc"}}}})), "\1\0\0\0\2en\1\0\0\0\1A\2bc"s);

  const LocaleTable table =
      Table({{"en", {{"HELLO", "Hello"}, {"EMPTY", ""}}}, {"de", {{"HELLO", std::string(200, 'a')}}}});
  // Lengths are written seven bits at a time, lowest first, with the top bit set while more
  // follow: 200 is 72 + 1 * 128, so the bytes are 72 + 128 = c8 and then 01.
  const std::string bytes = LocaleFileIO::Serialize(table);
  // A text of 200 bytes has a two-byte length.
  EXPECT_NE(bytes.find("\xc8\x01" + std::string(200, 'a')), std::string::npos);
  const LocaleTable back = LocaleFileIO::Parse(bytes);
  EXPECT_EQ(back.At("en").At("HELLO"), "Hello");
  EXPECT_EQ(back.At("en").At("EMPTY"), "");
  EXPECT_EQ(back.At("de").At("HELLO").size(), 200u);
}

TEST(LocaleFile, ALaterBlockOfALanguageReplacesTheEarlier) {
  std::string bytes = LocaleFileIO::Serialize(Table({{"en", {{"A", "first"}, {"B", "only first"}}}}));
  const std::string second = LocaleFileIO::Serialize(Table({{"en", {{"A", "second"}}}}));
  // Makes one table with two blocks for "en": the lowest byte of the count goes from 1 to 2, and
  // the second table is appended without its own four bytes of count.
  bytes[0] = 2;
  bytes += second.substr(4);
  const LocaleTable table = LocaleFileIO::Parse(bytes);
  EXPECT_EQ(table.At("en").At("A"), "second");
  // The blocks are not merged, so a key found just in the earlier one is gone.
  EXPECT_FALSE(table.At("en").Contains("B"));
}

TEST(LocaleFile, TheLaterOfAKeyTwiceInALanguageWinsInTheEarliersPlace) {
  std::string bytes = LocaleFileIO::Serialize(Table({{"en", {{"A", "first"}, {"Z", "z"}, {"B", "second"}}}}));
  // Finds the key B by its length byte and turns the letter into A. The literal is split because B
  // would otherwise be read as a further hex digit of \x01.
  bytes[bytes.find("\x01"
                   "B") +
        1] = 'A';
  const LocaleTable table = LocaleFileIO::Parse(bytes);
  EXPECT_EQ(table.At("en").Keys(), (List<std::string>{"A", "Z"}));
  EXPECT_EQ(table.At("en").At("A"), "second");
}

TEST(LocaleFile, AShorterTableWrittenOverALongerFileReadsBackAlone) {
  const Path file = Paths::Data() / "texts.bytes";
  ASSERT_TRUE(LocaleFileIO::WriteBinaryLocalization(Table({{"en", {{"A", std::string(300, 'x')}}}}), file));
  const LocaleTable shorter = Table({{"fr", {{"A", "b"}}}});
  ASSERT_TRUE(LocaleFileIO::WriteBinaryLocalization(shorter, file));
  // Writing does not shorten the file, so old bytes remain behind the new table. The reader goes
  // by the counts and never reaches them.
  EXPECT_GT(Files::Size(file).value(), LocaleFileIO::Serialize(shorter).size());
  const LocaleTable back = LocaleFileIO::ReadBinaryLocalization(file);
  EXPECT_EQ(back.Count(), 1);
  EXPECT_EQ(back.At("fr").At("A"), "b");
}

TEST(LocaleFile, ADamagedTableIsLoggedAndLeftEmpty) {
  // 4 bytes of count, "\2en", 4 of count, "\3KEY", then "\5Value" from byte 15.
  const std::string whole = LocaleFileIO::Serialize(Table({{"en", {{"KEY", "Value"}}}}));
  const struct {
    const char* why;
    std::string bytes;
    /// The message says where the damage is.
    const char* where;
  } cases[] = {
      {"cut inside a text", whole.substr(0, whole.size() - 2), "at byte 16 of 19"},
      {"cut inside a count", whole.substr(0, 2), "at byte 0 of 2"},
      {"a count beyond the bytes", std::string("\xff\xff\xff\x7f", 4), "at byte 0"},
      {"a negative count", std::string("\xff\xff\xff\xff", 4), "at byte 0"},
      {"a length that never ends", std::string("\x01\x00\x00\x00\xff\xff\xff\xff\xff\xff", 10), "at byte 4"},
      {"a count of texts beyond the bytes", whole.substr(0, 7) + std::string("\x09\x00\x00\x00", 4), "at byte 7"},
  };
  test::ExpectLog("table of texts");
  for (const auto& row : cases) {
    const Path file = Paths::Data() / "damaged.bytes";
    ASSERT_TRUE(Files::Write(file, row.bytes));
    // The same bytes go both ways: reading the file logs the damage and gives an empty table,
    // while Parse throws.
    EXPECT_TRUE(LocaleFileIO::ReadBinaryLocalization(file).empty()) << row.why;
    EXPECT_THROW(LocaleFileIO::Parse(row.bytes), std::exception) << row.why;
    // A second call, to look at the message. If nothing were thrown here, this block would pass
    // unnoticed, which is why EXPECT_THROW stands before it.
    try {
      LocaleFileIO::Parse(row.bytes);
    } catch (const std::exception& error) {
      EXPECT_THAT(error.what(), testing::HasSubstr(row.where)) << row.why;
    }
  }
}

TEST(LocaleFile, AMissingFileIsMadeEmpty) {
  const Path file = Paths::Data() / "nowhere.bytes";
  test::ExpectLog("table of texts");
  // A missing file is logged like a damaged one, and the empty table is returned as well as
  // written.
  EXPECT_TRUE(LocaleFileIO::ReadBinaryLocalization(file).empty());
  EXPECT_TRUE(Files::Exists(file));
}

TEST(LocaleService, ChoosesTheFirstDeviceLanguageThatTheTableHas) {
  // The device's order decides, not the table's: "fr_CA:en_GB" gives fr although en stands first
  // in the table. Regions are dropped where needed, Chinese regions choose the script, the old
  // code in becomes id, and en is left when nothing matches.
  const struct {
    const char* device;
    std::initializer_list<const char*> table;
    const char* chosen;
  } cases[] = {
      {"fr_CA:en_GB", {"en", "fr"}, "fr"},
      {"zh_HK", {"en", "zh-Hant", "zh-Hans"}, "zh-Hant"},
      {"zh_CN", {"en", "zh-Hant", "zh-Hans"}, "zh-Hans"},
      {"in_ID", {"en", "id"}, "id"},
      {"pt_BR", {"en", "pt"}, "pt"},
      {"sv:de_AT", {"en", "de"}, "de"},
      {"xx_YY", {"en", "de"}, "en"},
  };
  for (const auto& row : cases) {
    SetDeviceLanguages(row.device);
    LocaleTable table;
    // Each language needs a text of its own here, and its code serves as that.
    for (const char* code : row.table) table[code] = {{"K", code}};
    EXPECT_EQ(LocaleService(std::move(table)).GetLanguage(), row.chosen) << row.device;
  }
}

TEST(LocaleService, LooksTextsUpWithEnglishAndTheDefaultBehind) {
  SetDeviceLanguages("ar");
  // Installed rather than just constructed, because the Locale functions further down work on the
  // installed service.
  LocaleService& service = LocaleService::Install(Table({
      {"en", {{"HELLO", "Hello"}, {"ONLY_EN", "English"}, {"NUMBER", "Number {0} of {1}"}}},
      {"ar", {{"HELLO", "مرحبا بك"}, {"ONLY_EN", ""}, {"NUMBER", "رقم {0} من {1}"}}},
  }));
  ASSERT_EQ(service.GetLanguage(), "ar");
  EXPECT_TRUE(service.IsCurrentLanguageRTL());
  // Right-to-left texts come back already in the order in which they are drawn.
  EXPECT_EQ(service.GetLocalizedString("HELLO", "x"), ToVisualOrder("مرحبا بك"));
  // An empty text counts as missing, and English is not turned round.
  EXPECT_EQ(service.GetLocalizedString("ONLY_EN", "x"), "English");
  EXPECT_EQ(service.GetLocalizedString("NOWHERE", "fallback"), "fallback");
  // With no default given, the key itself is returned.
  EXPECT_EQ(Locale::GetLocalizedString("NOWHERE"), "NOWHERE");
  // The placeholders survive the reordering.
  const std::string formatted = Locale::GetLocalizedStringWithFormat("NUMBER", "", {"3", "7"});
  EXPECT_NE(formatted.find('3'), std::string::npos);
  EXPECT_NE(formatted.find('7'), std::string::npos);
  EXPECT_EQ(formatted.find('{'), std::string::npos);

  Locale::SetOverrideLanguage("en-US");
  // The region is cut off until the table has the language: en-US becomes en.
  EXPECT_EQ(Locale::GetOverrideLanguage(), "en");
  EXPECT_FALSE(Locale::IsCurrentLanguageRTL());
  EXPECT_EQ(Locale::GetLocalizedStringWithFormat("NUMBER", "", {"3", "7"}), "Number 3 of 7");
  Locale::SetOverrideLanguage("klingon");
  // A language that the table lacks clears the override set before, and the device's ar applies
  // again.
  EXPECT_EQ(Locale::GetOverrideLanguage(), std::nullopt);
  EXPECT_EQ(Locale::GetLanguage(), "ar");
}

TEST(LocaleService, InEnglishAMissingTextIsTheDefaultAtOnce) {
  SetDeviceLanguages("en");
  LocaleService service(Table({{"en", {{"EMPTY", ""}}}, {"de", {{"EMPTY", "Leer"}}}}));
  // The German text is not borrowed: behind English there is just the default.
  EXPECT_EQ(service.GetLocalizedString("EMPTY", "default"), "default");
  EXPECT_EQ(service.FallbackToDefaultLocalizationString("EMPTY", "default"), "default");
}

TEST(LocaleService, TagsAreMappedAndCutAsThePlatformDoes) {
  EXPECT_EQ(LocaleService::KivoLanguageFromAndroidLanguage("zh-TW"), "zh-Hant-TW");
  // The old code in is replaced for Android tags alone, as the next check shows for iOS.
  EXPECT_EQ(LocaleService::KivoLanguageFromAndroidLanguage("in-ID"), "id-ID");
  EXPECT_EQ(LocaleService::KivoLanguageFromiOSLanguage("in-ID"), "in-ID");
  // A fallback drops the last part of the tag. With a single part, as in zh, there is nothing left
  // to drop.
  EXPECT_EQ(LocaleService::FindFallbackLanguageForLanguage("zh-Hant-TW"), "zh-Hant");
  EXPECT_EQ(LocaleService::FindFallbackLanguageForLanguage("zh"), std::nullopt);
  EXPECT_EQ(LocaleService::GetLanguagePartFromDialect("ar-EG"), "ar");
}

TEST(LocaleService, TheShippedTableHasEveryLanguage) {
  SetDeviceLanguages("th");
  LocaleService& service = LocaleService::Instance();
  for (const char* code : {"en", "ar", "da", "de", "es", "fi", "fr", "id", "it",      "ja",
                           "ko", "nb", "nl", "pt", "ru", "sv", "th", "tr", "zh-Hans", "zh-Hant"}) {
    ASSERT_NE(service.LocalizationForLanguage(code), nullptr) << code;
    // Equal counts with English show a language that has lost or gained texts.
    EXPECT_EQ(service.LocalizationForLanguage(code)->Count(), service.LocalizationForLanguage("en")->Count()) << code;
  }
  EXPECT_EQ(service.GetLanguage(), "th");
  // The default "?" would come back if the key were missing.
  EXPECT_NE(service.GetLocalizedString("COMMON_OK", "?"), "?");
}

}  // namespace
}  // namespace kivo
