#include <gtest/gtest.h>

#include "core/platform/platform_settings.h"
#include "engine/scene/application.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

constexpr std::string_view kSettings = R"(
PlatformSettingsMultiplexer: {settingsTemplates: [./None, ./GooglePlay]}
children:
  - {name: None, PlatformSettingsPrefab: {Platform: None}}
  - {name: GooglePlay, PlatformSettingsPrefab: {Platform: GooglePlay}}
)";

TEST(PlatformSettings, AreLoadedOnceAndKeptAfterTheQuit) {
  test::AddResource("PlatformSettingsMultiplexer", kSettings);
  const Ref<PlatformSettingsMultiplexer> loaded = PlatformSettingsMultiplexer::Instance();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->GetPrefab()->Platform, KivoPlatform::Platform::GooglePlay);
  EXPECT_EQ(PlatformSettingsMultiplexer::Instance(), loaded);
  Application::Shutdown();
  EXPECT_EQ(PlatformSettingsMultiplexer::Instance(), loaded);
}

TEST(PlatformSettings, AreNotLoadedOnceTheApplicationHasQuit) {
  test::AddResource("PlatformSettingsMultiplexer", kSettings);
  Application::Shutdown();
  EXPECT_FALSE(PlatformSettingsMultiplexer::Instance());
}

}  // namespace
}  // namespace kivo
