#pragma once

#include "core/audio/play_random_clip.h"
#include "core/audio/play_sound_loop.h"
#include "core/playset_object/playset_object.h"

namespace kivo {

class Camera;

/// The harbour's fishing boat: it floats at a fixed water line and is steered sideways within its range. The longer
/// the finger steers one way the faster the boat follows it; the view runs ahead of it, it bobs and tilts.
class FishingBoat : public PlaysetObject {
 public:
  static constexpr float BOAT_SPEED = 3;
  static constexpr float WATER_TILT_SPEED_INVERTED = 0.25f;
  static constexpr float MAX_WATER_TILT = 1.5f;
  static constexpr float ORIGINAL_Y_POS = -3.6f;
  static constexpr float MAX_BOB_DISTANCE = 0.2f;
  static constexpr float BOB_AMP = 0.0025f;

  float minX = 0;
  float maxX = 0;
  Ref<GameObject> waterLine;
  PlaySoundLoop onHoldSound;
  PlayRandomClip startSound;
  PlayRandomClip stopSound;
  List<Ref<GameObject>> bobTransforms;
  List<Ref<GameObject>> rotTransforms;

  float speed = 0;
  float directionSign = 1;
  float targetWaterRotation = 0;
  float waterTiltVel = 0;

  void MoveBoat(const VTouch& touch);
  void OnPick(const VTouch& touch, bool insideTouchArea) override;
  void OnHold(const VTouch& touch, bool insideTouchArea) override;
  void OnMove(const VTouch& touch, bool insideTouchArea) override;
  void OnRelease(const VTouch& touch, bool insideTouchArea) override;
  void ManagedUpdate() override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  Ref<Camera> camera;
};

}  // namespace kivo
