/*
 * Turns the translators' .po files into the game's table of texts and the smaller JSON table of
 * the swipe gate. ReadPo parses one file into entries by key, with Unquote decoding each quoted
 * piece. BakeTexts holds every language that could be read against English, reports keys and
 * letters that do not fit, and fills one LocaleTable. Both outputs are written from that table, so
 * they carry the same texts.
 */
#include <nlohmann/json.hpp>

#include <sstream>
#include "bake/bake.h"
#include "bake/files.h"

#include "engine/base/strings.h"
#include "engine/text/font.h"
#include "engine/text/utf8.h"
#include "uikit/localisation/locale_file_io.h"

namespace kivo::bake {
namespace {

constexpr const char* kSourceLanguage = "en";
/// The swipe gate reads its own table: its texts in every language, from the same files as every other text.
constexpr const char* kGateTable = "resources/localization.json";
constexpr const char* kGatePrefix = "parental-lock-";

/// One translated text and the line of its msgid.
struct Entry {
  std::string text;
  // Kept so that a fault found long after parsing can still point into the file.
  int line = 0;
};

// Takes the whole token with its quotes and returns what stands between them, with the four known
// escapes decoded.
std::string Unquote(const std::filesystem::path& file, int line, std::string_view quoted) {
  if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"')
    throw BakeError(file, line, "a text must stand in double quotes");
  std::string out;
  for (size_t i = 1; i + 1 < quoted.size(); ++i) {
    if (quoted[i] != '\\') {
      out += quoted[i];
      continue;
    }
    // Guards against a backslash that would swallow the closing quote: in the four characters "a\"
    // the step lands on the last one, so this throws.
    if (++i + 1 >= quoted.size()) throw BakeError(file, line, "the text ends in a lone backslash");
    switch (quoted[i]) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      default: throw BakeError(file, line, fmt::format("unknown escape \\{}", quoted[i]));
    }
  }
  return out;
}

/// The msgid and msgstr pairs of a gettext file, without its header.
OrderedMap<std::string, Entry> ReadPo(const std::filesystem::path& file) {
  OrderedMap<std::string, Entry> entries;
  std::string id, text;
  // Where a continuation line is appended: the id after msgid, the text after msgstr, or null
  // between entries, where such a line is an error.
  std::string* reading = nullptr;
  int id_line = 0, line_number = 0;
  bool has_id = false;
  const auto finish = [&] {
    // The gettext header has an empty msgid and is dropped here. The test waits until the entry
    // ends, because a long id may also start with "" and go on in the lines below. A msgid without
    // msgstr is kept with an empty text, which BakeTexts reports.
    if (has_id && !id.empty()) {
      if (entries.Contains(id)) throw BakeError(file, id_line, fmt::format("the key {} comes twice", id));
      entries.Add(id, {text, id_line});
    }
    id.clear(), text.clear(), has_id = false, reading = nullptr;
  };
  std::istringstream lines(ReadBytes(file));
  for (std::string raw; std::getline(lines, raw);) {
    ++line_number;
    const std::string_view line = Trim(raw);
    if (line.empty()) {
      finish();
    } else if (line.starts_with('#')) {
      // A comment does not end the entry, while an empty line does.
      continue;
    } else if (line.starts_with("msgid ")) {
      // Closes the entry before, so entries need no empty line between them.
      finish();
      has_id = true, id_line = line_number, reading = &id;
      id = Unquote(file, line_number, Trim(line.substr(6)));
    } else if (line.starts_with("msgstr ")) {
      if (!has_id) throw BakeError(file, line_number, "msgstr without a msgid");
      reading = &text;
      text = Unquote(file, line_number, Trim(line.substr(7)));
    } else if (line.starts_with('"') && reading) {
      *reading += Unquote(file, line_number, line);
    } else {
      throw BakeError(file, line_number, fmt::format("cannot read '{}'", line));
    }
  }
  // The last entry may have no empty line after it and would otherwise be lost.
  finish();
  return entries;
}

/// The swipe gate's table: for each language (and as "default", English) its texts and the font to set them in.
void WriteGateTable(Bake& bake, const LocaleTable& table) {
  nlohmann::ordered_json gate = nlohmann::ordered_json::object();
  const auto texts_of = [](const OrderedMap<std::string, std::string>& texts) {
    nlohmann::ordered_json language = {{"parental-lock-font", "Fonts/Bold"}, {"parental-lock-font-padding", "2"}};
    for (const auto& [key, text] : texts) {
      // The two font settings above share this prefix, so a text under one of their keys would
      // replace the setting.
      if (key.starts_with(kGatePrefix)) language[key] = text;
    }
    return language;
  };
  // English goes in twice, here and under its own code in the loop below.
  if (const auto* english = table.Find(kSourceLanguage)) gate["default"] = texts_of(*english);
  for (const auto& [code, texts] : table) gate[code] = texts_of(texts);
  bake.Write(kGateTable, gate.dump(2));
}

/// Compiles content/texts/LANGUAGE.po into the table of texts, and refuses a key that a language lacks or a letter
/// that no font can draw.
void BakeTexts(Bake& bake) {
  OrderedMap<std::string, std::pair<std::filesystem::path, OrderedMap<std::string, Entry>>> languages;
  for (const std::filesystem::path& file : bake.Files("texts", ".po")) {
    try {
      // A file that cannot be read is reported and left out, so the remaining languages are still
      // checked.
      languages.Add(file.stem().string(), {file, ReadPo(file)});
    } catch (const std::exception& error) {
      bake.Report(error);
    }
  }
  // Without a single readable file nothing is written.
  if (languages.empty()) return;
  const auto* source = languages.Find(kSourceLanguage);
  if (!source) throw BakeError(bake.Content() / "texts", "there is no en.po, which every other language follows");
  const Font fonts[] = {Font("Fonts/Regular"), Font("Fonts/Bold"), Font("Fonts/Display")};
  LocaleTable table;
  for (const auto& [code, found] : languages) {
    const auto& [file, entries] = found;
    auto& texts = table[code];
    for (const auto& [key, entry] : entries) {
      // An unknown key is reported and stays out of the table, whereas an empty text or an
      // undrawable letter is reported but the text still goes in.
      if (!source->second.Contains(key)) {
        bake.Report(BakeError(file, entry.line, fmt::format("{} is not a key of en.po", key)));
        continue;
      }
      if (entry.text.empty()) bake.Report(BakeError(file, entry.line, fmt::format("{} has no text", key)));
      for (const char32_t letter : DecodeUtf8(entry.text)) {
        if (letter == U'\n' || letter == U'\t') continue;
        // Each font must have the letter, as the entry does not say which one will set it. A
        // letter missing from two fonts gives two reports.
        for (const Font& font : fonts) {
          if (!font.HasGlyph(letter))
            bake.Report(BakeError(file, entry.line,
                                  fmt::format("{} holds U+{:04X}, which {} cannot draw", key,
                                              static_cast<uint32_t>(letter), font.Name())));
        }
      }
      texts[key] = entry.text;
    }
    // The check the other way round: keys of English that this language lacks. They have no line
    // here, so the report names only the file.
    for (const auto& [key, entry] : source->second) {
      if (!entries.Contains(key)) bake.Report(BakeError(file, fmt::format("{} has no text for {}", code, key)));
    }
  }
  bake.Write("resources/" + LocaleFileIO::LOCALIZATION_BINARY_NAME + ".bytes", LocaleFileIO::Serialize(table));
  WriteGateTable(bake, table);
}

}  // namespace

REGISTER_BAKE_STEP("texts", 210, BakeTexts);

}  // namespace kivo::bake
