/*
 * Checks the list of settings that AndroidSettings builds and gives out as JSON text, and the
 * stored switch for the parents' pages. Registrations add to one static list in the order of the
 * calls, product first and game second. The switch does not depend on that list: its answer comes
 * from the stored settings.
 */
#include <gtest/gtest.h>

#include "analytics/settings/android_settings.h"
#include "analytics/settings/settings_tiles.h"
#include "core/platform/product_info.h"
#include "engine/storage/settings.h"

namespace kivo {
namespace {

using KivoGrowTool::AndroidSettings;

// The list outlives a test, so it is emptied on both sides; otherwise one test's entries would
// show up in another's text.
class GrownUpSettings : public testing::Test {
 protected:
  GrownUpSettings() { AndroidSettings::Clear(); }
  ~GrownUpSettings() override { AndroidSettings::Clear(); }
};

TEST_F(GrownUpSettings, AnEmptyListIsAnEmptyArray) {
  EXPECT_TRUE(AndroidSettings::IsEmpty());
  EXPECT_EQ(AndroidSettings::GetSettingsString(), "[]");
}

TEST_F(GrownUpSettings, TheProductsSettingsComeFirstAndTheGamesReplaceThemInPlace) {
  AndroidProductInfo product;
  using Kind = AndroidProductInfo::KivoSettingType;
  // Case and outer spaces do not matter in a toggle's default: " TRUE " gives true, while "yes"
  // gives false. The entry of Unknown kind never reaches the text.
  product.Settings = {{"music_enabled", Kind::Toggle, " TRUE "},
                      {"nick", Kind::String, "Kivo"},
                      {"reset_button_enabled", Kind::ToggleAlert, "yes"},
                      {"mystery", Kind::Unknown, "true"},
                      {"cross_promotion_enabled", Kind::Toggle, ""}};
  product.PromoEnabled = false;
  AndroidSettings::RegisterProductSettings(product);
  EXPECT_EQ(AndroidSettings::GetSettingsString(), R"([{"Name":"music_enabled","Type":1,"DefaultValue":true},)"
                                                  R"({"Name":"nick","Type":2,"DefaultValue":"Kivo"},)"
                                                  R"({"Name":"reset_button_enabled","Type":3,"DefaultValue":false}])");

  // The three product entries keep their places and two more are appended, so no name occurs
  // twice.
  AndroidSettings::RegisterGameSettings(false);
  EXPECT_EQ(AndroidSettings::GetSettingsString(),
            R"([{"Name":"music_enabled","Type":1,"DefaultValue":true},)"
            R"({"Name":"nick","Type":2,"DefaultValue":"Kivo"},)"
            R"({"Name":"reset_button_enabled","Type":3,"DefaultValue":false},)"
            R"({"Name":"parents_enabled","Type":1,"DefaultValue":true},)"
            R"({"Name":"cross_promotion_enabled","Type":1,"DefaultValue":true}])");
}

TEST_F(GrownUpSettings, TheParentsSwitchIsOnUnlessAGrownUpTurnedItOff) {
  // A missing key must read as on, so a value left in the store has to go first.
  Settings::DeleteKey("parents_enabled");
  EXPECT_TRUE(KivoGrowTool::Parents::ForParentsEnabled());
  Settings::SetInt("parents_enabled", 0);
  EXPECT_FALSE(KivoGrowTool::Parents::ForParentsEnabled());
}

}  // namespace
}  // namespace kivo
