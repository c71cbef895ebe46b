/*
 * Declares a drifting grid of faces with a wave that can be started on demand, one at a time;
 * ManagedUpdate drives both.
 */
#pragma once

#include "core/update/counted_behaviour.h"
#include "engine/math/vector.h"

namespace kivo {

class SvgMeshInterface;

/// The creator's wallpaper of small wobbin faces, drifting; a wave makes them swell when the screens change.
class AvatarWobbinField : public CountedBehaviour {
 public:
  static constexpr float HORIZONTAL_SPACING = 1.52f;
  static constexpr float VERTICAL_SPACING = 0.84f;
  static constexpr float DriftSpeed = 0.3f;
  static constexpr float WaveSpeed = 24;
  static constexpr float SwellScale = 1.2f;

  Ref<SvgMeshInterface> wobbinFaceTemplate;
  // Reach of the swelling on either side of the wave's front, and also how far outside the screen
  // the wave starts and ends. It is a divisor, so it has to be above zero.
  float waveSize = 5;

  /// Unless one runs.
  void DoWave();
  bool IsWaveInProgress() const { return isWaveInProgress; }
  const List<Ref<GameObject>>& Faces() const { return wobbinFaces; }
  Vector2 WavePoint() const { return wavePoint; }
  Vector2 WaveDirection() const { return waveDirection; }
  Vector2 FaceSize() const { return wobbinFaceSize; }
  void ManagedUpdate() override;

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void LayOut();
  void AdvanceWave();

  // Includes the template's own object as the first entry.
  List<Ref<GameObject>> wobbinFaces;
  Vector2 wobbinFaceSize;
  Vector2 scrollVelocity;
  Vector2 wavePoint;
  Vector2 waveDirection;
  Vector2 waveTarget;
  bool isWaveInProgress = false;
};

}  // namespace kivo
