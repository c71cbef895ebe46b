/*
 * Checks when the shared platform settings can be had. The first request loads them from a
 * resource, and later ones return the same object, even after the application has quit. A first
 * request made during or after the quit gets null. Each test registers the resource beforehand, so
 * a null comes from the quit and not from a missing resource.
 */
#include <gtest/gtest.h>

#include "core/platform/platform_settings.h"
#include "engine/scene/application.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

// GooglePlay stands second, so a multiplexer that simply took its first template would give None
// and fail.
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

/// Asks for the settings as its object is destroyed.
class AsksOnTheWayOut : public Behaviour {
 public:
  static inline bool asked = false;
  static inline bool found = false;

 protected:
  void OnDestroy() override {
    asked = true;
    found = PlatformSettingsMultiplexer::Instance() != nullptr;
  }
};

TEST(PlatformSettings, AreNotLoadedOnceTheApplicationHasQuit) {
  test::AddResource("PlatformSettingsMultiplexer", kSettings);
  Application::Shutdown();
  EXPECT_FALSE(PlatformSettingsMultiplexer::Instance());
}

TEST(PlatformSettings, AreNotLoadedByAnObjectDestroyedAsTheApplicationQuits) {
  test::AddResource("PlatformSettingsMultiplexer", kSettings);
  test::AddObjects("{name: Asker}")->AddComponent<AsksOnTheWayOut>();
  Application::Shutdown();
  // found starts out false, so without this check a callback that never ran would pass too.
  EXPECT_TRUE(AsksOnTheWayOut::asked);
  EXPECT_FALSE(AsksOnTheWayOut::found) << "the quit is heard before any object is destroyed";
}

}  // namespace
}  // namespace kivo
