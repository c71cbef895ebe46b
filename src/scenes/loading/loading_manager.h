#pragma once

#include "engine/base/ordered_map.h"
#include "engine/scene/behaviour.h"
#include "scenes/loading/load_args.h"

namespace kivo {

class FadeQuad;
class LoadingManagerSettings;
class MeshAnimator;
class PlaysetScene;
class Renderer;
class SvgMeshInterface;

/// Changes scenes behind a fading overlay, and saves the world when the game is paused. It lasts for the whole run.
class LoadingManager : public Behaviour {
 public:
  using LoadArgs = kivo::LoadArgs;
  enum class Fade { In, Out };

  static constexpr const char* EMPTY_SCENE_NAME = "Empty";
  static constexpr float FADE_DURATION = 0.8f;
  /// How long each frame of a fade to a place may spend building the graphics that the place will ask for.
  static constexpr double kArtSecondsPerFadeFrame = 0.003;

  /// Made on first use.
  static Ref<LoadingManager> Instance();

  /// Fades to the overlay, runs the routine (which saves what it must and calls Load), and fades back.
  static void Transition(Routine routine, bool skipFadeout = false);
  static void Transition(Routine routine, LoadArgsPtr args, bool skipFadeout = false);
  static void TransitionToScene(const PlaysetScene* scene, LoadArgsPtr args = nullptr);
  static void LoadSceneWithoutTransition(const std::string& sceneName, LoadArgsPtr args = nullptr);
  static void ReloadCurrentScene();
  /// Routines for Transition that only ask for a scene; the scene's art is built while the screen fades to it.
  static Routine LoadScene(std::string sceneTitle);
  static Routine LoadSceneTimed(std::string sceneTitle);
  /// Asks for a scene, by way of the empty one.
  static void Load(const std::string& sceneName);
  static void PrepareEnterLocation(std::string_view location, std::string_view district);

  static bool IsPreviousSceneTitleScreen() { return PreviousSceneName.ends_with("Start"); }
  static bool IsLoadingScreenVisible();
  static float GetTimeSpentInScene() { return timeSpentInScene; }
  static bool GetIsFirstLoad() { return isFirstLoad; }

  /// Abandons a transition that is still running.
  void StartLoadRoutine(Routine routine, bool skipFadeout);
  void AddTrackedEvent(const std::string& identifier, int info) { eventDict[identifier] += info; }
  /// Takes the overlay away at once.
  void InstaClear();
  /// 1 when the overlay covers the screen.
  float OverlayAlpha() const;

  /// Buttons ignore touches.
  static inline bool LockGuiInteractions = false;
  /// From the start of a transition to the middle of its fade-out.
  static inline bool ScreenIsFading = false;
  static inline bool HasCompletelyLoadedScene = false;
  static inline bool SkipOverlay = false;
  static inline std::string PreviousSceneName;
  /// From Load until the scene is there. What is destroyed meanwhile skips its clean-up.
  static inline bool IsLoadingScene = false;
  static inline std::string IsLoadingSceneWithName;

  Event<LoadArgsPtr> BeginSceneLoad;
  /// The new scene has started, behind the overlay.
  Event<LoadArgsPtr> InitiallyLoadedScene;
  /// The overlay has gone.
  Event<LoadArgsPtr> CompletelyLoadedScene;

  /// The overlay has a camera of its own, so that it also covers the time between two scenes.
  Ref<Camera> OverlayCamera;
  Ref<Renderer> QuadRenderer;
  Ref<SvgMeshInterface> Icon;
  Ref<MeshAnimator> IconAnimator;
  Ref<kivo::FadeQuad> FadeQuad;
  // A second look for the overlay, which stays switched off.
  Ref<GameObject> WorldQuad;
  Ref<GameObject> WorldIconsRoot;
  Ref<SvgMeshInterface> Recipe;
  Ref<SvgMeshInterface> Face;
  List<Ref<SvgMeshInterface>> WorldIcons;
  List<Ref<SvgMeshInterface>> WorldIconShadows;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnPause(bool paused) override;

 private:
  Routine LoadRoutine(Routine routine, bool skipFadeout);
  void Announce(const Event<LoadArgsPtr>& event);
  void LevelWasUnloaded(const std::string& scene);
  void LevelWasLoaded(const std::string& scene);
  static void TrackSceneExit();
  static void ForgetOtherPlacesShippedRecords();

  // The overlay (loading_manager_overlay.cpp)
  void SetUp();
  void SetUpIcon();
  void SetRandomIconStandalone();
  Routine FadeRoutine(Fade fade);
  static void OnEndFade(Fade fade, float currentLerpValue);
  void SetOverlayAlpha(float alpha);

  static inline Ref<LoadingManager> instance;
  static inline float timeSpentInScene = 0;
  static inline bool isFirstLoad = false;
  /// The scene whose unloading releases the load of the target.
  static inline std::string waitForSceneUnloadName;

  LoadArgsPtr currentLoadArgs;
  Ref<LoadingManagerSettings> settings;
  OrderedMap<std::string, int> eventDict;
  /// The running transition has asked for a scene, and has not yet seen it start.
  bool awaits_scene_ = false;
  bool hasSetup = false;
  bool started = false;
};

}  // namespace kivo
