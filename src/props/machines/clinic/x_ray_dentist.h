#pragma once

#include "core/objects/component_container.h"
#include "scenes/records/own_fields_record.h"

namespace kivo {

class AudioClip;
class Character;
class EffectObject;
class MeshAnimationAsset;
class WorldSurface;

/// The clinic's x-ray: its button lights up while someone sits in the chair, and each push shows the next x-ray
/// picture of that person (a baby's, a kid's, a grown-up's, a grandparent's, or a fantasy creature's) on its screens.
class XRayDentist : public ComponentContainer {
 public:
  class SerializableXRayDentist;

  /// The picture sets by who sits in the chair.
  enum class Set { Anyone, Adult, Kid, Baby, Old, Fantasy };
  static constexpr int kSets = 6;

  List<Ref<MeshAnimationAsset>> xRayPictures;
  Ref<EffectObject> xRayButton;
  List<Ref<EffectObject>> screens;
  List<Ref<EffectObject>> screenToggles;
  Ref<GameObject> chair;
  Ref<AudioClip> activeTapClip;
  Ref<AudioClip> inactiveTapClip;

  /// The set that the screens show, and their frame; saved.
  int animation = 0;
  int animationIndex = 0;

  void TakeXRayPicture();
  void TurnedOn(Ref<ComponentContainer> thing);
  void TurnedOff(Ref<ComponentContainer> thing);
  int GetCorrespondingAnimationAsset(const Character& character);
  void CycleScreens(const Ref<MeshAnimationAsset>& asset);

 protected:
  void OnEnable() override;
  /// In place of the container's: the machine stands inside its furniture and sorts with it.
  void Start() override;

 private:
  Ref<Character> Seated() const;
  void LightButton(bool lit, const Ref<AudioClip>& clip);
  static void ShowSet(const Ref<EffectObject>& screen, const Ref<MeshAnimationAsset>& asset);

  Ref<WorldSurface> chairSurface;
};

/// Its record, type 44: the set and the frame, then the base record.
NAMED_SAVED_FIELDS(XRayDentist, SerializableXRayDentist, animation, animationIndex);

}  // namespace kivo
