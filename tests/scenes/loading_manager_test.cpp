/*
 * Runs real scene changes through the loading overlay, one step at a time, and checks when input,
 * buttons, sound and scenes change hands. The fixture registers two places and the overlay's
 * prefab and settings, then loads Place, where the tests of the fixture begin. A test starts a
 * transition with a routine, a scene or a button, and Finish steps on until the manager reports
 * that it is over. Callbacks on the manager record the order of events in between.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/input/input.h"
#include "engine/scene/application.h"
#include "engine/scene/scenes.h"
#include "engine/storage/files.h"
#include "engine/storage/paths.h"
#include "render/vector/place_art.h"
#include "save_world.h"
#include "scenes/entries/load_scene_button_listener.h"
#include "scenes/files/file_paths.h"
#include "scenes/loading/loading_manager.h"
#include "scenes/loading/low_memory_manager.h"
#include "scenes/registry/playset_plugin.h"
#include "support/expected_log.h"
#include "support/folders.h"
#include "support/scene_fixture.h"
#include "uikit/toolkit/kivo_ui_manager.h"
#include "uikit/toolkit/kivo_ui_touch_manager.h"
#include "world/touch/touch_parser_manager.h"

namespace kivo {
namespace {

using Manager = LoadingManager;

/// The overlay as the package has it, without its art.
class Loading : public testing::Test {
 protected:
  // The settings and the prefab are registered before the first scene is loaded, so they are there
  // whenever the manager is asked for.
  void SetUp() override {
    test::RegisterTwoPlaces();
    test::AddResource("Prefabs/System/LoadingManager/LoadingManagerSettings", R"(
LoadingManagerSettings:
  IconMaterial: {Shader: Overlay/Icon}
  SettingItems:
    - AppId: testworld
      QuadMaterial: {Shader: Overlay/Quad, Values: {_TintColor: a9e0f7}}
      IconsAnimationAsset: {frameReferences: []}
)");
    test::AddResource("Prefabs/System/LoadingManager/LoadingManager", R"(
LoadingManager: {OverlayCamera: ./Camera, QuadRenderer: ./Quad, Icon: ./Icon}
children:
  - {name: Camera, Camera: {}}
  - {name: Quad, MeshFilter: {SharedMesh: {quad: [-1, -1, 2, 2]}}, MeshRenderer: {}}
  - {name: Icon, SvgMeshInterface: {}, MeshAnimator: {}}
)");
    Scenes::Load("Place");
    test::Step(2);
  }

  /// An interface button that leads to the scene.
  static Ref<GameObject> AddButton(const char* name, const char* scene) {
    if (!FindInScene<KivoUIManager>()) {
      test::AddObjects("{name: UI, Camera: {}, KivoUIManager: {camera: .}}");
      KivoUITouchManager::IncreaseInstanceCount();
    }
    return test::AddObjects(fmt::format("{{name: {}, KivoButton: {{}}, LoadSceneButtonListener: {{{}}}}}", name,
                                        *scene ? fmt::format("sceneName: {}", scene) : ""));
  }

  /// Steps until the transition has ended, and at most ten seconds.
  static void Finish() {
    // The loop ends at once if the flag is still set from an earlier change, so a transition must
    // have begun before Finish is called. A failed assertion here leaves only this helper; the
    // calling test goes on.
    for (int i = 0; i < 600 && !Manager::HasCompletelyLoadedScene; ++i) test::Step();
    ASSERT_TRUE(Manager::HasCompletelyLoadedScene);
  }

  static bool InputBlocked() { return TouchParserManager::Instance()->BlockAllInputs; }
};

// Waits for a frame before it raises, so the error comes while the transition is running and not
// inside the call that starts it.
Routine Failing() {
  co_await NextFrame();
  Raise("The disk is full");
}

TEST_F(Loading, AFailingRoutineStillEndsTheTransitionAndGivesInputBack) {
  // Announced before the transition starts, since the message is logged while it runs.
  test::ExpectLog("The disk is full");
  Manager::Transition(Failing());
  // Input and buttons are locked by the call itself, before a single step has been made.
  EXPECT_TRUE(InputBlocked());
  EXPECT_TRUE(Manager::LockGuiInteractions);
  Finish();
  EXPECT_FALSE(InputBlocked());
  EXPECT_FALSE(Manager::LockGuiInteractions);
  EXPECT_FALSE(Manager::IsLoadingScreenVisible());
  EXPECT_EQ(AudioListener::Volume(), 1);
}

TEST_F(Loading, TheCallbacksComeInOrderAndTheNewSceneIsThereForTheFirst) {
  List<std::string> heard;
  Tracked listener;
  const Ref<Manager> manager = Manager::Instance();
  manager->BeginSceneLoad.Add(&listener, [&](LoadArgsPtr args) { heard.Add("begin " + args->SceneName); });
  manager->InitiallyLoadedScene.Add(&listener, [&](LoadArgsPtr args) {
    // At this point the new scene is already the active one, but the overlay still covers it and
    // the sound is off, so the volume is 0.
    heard.Add(fmt::format("initially {} in {} at volume {}", args->SceneName, Scenes::ActiveTitle(),
                          AudioListener::Volume()));
    EXPECT_TRUE(Manager::IsLoadingScreenVisible());
  });
  manager->CompletelyLoadedScene.Add(&listener, [&](LoadArgsPtr args) {
    heard.Add(fmt::format("completely {}", args->SceneName));
    // Checked inside the callback: a listener to the last event may rely on input and buttons
    // being free already.
    EXPECT_FALSE(InputBlocked());
    EXPECT_FALSE(Manager::LockGuiInteractions);
  });
  Manager::TransitionToScene(PlaysetPlugin::GetPlaysetScene("Other"));
  Finish();
  EXPECT_EQ(heard, (List<std::string>{"begin Other", "initially Other in Other at volume 0", "completely Other"}));
  EXPECT_EQ(Manager::PreviousSceneName, "Place");
  EXPECT_FALSE(Manager::IsLoadingScene);
}

// Once a place has loaded, the shipped records of the others are let go, and read again from their files when asked.
TEST_F(Loading, TheOtherPlacesShippedRecordsAreReadAgainWhenAsked) {
  test::ShipScene("Place", {test::FixedRecord("Place", 4, 1.5f)}, 4);
  test::ShipScene("Other", {test::FixedRecord("Other", 2, 0.5f)}, 2);
  PlaysetScene* place = PlaysetPlugin::GetPlaysetScene("Place");
  PlaysetScene* other = PlaysetPlugin::GetPlaysetScene("Other");
  // Both places are read in first; otherwise the later check that Place is not populated would
  // prove nothing.
  EXPECT_TRUE(place->GetOrPopulateOriginalStateDict().Contains(IDcomponent("Place", 4)));
  EXPECT_TRUE(other->GetOrPopulateOriginalStateDict().Contains(IDcomponent("Other", 2)));
  Manager::TransitionToScene(other);
  Finish();
  // Asked before the records are fetched again, because fetching would fill the dictionary and
  // hide that it had been let go. The last line then gets the same position, 1.5, back from the
  // file.
  EXPECT_FALSE(place->OriginalStateDictIsPopulated());
  EXPECT_TRUE(other->OriginalStateDictIsPopulated());
  EXPECT_EQ(place->GetOrPopulateOriginalStateDict().Get<SerializableBaseCC>(IDcomponent("Place", 4))->xLocalPos, 1.5f);
}

TEST_F(Loading, TouchesComeBackHalfwayThroughTheFadeOutAndButtonsAtItsEnd) {
  Manager::Transition(Manager::LoadScene("Other"));
  bool saw_touches_before_buttons = false;
  for (int i = 0; i < 600 && !Manager::HasCompletelyLoadedScene; ++i) {
    test::Step();
    // Remembers whether there was a step in which touches were free and buttons still locked. In
    // such a step the volume must be past one half, which places it in the later part of the fade.
    saw_touches_before_buttons |= !InputBlocked() && Manager::LockGuiInteractions;
    if (!InputBlocked() && Manager::LockGuiInteractions) EXPECT_GT(AudioListener::Volume(), 0.5f);
  }
  EXPECT_TRUE(saw_touches_before_buttons);
  EXPECT_EQ(Scenes::ActiveTitle(), "Other");
}

// The masked form of a picture has an identity of its own, so it is built and looked up apart from
// the plain one.
SVGMeshResource::ResourceID ArtKey(std::string_view art, bool masked = false) {
  return SVGMeshResource::Reference::Named(art).ToResourceID(SVGToleranceLevel::Default, nullptr, masked);
}

// The place's listed art is built while the old scene fades behind the overlay, and the place finds it built.
TEST_F(Loading, TheFadeToAPlaceBuildsTheArtOnItsListBeforeThePlaceIsLoaded) {
  SVGMeshResource& cache = SVGMeshResource::Instance();
  // Emptied first, so that whatever is found built afterwards was built by this transition.
  cache.FlushCache(true);
  test::AddResource("Art/Other", "PlaceArt: {Art: [food/apple, food/apple_slice], Masked: [food/apple]}");
  Manager::Transition(Manager::LoadScene("Other"));
  // Stops at the first step in which the overlay is fully opaque. The old scene is still active
  // then, so the art found built cannot come from loading the place.
  for (int i = 0; i < 600 && Manager::Instance()->OverlayAlpha() < 1; ++i) test::Step();
  EXPECT_EQ(Scenes::ActiveTitle(), "Place") << "covered, and the place not asked for yet";
  // The apple is on both lists and must therefore be there twice, plain and masked.
  for (const auto& id : {ArtKey("food/apple"), ArtKey("food/apple_slice"), ArtKey("food/apple", true)})
    EXPECT_TRUE(cache.IsBuilt(id)) << id.ToString();
  EXPECT_FALSE(cache.IsBuilt(ArtKey("food/apple_bottom"))) << "only what is listed";
  Finish();
  EXPECT_EQ(Scenes::ActiveTitle(), "Other");
  // The cache is shared, so the art is cleared again and not left for the tests that follow.
  cache.FlushCache(true);
}

// Without a fade nothing is built ahead, and what waited is forgotten once the scene is asked for: the art of a place
// that she did not enter is not built later, in the middle of play.
TEST_F(Loading, WithoutAFadeTheListWaitsForNothingAndIsForgotten) {
  SVGMeshResource& cache = SVGMeshResource::Instance();
  cache.FlushCache(true);
  test::AddResource("Art/Other", "PlaceArt: {Art: [food/apple]}");
  // A setting of the manager as a whole, not of one transition, so it is put back once the change
  // is over.
  Manager::SkipOverlay = true;
  Manager::Transition(Manager::LoadScene("Other"));
  Finish();
  Manager::SkipOverlay = false;
  EXPECT_EQ(PlaceArt::Waiting(), 0);
  EXPECT_FALSE(cache.IsBuilt(ArtKey("food/apple")));
}

TEST_F(Loading, AnInterfaceButtonGoesToItsSceneWithoutSaving) {
  const auto listener = AddButton("Go", "Other")->GetComponent<LoadSceneButtonListener>();
  test::Step();
  listener->ButtonTapped(listener->GetComponent<KivoButton>());
  Finish();
  EXPECT_EQ(Scenes::ActiveTitle(), "Other");
}

TEST_F(Loading, AnInterfaceButtonWithoutAKnownSceneStays) {
  test::ExpectLog("Scene variable not set!");
  test::ExpectLog("Error getting scene!");
  const auto unset = AddButton("Unset", "");
  const auto unknown = AddButton("Unknown", "Moon");
  test::Step();
  for (const auto& button : {unset, unknown}) {
    button->GetComponent<LoadSceneButtonListener>()->ButtonTapped(button->GetComponent<KivoButton>());
  }
  // Gives a transition that was started by mistake a few frames to show itself before the scene is
  // checked.
  test::Step(5);
  EXPECT_FALSE(Manager::IsLoadingScene);
  EXPECT_EQ(Scenes::ActiveTitle(), "Place");
}

TEST_F(Loading, TheBackKeyGoesHomeOnceForEachHomeButton) {
  test::AddObjects("[{name: Updater, BehaviourUpdater: {}}, {name: Home, HomeButton: {}}]");
  int transitions = 0;
  Tracked listener;
  Manager::Instance()->BeginSceneLoad.Add(&listener, [&](LoadArgsPtr) { ++transitions; });
  // The step after the key goes down lets a frame see it, and the one after it comes up makes the
  // next round a new press. Two presses must begin just one change of scene.
  for (int press = 0; press < 2; ++press) {
    InputFeed::KeyDown(Key::Escape);
    test::Step();
    InputFeed::KeyUp(Key::Escape);
    test::Step();
  }
  Finish();
  EXPECT_EQ(Scenes::ActiveTitle(), "Start");
  EXPECT_EQ(transitions, 1);
}

TEST_F(Loading, OnceASceneIsOnItsWayASecondChangeIsRefused) {
  int transitions = 0;
  Tracked listener;
  Manager::Instance()->BeginSceneLoad.Add(&listener, [&](LoadArgsPtr) { ++transitions; });
  Manager::Transition(Manager::LoadScene("Other"));
  // The refusal counts from the moment a scene is being loaded, not from the start of the fade, so
  // the test waits for that flag before it asks for the second change.
  for (int i = 0; i < 600 && !Manager::IsLoadingScene; ++i) test::Step();
  ASSERT_TRUE(Manager::IsLoadingScene);
  // A second door, or a delayed entry that comes due, before the first scene is there.
  Manager::Transition(Manager::LoadScene("Start"));
  Finish();
  EXPECT_EQ(Scenes::ActiveTitle(), "Other");
  // The refused change must not be announced either: the count stays at the one for Other.
  EXPECT_EQ(transitions, 1);
  EXPECT_FALSE(InputBlocked());
}

TEST_F(Loading, TheIntroGoesOnToTheStartScreenWhenTheHairPatchFails) {
  // A street view saved by the affected build, and a shipped street view that is damaged in the package too.
  ASSERT_TRUE(Files::Write(FilePaths::ActiveStatePathForScene("SideWalk"), std::string("\x0d\0\0\0", 4)));
  // Moved to a temporary folder, so that the damaged file is not written into the real content.
  Paths::SetContentFolder(test::TemporaryFolder() / "package");
  // The same damaged file lies in both folders, so neither copy of the shipped street view can be
  // read in place of the other.
  for (const Path& folder : {Paths::Data(), Paths::Content()}) {
    ASSERT_TRUE(Files::Write(folder / "DefaultSaveFiles/testworld/SideWalk.default.sav", "damaged"));
  }
  test::ExpectLog("failed reading binary stream from diff file of SideWalk");
  test::ExpectLog("failed reading original save file");
  test::ExpectLog("Unable to read beyond the end of the stream of SideWalk");
  test::AddObjects("{name: Intro, Intro: {}}");
  // Start becomes active while the overlay may still be up, so Finish then waits for the end of
  // the transition before input is checked.
  for (int i = 0; i < 600 && Scenes::ActiveTitle() != "Start"; ++i) test::Step();
  Finish();
  EXPECT_EQ(Scenes::ActiveTitle(), "Start");
  EXPECT_FALSE(InputBlocked());
}

// The manager is set up again each time it is enabled; the warning stays one handler.
TEST(LowMemory, SetUpTwiceHearsEachWarningOnce) {
  LowMemoryManager::Init();
  LowMemoryManager::Init();
  EXPECT_EQ(Application::OnLowMemory.Count(), 1);
  // The counter is shared and may already have counted, so the test compares it with its value
  // just before the warning. A handler added twice would raise it by 2.
  const int warned = LowMemoryManager::LowMemoryWarned;
  Application::OnLowMemory();
  EXPECT_EQ(LowMemoryManager::LowMemoryWarned, warned + 1);
}

}  // namespace
}  // namespace kivo
