#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/math/vector.h"
#include "engine/text/font.h"
#include "uikit/localisation/locale_file_io.h"

namespace kivo {

/// Gives every text in the player's language, right to left where that language is, and fits texts into space.
class LocaleService {
 public:
  static constexpr const char* DEFAULT_LANGUAGE = "en";
  static inline const List<std::string> _rtlLanguages{"ar"};

  /// Made on first use, which reads the table of texts.
  static LocaleService& Instance();
  /// For tests: a service over this table, with the device's languages chosen from it.
  explicit LocaleService(LocaleTable localizations);
  /// Makes the single instance over this table, in place of the shipped one; for tests.
  static LocaleService& Install(LocaleTable localizations);

  std::string GetLocalizedString(std::string_view key, std::string_view defaultValue) const;
  /// The text is a format in which {0}, {1} and so on stand for the values.
  std::string GetLocalizedStringWithFormat(std::string_view key, std::string_view defaultValue,
                                           const List<std::string>& vars) const;
  std::string GetLanguage() const { return GetCurrentLanguage(); }
  std::string GetCurrentLanguage() const { return _overrideLanguage.value_or(_preferredLanguage); }
  std::optional<std::string> GetLocale() const;

  /// A language that the table does not have leaves no override.
  void SetOverrideLanguage(std::string_view language) { _overrideLanguage = ExistingLanguageFromLanguage(language); }
  const std::optional<std::string>& GetOverrideLanguage() const { return _overrideLanguage; }
  void SetOverrideLocale(std::optional<std::string> locale) { _overrideLocale = std::move(locale); }
  const std::optional<std::string>& GetOverrideLocale() const { return _overrideLocale; }

  /// The current language when none is given.
  bool IsLanguageRTL(std::optional<std::string_view> language = std::nullopt) const;
  bool IsCurrentLanguageRTL() const { return IsLanguageRTL(); }

  /// Chooses the first of the device's languages that the table has, else English.
  void UpdatePreferredLanguage();
  std::optional<std::string> ExistingLanguageFromLanguage(std::string_view language) const;
  static std::string KivoLanguageFromPlatformLanguage(std::string_view language) {
    return KivoLanguageFromAndroidLanguage(language);
  }
  static std::string KivoLanguageFromAndroidLanguage(std::string_view language);
  static std::string KivoLanguageFromiOSLanguage(std::string_view language);
  static std::optional<std::string> FindFallbackLanguageForLanguage(std::string_view language);
  static std::string GetLanguagePartFromDialect(std::string_view language);

  const OrderedMap<std::string, std::string>* LocalizationForLanguage(std::string_view language) const;
  const OrderedMap<std::string, std::string>* LocalizationForCurrentLanguage() const {
    return LocalizationForLanguage(GetCurrentLanguage());
  }
  std::string FallbackToDefaultLocalizationString(std::string_view key, std::string_view defaultValue) const;

  // Texts laid out in lines (locale_service_layout.cpp)

  std::string GetLocalizedStringConstrainedToWidth(std::string_view key, std::string_view defaultValue,
                                                   const Font& font, int fontSize, float width) const;
  /// Right to left when the language is; the current language when none is given.
  std::string GetStringConstrainedToWidth(std::string_view str, const Font& font, float fontSize, float width,
                                          std::optional<std::string_view> language = std::nullopt) const;
  std::string GetLocalizedStringConstrainedToAutoresizedRect(std::string_view key, std::string_view defaultValue,
                                                             const Font& font, Vector2 fontSizeLimits,
                                                             Vector2 rect) const;
  int BestFitFontSizeForLocalizedText(std::string_view key, std::string_view defaultValue, const Font& font,
                                      Vector2 fontSizeLimits, Vector2 rect) const;
  int BestFitFontSizeForText(std::string_view text, const Font& font, Vector2 fontSizeLimits, Vector2 rect,
                             std::optional<std::string_view> language = std::nullopt) const;

  // Line breaking and font fitting, which use nothing of the service

  static std::string LineBrokenTextWithFontSizeAndWidth(std::string_view text, const Font& font, float fontSize,
                                                        float maxWidth, bool isRTL);
  static std::string LineBrokenParagraphWithFontSizeAndWidth(std::u32string_view paragraph, const Font& font,
                                                             float fontSize, float maxWidth, bool isRTL);
  static std::string LineBrokenTextConstrainedToAutoresizedRect(std::string_view text, const Font& font, Vector2 rect,
                                                                Vector2 fontSizeLimits, bool isRTL,
                                                                int& resultingFontSize);
  static int HeightOfTextWithFontSize(std::string_view text, const Font& font, int fontSize);
  static Vector2 CalculateTextDimensions(std::string_view text, const Font& font, float fontSize);

  /// The device's languages, most preferred first, as tags such as "de-AT".
  static List<std::string> DevicePreferredLanguages();
  static std::optional<std::string> DeviceLocale();

 private:
  LocaleTable _localizations;
  std::optional<std::string> _overrideLanguage;
  std::optional<std::string> _overrideLocale;
  std::string _preferredLanguage = DEFAULT_LANGUAGE;
};

/// What most code calls to get a text: the same as the service's single instance.
class Locale {
 public:
  /// Without a default, a missing text shows its key.
  static std::string GetLocalizedString(std::string_view key, std::optional<std::string_view> defaultValue = {}) {
    return LocaleService::Instance().GetLocalizedString(key, defaultValue.value_or(key));
  }
  static std::string GetLocalizedStringWithFormat(std::string_view key, std::string_view defaultValue,
                                                  const List<std::string>& vars) {
    return LocaleService::Instance().GetLocalizedStringWithFormat(key, defaultValue, vars);
  }
  static std::optional<std::string> GetLocale() { return LocaleService::Instance().GetLocale(); }
  static std::string GetLanguage() { return LocaleService::Instance().GetLanguage(); }
  static std::string GetLocalizedStringConstrainedToWidth(std::string_view key, std::string_view defaultValue,
                                                          const Font& font, int fontSize, float width) {
    return LocaleService::Instance().GetLocalizedStringConstrainedToWidth(key, defaultValue, font, fontSize, width);
  }
  static std::string GetLocalizedStringConstrainedToAutoresizedRect(std::string_view key, std::string_view defaultValue,
                                                                    const Font& font, Vector2 fontSizeLimits,
                                                                    Vector2 rect) {
    return LocaleService::Instance().GetLocalizedStringConstrainedToAutoresizedRect(key, defaultValue, font,
                                                                                    fontSizeLimits, rect);
  }
  static std::string GetStringConstrainedToWidth(std::string_view str, const Font& font, float fontSize, float width,
                                                 std::optional<std::string_view> language = std::nullopt) {
    return LocaleService::Instance().GetStringConstrainedToWidth(str, font, fontSize, width, language);
  }
  static int BestFitFontSizeForLocalizedText(std::string_view key, std::string_view defaultValue, const Font& font,
                                             Vector2 fontSizeLimits, Vector2 rect) {
    return LocaleService::Instance().BestFitFontSizeForLocalizedText(key, defaultValue, font, fontSizeLimits, rect);
  }
  static int BestFitFontSizeForText(std::string_view text, const Font& font, Vector2 fontSizeLimits, Vector2 rect,
                                    std::optional<std::string_view> language = std::nullopt) {
    return LocaleService::Instance().BestFitFontSizeForText(text, font, fontSizeLimits, rect, language);
  }
  static Vector2 CalculateTextDimensions(std::string_view text, const Font& font, float fontSize) {
    return LocaleService::CalculateTextDimensions(text, font, fontSize);
  }
  static void SetOverrideLanguage(std::string_view language) {
    LocaleService::Instance().SetOverrideLanguage(language);
  }
  static std::optional<std::string> GetOverrideLanguage() { return LocaleService::Instance().GetOverrideLanguage(); }
  static void SetOverrideLocale(std::optional<std::string> locale) {
    LocaleService::Instance().SetOverrideLocale(std::move(locale));
  }
  static std::optional<std::string> GetOverrideLocale() { return LocaleService::Instance().GetOverrideLocale(); }
  static bool IsCurrentLanguageRTL() { return LocaleService::Instance().IsCurrentLanguageRTL(); }
};

}  // namespace kivo
