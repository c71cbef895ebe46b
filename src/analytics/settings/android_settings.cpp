/*
 * Collects settings by name in one static ordered map and writes them out as a JSON array. Product
 * and game settings both go through RegisterSetting, so a name they share ends up as one entry,
 * holding whichever was registered last. The text is built anew at each request and shows the map
 * as it is then.
 */
#include "analytics/settings/android_settings.h"

#include <nlohmann/json.hpp>

#include "core/platform/product_info.h"
#include "engine/base/json_text.h"
#include "engine/base/strings.h"

namespace kivo::KivoGrowTool {

void AndroidSettings::RegisterSetting(std::shared_ptr<Setting> setting) {
  // Read while `setting` still holds the object, so a null setting is not allowed here.
  const std::string name = setting->Name;
  settings_[name] = std::move(setting);
}

std::string AndroidSettings::GetSettingsString() {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& [name, setting] : settings_) {
    const SettingsListEntry entry{
        .Name = setting->Name, .Type = static_cast<int>(setting->Type()), .DefaultValue = setting->Default()};
    list.push_back(entry.ToJson<nlohmann::ordered_json>());
  }
  return JsonText(list);
}

namespace {

// " True " gives true, while "1", "yes" or an empty text gives false.
bool IsTrue(std::string_view text) { return ToLower(Trim(text)) == "true"; }

}  // namespace

void AndroidSettings::RegisterProductSettings(const AndroidProductInfo& product) {
  using Kind = AndroidProductInfo::KivoSettingType;
  for (const AndroidProductInfo::KivoSetting& entry : product.Settings) {
    // Skipping only adds nothing; an entry already registered under that name stays.
    if (entry.Key == "parents_enabled" && !product.ParentsEnabled) continue;
    if (entry.Key == "cross_promotion_enabled" && !product.PromoEnabled) continue;
    switch (entry.Type) {
      case Kind::Toggle: RegisterSetting(std::make_shared<ToggleSetting>(entry.Key, IsTrue(entry.DefaultValue))); break;
      case Kind::String: RegisterSetting(std::make_shared<StringSetting>(entry.Key, entry.DefaultValue)); break;
      case Kind::ToggleAlert:
        RegisterSetting(std::make_shared<ToggleAlertSetting>(entry.Key, IsTrue(entry.DefaultValue)));
        break;
      case Kind::Unknown: break;
    }
  }
}

// These replace product settings of the same name, default included.
void AndroidSettings::RegisterGameSettings(bool hasPromoButton) {
  RegisterSetting(std::make_shared<ToggleSetting>("music_enabled", true));
  if (hasPromoButton) RegisterSetting(std::make_shared<ToggleSetting>("zellmix_enabled", true));
  RegisterSetting(std::make_shared<ToggleSetting>("parents_enabled", true));
  RegisterSetting(std::make_shared<ToggleSetting>("cross_promotion_enabled", true));
}

}  // namespace kivo::KivoGrowTool
