#pragma once

#include <memory>
#include <string>

#include "engine/base/ordered_map.h"
#include "host/services/settings_list_entry.h"

namespace kivo {
class AndroidProductInfo;
}

namespace kivo::KivoGrowTool {

/// The list of switches that a grown-up sees on the host's settings screen.
class AndroidSettings {
 public:
  enum class SettingType { Unknown = 0, Toggle = 1, String = 2, ToggleAlert = 3 };

  struct Setting {
    explicit Setting(std::string name) : Name(std::move(name)) {}
    virtual ~Setting() = default;
    virtual SettingType Type() const { return SettingType::Unknown; }
    /// What the list gives as its default: none for a setting of no kind.
    virtual SettingsListEntry::Default Default() const { return {}; }
    std::string Name;
  };
  /// A setting of a kind, with its default.
  template <SettingType kind, class Value>
  struct KindOfSetting : Setting {
    KindOfSetting(std::string name, Value defaultValue)
        : Setting(std::move(name)), DefaultValue(std::move(defaultValue)) {}
    SettingType Type() const override { return kind; }
    SettingsListEntry::Default Default() const override { return DefaultValue; }
    Value DefaultValue;
  };
  using ToggleSetting = KindOfSetting<SettingType::Toggle, bool>;
  using StringSetting = KindOfSetting<SettingType::String, std::string>;
  using ToggleAlertSetting = KindOfSetting<SettingType::ToggleAlert, bool>;

  /// A name registered again keeps its place and takes the new setting.
  static void RegisterSetting(std::shared_ptr<Setting> setting);
  static bool IsEmpty() { return settings_.empty(); }
  /// A JSON array of {"Name", "Type", "DefaultValue"}, in the order of registering.
  static std::string GetSettingsString();
  static void Clear() { settings_.clear(); }

  /// The product's own settings, registered when the growth tool starts; the for-parents and cross-promotion
  /// switches only where the product has those features.
  static void RegisterProductSettings(const AndroidProductInfo& product);
  /// The game's own switches, registered by the intro, each on by default.
  static void RegisterGameSettings(bool hasPromoButton);

 private:
  static inline OrderedMap<std::string, std::shared_ptr<Setting>> settings_;
};

}  // namespace kivo::KivoGrowTool
