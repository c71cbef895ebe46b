/*
 * Builds a small registry from resources and checks which apps and scenes PlaysetPlugin finds in
 * it. The fixture supplies two platform templates and a list of built scenes, and the lookups by
 * title, app and path are then tried against them. What a lookup returns can depend on the one
 * before it, so the order of the calls matters in the test of remembered titles. The checks on
 * scene kinds need no registry and run without the fixture.
 */
#include <gtest/gtest.h>

#include "engine/scene/scenes.h"
#include "scenes/registry/playset_app.h"
#include "scenes/registry/playset_plugin.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

/// A product that lists the boot scene and a scene that the build lacks.
class Registry : public testing::Test {
 protected:
  // Of the four listed scenes only Boot, Start and Locations/Home join the build list. Boot is
  // then left out as well, so the app ends with two scenes.
  void SetUp() override {
    test::AddResource("PlatformSettingsMultiplexer", R"(
PlatformSettingsMultiplexer: {settingsTemplates: [./None, ./One]}
children:
  - {name: None, PlatformSettingsPrefab: {Platform: None}}
  - name: One
    PlatformSettingsPrefab: {Platform: GooglePlay}
    GooglePlayProductInfo:
      {ConfigurationId: one, DisplayName: Kivo Town Life, Identifier: com.kivovorn.dollhouse.one,
       StoreUrl: store/one, ParentsUrl: parents/one, Scenes: [Boot, Start, Locations/Home, Locations/Missing]}
)");
    test::AddResource("Data/Scenes/scene_metadata_hub", "PlaysetSceneMetadataHub: {}");
    for (const char* scene : {"Boot", "Start", "Locations/Home"}) Scenes::AddToBuildList(scene, [] {});
  }
};

TEST_F(Registry, RegistersWhatTheBuildHas) {
  // Two templates give one app, since None has no product info. The test stops here on any other
  // count because the current app is dereferenced next.
  ASSERT_EQ(PlaysetPlugin::Apps().Count(), 1);
  EXPECT_EQ(PlaysetPlugin::GetCurrentAppConfigurationID(), "one");
  const PlaysetApp& app = *PlaysetPlugin::GetCurrentApp();
  EXPECT_EQ(fmt::format("{} {} {} {} {}", app.Title, app.StoreUrl, app.Identifier, app.ConfigurationId, app.ParentsURL),
            "Kivo Town Life store/one com.kivovorn.dollhouse.one one parents/one");
  EXPECT_EQ(PlaysetPlugin::GetCurrentApp()->Scenes.Count(), 2)
      << "neither the boot scene nor one missing from the build";
  EXPECT_EQ(PlaysetPlugin::GetPlaysetScene("Missing"), nullptr);
  EXPECT_EQ(PlaysetPlugin::GetPlaysetScene("Boot"), nullptr);
  EXPECT_EQ(PlaysetPlugin::GetStartScene()->Title(), "Start");
  // The first word and the spaces are gone from "Kivo Town Life".
  EXPECT_EQ(PlaysetPlugin::GetCurrentApp()->ShortTitle(), "TownLife");
  EXPECT_FALSE(PlaysetPlugin::IsMegaApp(PlaysetPlugin::GetCurrentApp()));
  // The cast to a const reference allows the address of a temporary to be taken; the temporary
  // lives until the whole statement ends, which is long enough for the call.
  EXPECT_TRUE(PlaysetPlugin::IsMegaApp(&(const PlaysetApp&)PlaysetApp{.ConfigurationId = "com.kivovorn.mega.all"}));
}

TEST_F(Registry, ThePseudoScenesAreFoundButNeverRemembered) {
  PlaysetScene* home = PlaysetPlugin::GetPlaysetScene("Home");
  ASSERT_TRUE(home);
  EXPECT_EQ(PlaysetPlugin::GetPlaysetScene("SideWalk"), PlaysetScene::SidewalkScene());
  EXPECT_EQ(PlaysetPlugin::GetPlaysetScene("CacheScene"), PlaysetScene::CacheScene());
  // Home is asked for again after both pseudo scenes, and must still give the same pointer as
  // before them.
  EXPECT_EQ(PlaysetPlugin::GetPlaysetScene("Home"), home);
  EXPECT_EQ(PlaysetPlugin::GetPlaysetScene(""), nullptr);
}

TEST_F(Registry, RemembersTheAppOfTheLastSceneTitleAskedForEvenWhenNoneHasIt) {
  PlaysetApp* app = PlaysetPlugin::GetCurrentApp();
  EXPECT_EQ(PlaysetPlugin::GetOriginalAppForSceneTitle("Home"), app);
  EXPECT_EQ(PlaysetPlugin::GetOriginalAppNameOfScene("Home"), "Kivo Town Life");
  // The registry never changes, so only an app changed behind its back shows what is remembered.
  const List<PlaysetScene*> scenes = app->Scenes;
  // With the list empty, a fresh search could not find Home, so the app returned next is the
  // remembered answer.
  app->Scenes.clear();
  EXPECT_EQ(PlaysetPlugin::GetOriginalAppForSceneTitle("Home"), app) << "the same title again";
  EXPECT_EQ(PlaysetPlugin::GetOriginalAppForSceneTitle("Start"), nullptr);
  app->Scenes = scenes;
  // Start is in the list again, but the title equals the last one asked for, so the remembered
  // null is returned without a search.
  EXPECT_EQ(PlaysetPlugin::GetOriginalAppForSceneTitle("Start"), nullptr) << "a miss is remembered too";
  // Asking for Home replaces the remembered miss; that is why Start is searched for afresh on the
  // next line and found.
  EXPECT_EQ(PlaysetPlugin::GetOriginalAppForSceneTitle("Home"), app);
  EXPECT_EQ(PlaysetPlugin::GetOriginalAppForSceneTitle("Start"), app);
  // A title that no app has gives an empty name, although the app looked up for it is null.
  EXPECT_EQ(PlaysetPlugin::GetOriginalAppNameOfScene("Missing"), "");
}

TEST(SceneKinds, AreToldByPathAndTitle) {
  EXPECT_TRUE(PlaysetScene::IsScenePathLocation("Locations/Home"));
  EXPECT_TRUE(PlaysetScene::IsScenePathCreatorTool("Tools/CreatorTools/Mirror"));
  // A CreatorTools folder is not enough by itself: under Locations the path is no creator tool.
  EXPECT_FALSE(PlaysetScene::IsScenePathCreatorTool("Locations/CreatorTools/Studio"));
  EXPECT_TRUE(PlaysetScene::IsElevatorScene("MallElevatorScene"));
  EXPECT_FALSE(PlaysetScene::IsLocationLoadable("AtticSecretScene"));
  EXPECT_TRUE(PlaysetScene::IsLocationLoadable("Home"));
  EXPECT_EQ(PlaysetScene::PathToTitle("Locations/Home.unity"), "Home");
}

}  // namespace
}  // namespace kivo
