#pragma once

#include "core/objects/kivo_component.h"
#include "core/tags/tag.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "scenes/records/record_fwd.h"

namespace kivo {

class Character;
class FaceAnimator;
class ParticleSystem;
class Pet;
class TagBehaviour;

/// Lets a character or a pet fall ill from what it eats, show it, and get well again.
class HealthComponent : public KivoComponent {
 public:
  enum class BodyParts { Body, Face, Mouth, BackClothes, Butt, Nose, HeadPivot };

  struct Disease {
    Tag ID{};
    Color SkinColor;
    bool VibrateHead = false;
    Ref<GameObject> ParticlePrefab;
    BodyParts BodyPartParent = BodyParts::Body;
    BodyParts BodyPartPosition = BodyParts::Body;

    Ref<ComponentContainer> ParticleRoot;
    List<Ref<ParticleSystem>> SpawnedParticles;
    bool MarkedForRemoval = false;
  };

  class SerializableHealthComponent {
   public:
    DECLARE_KEPT_RECORD(SerializableHealthComponent, HealthComponent);

    List<Tag> CurrentDiseaseTags;
  };

  static constexpr float HEAD_OFFSET_SICK = -0.2f;
  static constexpr float SLOPE_TIME = 1;
  static constexpr float HEAD_SHAKE_MULTIPLIER = 0.02f;

  static const List<Disease>& AllDiseases();
  static Tag GetRandomOrdinaryDisease();
  static bool AnyIsDisease(const Ref<TagBehaviour>& tags);
  static bool IsDisease(Tag tag);
  static bool IsCure(Tag tag);
  static bool CureTagMatchesDiseaseTag(Tag cureTag, Tag diseaseTag);

  /// Turns it on for a character, and for a pet that has body parts.
  void Awake(const Ref<ComponentContainer>& container) override;
  /// Its late update does nothing while it is off.
  static constexpr bool kIdleWhileOff = true;
  /// The owner runs it every frame while Enabled.
  void OnOwnerLateUpdate() override;

  bool IsSick() const { return !currentDiseases.empty(); }
  const List<Disease>& CurrentDiseases() const { return currentDiseases; }

  /// Takes any tag of something eaten; only diseases and cures matter.
  void AddHealthState(Tag tag, bool silently);
  void ApplyDisease(Tag tag, bool silently);
  void ApplyCure(Tag tag, bool silently);

  /// For a pooled character that takes on another identity.
  void SetupCharacterSpecifics();
  /// For a character that returns to the pool.
  void ResetCharacterChanges();
  void LoadDiseases();

  Ref<GameObject> GetBodyPart(BodyParts part) const;
  Vector3 GetBodyPartPosition(BodyParts part) const;
  void SetBodyColor(Color color);
  /// 0 shows none of the disease's colour, 1 all of it.
  void SetBodyFloat(float value);
  void UpdateCurrentDiseaseColor();

 private:
  Ref<FaceAnimator> Face() const;
  void SpawnParticles(Disease& disease);
  void RemoveCuredDiseases();
  void ShowRemainingDiseases();
  void Droop();
  void ShakeHead();

  Ref<Character> owner;
  Ref<Pet> ownerPet;
  bool isCharacter = false;
  List<Disease> currentDiseases;

  Ref<GameObject> head;
  Vector2 headPosOriginal;
  Vector2 headPosSick;
  float slopingProgress = 1;
  bool isSlopingLimbs = false;
  bool oldIsSlopingLimbs = false;

  Color oldDiseaseColor;
  Color currentDiseaseColor;
  float diseaseColorProgress = 0;
  bool bodyNeedsUpdate = false;
};

}  // namespace kivo
