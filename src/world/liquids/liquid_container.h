#pragma once

#include "engine/base/event.h"
#include "scenes/records/record_fwd.h"
#include "world/liquids/liquid.h"

namespace kivo {

class AudioParams;
class CollisionArea;
class Item;
class KivoPrefabReference;
class Mouth;
class SpriteRenderer;
class SvgMeshInterface;

/// Lets a cup, a pot or a flower bed hold a liquid: it fills, pours, boils, is drunk from and may catch a fish.
class LiquidContainer : public KivoComponent {
 public:
  class SerializableLiquidContainer {
   public:
    DECLARE_KEPT_RECORD(SerializableLiquidContainer, LiquidContainer);

    bool UnFillable = false;
    bool HasBeenDrunkFrom = false;
    Liquid::SerializableLiquid serializableLiquid;
  };

  static constexpr float TIME_TO_POUR = 0.75f;
  static constexpr float TIME_TO_DRINK = 0.75f;
  static constexpr float TIME_BETWEEN_FILLS = 1.5f;

  static inline List<Ref<LiquidContainer>> LiquidContainers;

  /// Never runs out, and does not boil.
  bool Infinite = false;
  bool Unfillable = false;
  bool Drinkable = true;
  bool HasBeenDrunkFrom = false;
  bool CanFillOthers = false;
  bool ShowParticles = true;
  bool CanFish = false;
  float FillAngle = 45;
  Ref<GameObject> FishedItemPosition;
  Ref<GameObject> FishedItemParent;
  Ref<SpriteRenderer> SpriteRend;
  /// The drawn liquid, which takes its colour.
  Ref<SvgMeshInterface> MeshComponent;
  /// Shows what it came with, such as a slice of lemon; gone once it has been emptied.
  Ref<GameObject> DefaultLiquidAttachment;
  Ref<CollisionArea> MouthDetectionArea;
  Ref<CollisionArea> PouringArea;
  Ref<CollisionArea> PouringAreaMirrored;
  Liquid LiquidComponent;
  /// Stays set after a boil that ran to its end.
  bool IsBoiling = false;
  Event<> OnFilled;

  void Awake(const Ref<ComponentContainer>& owner) override;
  void OnOwnerEnable() override;
  /// Puts away what it came with if it was drunk, starts its liquid, then shows it.
  void OnOwnerStart() override;
  /// Forgets its routines, then its liquid's.
  void OnOwnerDestroy() override;

  bool Filled() const { return LiquidComponent.AllAmount() > 0; }
  void AddLiquid(Liquid& liquid);
  void Empty(bool despiteInfinite);
  /// For an item that has just come into water. A jar catches one of the templates, or lets its catch go.
  void FillAndFish(Liquid& liquid, const List<KivoPrefabReference>& fishablePrefabReferences);
  void Boil();
  void StopBoil();

  void ColorLiquid(Color col);
  void SetRendererEnabled(bool enabled);
  void UpdateSVGMeshInterface();

  void OnHeldInHand();
  void OnOwnerHold() override;
  /// A moving finger also holds it.
  void OnOwnerMove() override;
  void OnOwnerRelease() override;
  void ResetAngle();
  static bool AlmostEqualAngles(float a, float b);

 private:
  /// While held: fills from a source, or tilts towards a mouth or a container and pours into it, or rights itself.
  void TiltAndPour();
  void PutAwayWhatWasDrunk();
  void ForgetRoutines() { boilRoutine = rotateRoutine = nullptr; }
  void ShowWhatItHolds();
  /// What one look under the spout found.
  struct Contact {
    bool Any = false;
    bool New = false;
  };
  /// The first thing found under the spout, and since when.
  template <class T>
  struct Target {
    Contact Look(const List<Ref<T>>& all, auto is_touched);

    Ref<T> Thing;
    float Since = 0;
  };

  void CheckPouringAreas() const;
  void AdoptFishedItem();
  void Fill(Liquid& liquid);
  bool IsOnHeat() const;
  Routine RunBoil();
  bool Catch(const KivoPrefabReference& fish);
  void ReleaseCatch();

  bool TryFillFromSource();
  Contact FindMouths();
  Contact FindContainers();
  float PourAngle() const;
  bool IsTiltedFor(float since, float seconds) const;
  void TurnTo(float angle, float seconds, bool in_world);
  void ForgetTargets();

  float lastTimeFilled = 0;
  Target<LiquidContainer> lastContainerTouched;
  Target<Mouth> lastMouthTouched;
  Routine rotateRoutine;
  Routine boilRoutine;
  Ref<Item> itemOwner;
  Ref<Item> fishedItem;
  bool oldInfinite = false;
  float resetAngle = 0;
  Ref<AudioParams> pouringAudioParams;
};

}  // namespace kivo
