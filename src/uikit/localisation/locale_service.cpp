/*
 * Chooses a language from the device's environment and looks texts up in it. Device tags are
 * mapped to the table's naming and shortened part by part until the table has one; an override,
 * when set, goes before that choice. A lookup tries the current language, then the default
 * language, then the caller's default. Formatting works on the text that this lookup returns.
 */
#include "uikit/localisation/locale_service.h"

#include <cstdlib>

#include "engine/base/strings.h"
#include "engine/text/bidi.h"

namespace kivo {
namespace {

// Held as an optional so that Install can put a new service in place, and not destroyed at exit,
// so code that runs during shutdown can still use it.
std::optional<LocaleService>& Single() {
  [[clang::no_destroy]] static std::optional<LocaleService> instance;
  return instance;
}

/// "de_AT.UTF-8" or "de_AT@euro" as the tag "de-AT"; none for the "C" and "POSIX" locales.
std::optional<std::string> TagOfPosixLocale(std::string_view name) {
  name = name.substr(0, name.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return std::nullopt;
  std::string tag(name);
  std::ranges::replace(tag, '_', '-');
  return tag;
}

// An unset variable reads as empty, which TagOfPosixLocale turns into no tag.
std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

// The resource is read only if nothing has been installed before the first call.
LocaleService& LocaleService::Instance() {
  if (!Single())
    Single().emplace(LocaleFileIO::ReadBinaryLocalizationFromResources(LocaleFileIO::LOCALIZATION_BINARY_NAME));
  return *Single();
}

// Replaces any earlier service in the same storage, so its overrides are lost along with its
// table.
LocaleService& LocaleService::Install(LocaleTable localizations) { return Single().emplace(std::move(localizations)); }

LocaleService::LocaleService(LocaleTable localizations) : _localizations(std::move(localizations)) {
  UpdatePreferredLanguage();
}

// LANGUAGE "de_AT:fr" with LANG "en_US.UTF-8" gives de-AT, fr, en-US. A tag may occur twice.
List<std::string> LocaleService::DevicePreferredLanguages() {
  List<std::string> tags;
  // The desktop's order of preference; --lang puts its choice first.
  for (const std::string& each : Split(Environment("LANGUAGE"), ':')) {
    if (std::optional<std::string> tag = TagOfPosixLocale(each)) tags.Add(*tag);
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    // Only the first of these that names a real locale counts; "C" or an empty value passes on to
    // the next.
    if (std::optional<std::string> tag = TagOfPosixLocale(Environment(name))) {
      tags.Add(*tag);
      break;
    }
  }
  return tags;
}

// Uses underscores, as in "de_AT", and does not look at LANGUAGE, which lists languages to prefer.
std::optional<std::string> LocaleService::DeviceLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (std::optional<std::string> tag = TagOfPosixLocale(Environment(name))) {
      std::ranges::replace(*tag, '-', '_');
      return tag;
    }
  }
  return std::nullopt;
}

void LocaleService::UpdatePreferredLanguage() {
  std::optional<std::string> chosen;
  const List<std::string> tags = DevicePreferredLanguages();
  // Each tag is shortened all the way before the next is tried: for de-AT then fr, a table with
  // "de" and "fr" gives "de". When tags exist but none fits, the default language is taken without
  // checking that the table has it.
  for (const std::string& tag : tags) {
    if ((chosen = ExistingLanguageFromLanguage(tag))) break;
  }
  // An empty list keeps the earlier choice.
  if (chosen)
    _preferredLanguage = *chosen;
  else if (!tags.empty())
    _preferredLanguage = DEFAULT_LANGUAGE;
}

std::string LocaleService::KivoLanguageFromAndroidLanguage(std::string_view language) {
  // A changed tag is one of the Chinese ones and is finished. Otherwise the older Indonesian code
  // is renewed, so "in-ID" becomes "id-ID".
  if (std::string mapped = KivoLanguageFromiOSLanguage(language); mapped != language) return mapped;
  List<std::string> parts = Split(language, '-');
  if (!parts.empty() && parts[0] == "in") parts[0] = "id";
  return Join(parts, "-");
}

std::string LocaleService::KivoLanguageFromiOSLanguage(std::string_view language) {
  // The script is put in so that shortening keeps it: "zh-HK" becomes "zh-Hant-HK", then falls
  // back to "zh-Hant" before "zh".
  static const OrderedMap<std::string, std::string> kChinese{{"zh-HK", "zh-Hant-HK"},
                                                             {"zh-TW", "zh-Hant-TW"},
                                                             {"zh-MO", "zh-Hant-MO"},
                                                             {"zh-SG", "zh-Hans-SG"},
                                                             {"zh-CN", "zh-Hans-CN"}};
  const std::string tag(language);
  const std::string* mapped = kChinese.Find(tag);
  return mapped ? *mapped : tag;
}

std::optional<std::string> LocaleService::ExistingLanguageFromLanguage(std::string_view language) const {
  std::optional<std::string> candidate = KivoLanguageFromPlatformLanguage(language);
  // Ends because each round drops the last part, until no dash is left.
  while (candidate) {
    if (_localizations.Contains(*candidate)) return candidate;
    candidate = FindFallbackLanguageForLanguage(*candidate);
  }
  return std::nullopt;
}

std::optional<std::string> LocaleService::FindFallbackLanguageForLanguage(std::string_view language) {
  const size_t dash = language.rfind('-');
  if (dash == std::string_view::npos) return std::nullopt;
  return std::string(language.substr(0, dash));
}

std::string LocaleService::GetLanguagePartFromDialect(std::string_view language) {
  return std::string(language.substr(0, language.find('-')));
}

const OrderedMap<std::string, std::string>* LocaleService::LocalizationForLanguage(std::string_view language) const {
  return _localizations.Find(std::string(language));
}

bool LocaleService::IsLanguageRTL(std::optional<std::string_view> language) const {
  // Only the part before the first dash is compared, so "ar-EG" counts as "ar".
  const std::string part = GetLanguagePartFromDialect(language ? *language : GetCurrentLanguage());
  return _rtlLanguages.Contains(part);
}

std::optional<std::string> LocaleService::GetLocale() const {
  // An override is returned as it was given, with no check against the table.
  if (_overrideLocale) return _overrideLocale;
  return DeviceLocale();
}

std::string LocaleService::GetLocalizedString(std::string_view key, std::string_view defaultValue) const {
  if (const auto* texts = LocalizationForCurrentLanguage()) {
    // An empty text counts as missing. Only text found here is put in visual order; the fallbacks
    // come back as they are stored.
    if (const std::string* text = texts->Find(std::string(key)); text && !text->empty())
      return IsCurrentLanguageRTL() ? ToVisualOrder(*text) : *text;
  }
  return FallbackToDefaultLocalizationString(key, defaultValue);
}

std::string LocaleService::FallbackToDefaultLocalizationString(std::string_view key,
                                                               std::string_view defaultValue) const {
  // The default language has just been searched by GetLocalizedString, so a second search would
  // find nothing new.
  if (GetCurrentLanguage() == DEFAULT_LANGUAGE) return std::string(defaultValue);
  if (const auto* english = LocalizationForLanguage(DEFAULT_LANGUAGE)) {
    if (const std::string* text = english->Find(std::string(key)); text && !text->empty()) return *text;
  }
  return std::string(defaultValue);
}

std::string LocaleService::GetLocalizedStringWithFormat(std::string_view key, std::string_view defaultValue,
                                                        const List<std::string>& vars) const {
  const std::string format = GetLocalizedString(key, defaultValue);
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    // Doubled braces are tested first and give one literal brace, so "{{0}}" comes out as "{0}"
    // rather than as a value.
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c == '{') {
      const size_t close = format.find('}', i);
      const std::optional<double> index = close == std::string::npos
                                              ? std::nullopt
                                              : ParseNumber(std::string_view(format).substr(i + 1, close - i - 1));
      // The range is checked before the cast, since casting a double that does not fit an int is
      // undefined. The last test refuses fractions such as "{0.5}".
      if (index && *index >= 0 && *index < vars.Count() && *index == static_cast<int>(*index)) {
        out += vars[static_cast<int>(*index)];
        // The loop's own increment then steps past the closing brace.
        i = close;
        continue;
      }
    }
    // Whatever is not a valid placeholder is copied as it stands: with two values, "{5}" stays
    // "{5}".
    out += c;
  }
  return out;
}

}  // namespace kivo
