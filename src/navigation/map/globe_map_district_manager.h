#pragma once

#include <array>

#include "core/audio/music/music_beats.h"
#include "scenes/loading/load_args.h"

namespace kivo {

class Building;
class District;
class GlobeDistrict;
class GlobeMapController;
class GlobeMapOnboardingController;
class GlobeMapScroller;

/// Builds every district of the globe and keeps three of them on it, the centre and its neighbours, looping the
/// ring as the globe turns so that it never ends.
class GlobeMapDistrictManager : public Behaviour, public IBeatListener {
 public:
  static constexpr float DISTRICT_WIDTH = 41.2f;
  static constexpr float INACTIVE_DISTRICT_OFFSET = 824;
  static constexpr int kMaxLoopsPerCall = 10;

  struct DistrictInfoContainer {
    Ref<GlobeDistrict> District;
    int Index = 0;
  };
  using ContainerPtr = std::shared_ptr<DistrictInfoContainer>;

  enum class LoopSelection { Current, Closest, Left, Right };

  Ref<GlobeMapScroller> scroller;

  void Init(const Ref<GlobeMapController>& controller);
  void SetOnboardingController(const Ref<GlobeMapOnboardingController>& controller) {
    globeMapOnboardingController = controller;
  }
  const List<ContainerPtr>& GetDistricts() const { return districts; }
  const std::array<ContainerPtr, 3>& GetShownDistricts() const { return shownDistricts; }
  Ref<GlobeMapController> GetMapController() const { return mapController; }

  void ReloadMap(bool clean);
  void UpdateDistricts();
  int GetClosestLoopedDistrictIndex() const;
  float GetInterpolatedLoopedDistrictIndex() const;
  int GetClosestDistrictIndex() const;
  static int LoopCount(float loopedIndex, int count);
  static int UnloopedIndex(int loopedIndex, int count);
  static float UnloopedIndex(float loopedIndex, int count);
  void ScrollToDistrict(const Ref<District>& district, bool animated);
  void ScrollToInterpolatedDistrictIndex(float target, LoopSelection mode, bool animated);
  void ScrollToLocalPosition(float scrollPositionLocal, bool animated);
  void StopScrolling();
  void ScrollToLastVisitedDistrict();
  void LoopIfNeeded();
  bool TryLoop();
  float GetOffsetOfGlobeDistrict(const Ref<GlobeDistrict>& district) const;
  float GetClosestDistrictOffset() const;
  Ref<GameObject> GetTransformOfClosestDistrict(int offsetToCenterModifier) const;
  /// How far the globe is from a place where it may rest: a district wider than the screen may rest anywhere that keeps
  /// its buildings in view, so that a child can look at the one at its end and tap it; a narrower one rests in the
  /// middle.
  float GetClosestDistrictRestOffset() const;
  /// Half of a building's width beyond the outermost slots, which stays in view when the globe rests at an end.
  static constexpr float kBuildingHalfWidth = 3.8f;
  /// Let go this near a district's middle, the globe goes back to it.
  static constexpr float kMiddlePull = 1.5f;
  void Beat(int beatCount) override;
  /// The insertion of a district that the globe has just played: it joins the ring at `insertionIndex`, in the middle.
  void OnDistrictInserted(const ContainerPtr& inserted, int insertionIndex);
  static std::string GetAnimationSavePath(const Building& building);

 protected:
  void Start() override;

 private:
  int Count() const;
  Ref<class MapAnimationManager> AnimationManager() const;
  int ClosestShownIndex() const;
  void CleanMap();
  Ref<GlobeDistrict> CreateDistrict(const Ref<District>& district, bool shouldAnimateBuildings);
  void SortDistricts();
  void Loop(int dir);
  void InitiallyLoadedScene(LoadArgsPtr args);

  Ref<GlobeMapController> mapController;
  List<ContainerPtr> districts;
  std::array<ContainerPtr, 3> shownDistricts;
  Ref<GlobeMapOnboardingController> globeMapOnboardingController;
  int cachedClosestDistrictIndex = 0;
  /// From the start to destruction.
  Subscriptions listening;
};

}  // namespace kivo
