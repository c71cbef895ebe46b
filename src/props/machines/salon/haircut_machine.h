#pragma once

#include "core/objects/component_container.h"
#include "props/machines/salon/image_wheel.h"
#include "scenes/records/record_fwd.h"
#include "scenes/records/serializable_base_cc.h"

namespace kivo {

class Character;
class CharacterFeatureHairAsset;
class ParticleSystem;
class SceneObject;
class TouchInputParser;
class WorldSurface;
struct VTouch;

/// The salon's haircut machine: someone sits in its chair, the wheel shows the hairstyle, and the dome, tapped or
/// pulled down onto the hair, gives it to them with a sparkle and rises again.
class HaircutMachine : public ComponentContainer {
 public:
  class SerializableHaircutMachine;
  static constexpr Vector2 kRaisedTarget{0, -0.4f};
  static constexpr float kDomeLerpSpeed = 8;
  static constexpr float kTapSeconds = 0.25f;
  static constexpr float kPollSeconds = 0.1f;

  Ref<SceneObject> HairDome;
  Ref<TouchInputParser> DomeTouchParser;
  float DomeOffsetY = 0;
  float DomeMaxExtension = 3;
  Ref<WorldSurface> Chair;
  Ref<ParticleSystem> OnChangeParticles;
  float ChangeTime = 1.5f;
  ImageWheel SelectionWheel;
  List<Ref<CharacterFeatureHairAsset>> HairAssets;

  Ref<Character> currentCharacter;
  float originalMinY = 0;
  bool trackCharY = false;
  bool trackCharYTempDisabled = false;
  /// From a pick of the dome until its release.
  bool trackHoldTime = false;

  void OnPick(const VTouch& touch, bool insideTouchArea);
  void OnDomeDropped(const VTouch& touch, bool insideTouchArea);
  void OnAttachedToChair(Ref<ComponentContainer> thing);
  void OnDetachedFromChair(Ref<ComponentContainer> thing);
  Routine ie_Attach(bool lower);
  Routine ie_OnAttached();

  void ManagedUpdate() override;

 protected:
  void OnEnable() override;
  void Awake() override;
  void Start() override;

 private:
  Ref<TouchInputParser> CharacterParser() const;
};

/// Only the wheel's place: the haircut itself is kept by whoever got it.
class HaircutMachine::SerializableHaircutMachine : public SerializableBaseCC {
 public:
  ImageWheel::SerializableImageWheel serializableImageWheel;

  DECLARE_KEPT_OBJECT_RECORD();
};

}  // namespace kivo
