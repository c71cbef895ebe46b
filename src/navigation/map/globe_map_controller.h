#pragma once

#include <functional>
#include <memory>

#include "engine/scene/behaviour.h"

namespace kivo {

class District;
class GlobeMapDistrictManager;
class GlobeMapOnboardingController;
class GlobeMapScroller;
class GlobeMapSky;
class HomeButton;
class MapAnimationManager;
class MapMusic;
class MapQuickNavigation;
class MusicBeats;
class SkewableMapObjectManager;
class GlobeMapUI;

/// The heart of the globe map: it keeps the districts that the map shows, steps the globe each frame, remembers where
/// the child last was, and takes her into a location when she taps a building.
class GlobeMapController : public Behaviour {
 public:
  /// Takes the title of the location about to be entered, and answers how long the loading must wait.
  using EnteringLocationCallback = std::function<float(const std::string&)>;

  Ref<GlobeMapDistrictManager> DistrictManager;
  Ref<MapAnimationManager> AnimationManager;
  Ref<SkewableMapObjectManager> SkewableObjectManager;
  Ref<GlobeMapScroller> Scroller;
  Ref<MapQuickNavigation> QuickNavigation;
  Ref<GlobeMapSky> SkyController;
  Ref<MapMusic> mapMusic;
  Ref<kivo::HomeButton> homeButton;
  List<Ref<District>> UnlockedDistricts;

  static Ref<GlobeMapController> GetInstance();
  static bool HasInstance() { return static_cast<bool>(instance); }
  static void SetLastVisitedDistrict(const Ref<District>& district);

  void UpdateUnlockedDistricts(bool clean);
  void UpdateLastVisitedDistrict();
  static Ref<District> GetLastVisitedDistrict();
  Ref<District> GetCurrentDistrict() const;
  Ref<MapMusic> GetMapMusic() const { return mapMusic; }
  bool IsGlobeScrolling() const;
  void ScrollToDistrict(const Ref<District>& district, bool animated);
  int GetNonEmptyUnlockedDistrictsCount() const { return UnlockedDistricts.Count(); }
  void EnterScene(const std::string& sceneTitle);
  void SetOnboardingController(const Ref<GlobeMapOnboardingController>& controller) {
    onboardingController = controller;
  }
  Ref<GlobeMapOnboardingController> GetOnboardingController() const { return onboardingController; }

  void AddEnteringLocation(const Ref<Object>& owner, EnteringLocationCallback callback);
  void RemoveEnteringLocation(const Ref<Object>& owner);

 protected:
  int ExecutionOrder() const override { return kExecutionOrder; }
  void Awake() override;
  void Start() override;
  void OnPause(bool paused) override;

 private:
  static constexpr int kExecutionOrder = -40;

  void Update() override;
  void HandleScrollStart();
  void HandleScrollEnd();
  void OnMapAnimationFinished();
  Routine LoadAfter(float delay, std::string sceneTitle);

  struct EnteringLocationEntry {
    Ref<Object> Owner;
    EnteringLocationCallback Callback;
  };

  static inline Ref<GlobeMapController> instance;
  List<EnteringLocationEntry> EnteringLocation;
  Ref<GlobeMapOnboardingController> onboardingController;
};

/// Wires the map's first-time rules to the controller, the districts and the interface before any district is built.
class GlobeMapMVCSetup : public Behaviour {
 public:
  Ref<GlobeMapController> globeMapController;
  Ref<GlobeMapDistrictManager> globeMapDistrictManager;
  Ref<GlobeMapUI> globeMapUI;
  Ref<MusicBeats> music;

  Ref<GlobeMapOnboardingController> Controller() const;

 protected:
  int ExecutionOrder() const override { return kExecutionOrder; }
  void Awake() override;

 private:
  static constexpr int kExecutionOrder = -50;

  std::shared_ptr<GlobeMapOnboardingController> onboarding;
};

}  // namespace kivo
