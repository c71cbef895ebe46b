#pragma once

#include "engine/base/ordered_map.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class Camera;
class GlobeDistrict;
class ParticleSystem;
class Sun;

/// The globe's camera: it pans and zooms a little with each district, and flies into a building when the child
/// enters it.
class GlobeMapCamera : public Behaviour {
 public:
  static constexpr float ZOOMED_ORTHO_SIZE = 1;
  static constexpr float ZOOM_DURATION = 1.5f;
  static constexpr float kZoomLoadDelay = 0.7f;

  static inline Ref<GlobeMapCamera> Instance;
  Ref<kivo::Camera> Camera;

  void SetPanAndZoom(float targetPan, float zoomOffset) {
    pan = targetPan;
    sizeOffset = zoomOffset;
  }
  void PrepareForZoomIn() { isZooming = true; }
  float OnEnteringLocation(const std::string& sceneName);
  /// The zoom point of a location, or none; gathered anew from the buttons when the stored one is gone.
  Ref<GameObject> ZoomTargetFor(const std::string& sceneName);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Update() override;
  void CollectZoomTargets();

  float pan = 0;
  float originalSize = 0;
  float sizeOffset = 0;
  bool isZooming = false;
  OrderedMap<std::string, Ref<GameObject>> zoomTargets;
};

/// Blends the light, the night sky, the sounds and the camera of the centre district into those of the neighbour
/// coming into view, as far as the globe has turned.
class GlobeMapDistrictVariableLerper : public Behaviour {
 public:
  static constexpr float AMBIENCE_ENABLE_TOLERANCE = 0.01f;

  Ref<Sun> sunInScene;
  Ref<ParticleSystem> shootingStarsInScene;
  Ref<GlobeMapCamera> camera;

  /// From 0, with the centre district on the centre line, to 0.5 just before the ring loops.
  static float GetProgressToNeighborDistrict(Ref<GlobeDistrict>& centerDistrict,
                                             Ref<GlobeDistrict>& closestNeighborDistrict);

 private:
  void LateUpdate() override;
};

}  // namespace kivo
