#pragma once

#include "core/audio/play_random_clip.h"
#include "core/objects/component_container.h"
#include "interactions/tappables/step_tappable_object.h"
#include "scenes/records/own_fields_record.h"
#include "scenes/records/record_fwd.h"
#include "scenes/records/serializable_base_cc.h"

namespace kivo {

class MeshAnimationAsset;
class MeshAnimator;
class TouchInputParser;
struct VTouch;

/// A two-digit counter with buttons for up and down, like the number board of a shop or a score on a wall.
class IncreaseDecreaseTapper : public ComponentContainer {
 public:
  class SerializableIncreaseDecreaseTapper;

  /// A release at most this long after a pick of its side counts.
  static constexpr float TAP_TIME = 0.2f;
  static constexpr const char* kMissingButtons =
      "IncreaseDecreaseTapper is missing TouchParsers and will be sad and angry!";

  /// The ones: one frame of its animation for each digit.
  StepTappableObject StepTappable;
  List<Ref<TouchInputParser>> TouchParsersIncrease;
  List<Ref<TouchInputParser>> TouchParsersDecrease;
  /// The tens, if there are any.
  Ref<MeshAnimator> SecondaryAnimator;
  Ref<MeshAnimationAsset> SecondaryAnimation;
  PlayRandomClip onIncreaseSound;
  PlayRandomClip onDecreaseSound;

  int singularDigit = 0;
  int tenDigit = 0;

  /// A pick on a button of a side opens that side's window; a release on a button of it within the window counts.
  void OnPickIncrease(const VTouch& touch, bool insideTouchArea);
  void OnReleasedIncrease(const VTouch& touch, bool insideTouchArea);
  void OnPickDecrease(const VTouch& touch, bool insideTouchArea);
  void OnReleasedDecrease(const VTouch& touch, bool insideTouchArea);

  /// Through its buttons.
  bool HearsTaps() const override { return !TouchParsersIncrease.empty() || !TouchParsersDecrease.empty(); }

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void Count(int step);
  int UnitFrames() const;
  int TenFrames() const;

  bool animateSecondary = false;
  /// Game time until which a release on a button of the side counts as a tap.
  double increaseTapTimeWindow = 0;
  double decreaseTapTimeWindow = 0;
};

/// Its record, type 31: the two digits, then the base record.
NAMED_SAVED_FIELDS(IncreaseDecreaseTapper, SerializableIncreaseDecreaseTapper, singularDigit, tenDigit);

/// One of a pair of stepping props that never show the same step, such as two dials that cannot point alike.
class SynchedMultipleTapper : public ComponentContainer {
 public:
  class SerializableSynchedMultipleTapper;

  StepTappableObject StepTappable;
  Ref<SynchedMultipleTapper> TapperToSynchWith;

  void OnReleased();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  Ref<TouchInputParser> touchParser;
  int frameCount = 0;
};

/// The step the tappers have reached.
class SynchedMultipleTapper::SerializableSynchedMultipleTapper : public kivo::SerializableBaseCC {
 public:
  DECLARE_KEPT_OBJECT_RECORD();

  SerializableStepTappableObject serializableStepTappable;
};

}  // namespace kivo
