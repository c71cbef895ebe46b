#pragma once

#include "core/assets/kivo_prefab_reference.h"
#include "core/combining/combine_id.h"
#include "core/objects/kivo_component.h"
#include "engine/scene/routine.h"
#include "scenes/records/record_fwd.h"

namespace kivo {

class CollisionArea;
class Item;
struct Rectangle;

enum class SlicePart { Top, Bottom };
enum class CollisionAreaTypeEnum { WorldCollision, Touch };

/// Lets food that is dropped on other food turn into a dish, or be sliced and stacked.
class Combineable : public KivoComponent {
 public:
  struct SerializableCombineable {
    bool IsSliced = false;

    DECLARE_KEPT_RECORD(SerializableCombineable, Combineable);
  };

  static inline List<Ref<Combineable>> AllCombineables;

  bool SliceInCookingContainer = false;
  CombineIDEnum CombineID = CombineIDEnum::None;
  Ref<CollisionArea> CombineArea;
  /// When set, dropped items are tested against this one: the top of a stack.
  Ref<CollisionArea> AlternativeCombineArea;
  /// This item is a stack.
  bool IsSliceCombo = false;
  /// This item is a piece of a stack, but not its bottom piece.
  bool IsInSliceCombo = false;
  bool IsSliced = false;
  KivoPrefabReference BottomSlicePrefabReference;
  KivoPrefabReference TopSlicePrefabReference;
  Ref<Item> BottomSlice;
  Ref<Item> TopSlice;
  Ref<Item> owner;
  /// On a piece: the stack that it was put into, and the whole item that it was cut from.
  Ref<Item> sliceCombo;
  Ref<Item> originalObject;

  void Awake(const Ref<ComponentContainer>& container) override;
  void OnOwnerEnable() override;
  void OnOwnerStart() override;

  bool Combine() { return static_cast<bool>(CombineAndReturn()); }
  /// Returns what now stands for the dropped item: the dish, or its piece on the stack. None when nothing changed.
  Ref<Item> CombineAndReturn();

  Ref<Item> Slice(SlicePart part);
  /// Cuts the item where it lies, as a pan does.
  bool JustSliceIt();
  /// Lifts this top piece off its stack.
  void DetachSlice();
  /// With `forceDeactivation`, only the whole items that are kept hidden in the pieces.
  List<Ref<Item>> GetAllDeactivatedChildItems(bool forceDeactivation) const;
  /// In the space of `transform`, and without the top piece.
  static Rectangle CreateRectangleEncapsulatingAllMeshesInHierachy(Ref<GameObject> transform,
                                                                   CollisionAreaTypeEnum type);
  /// Rebuilds a stack's links and areas from its hierarchy, once.
  void CalculateAreasAndDepthSort();

 private:
  bool IsSliceable() const;
  bool CanBeDroppedOn(const Combineable& other) const;
  Ref<Item> CombineInto(const KivoPrefabReference& dish, Ref<Item> target);
  static void Poof(Ref<Item> activeObject, Ref<GameObject> transform);

  Ref<Item> StackOn(Ref<Item> target);
  Ref<Item> StartStackFrom(Ref<Item> target);
  Ref<Item> MovePiecesOnto(Ref<Item> stack, Ref<Item> below);
  Ref<Item> TakeUpperPiece(Ref<Item> stack, Ref<Item> below);
  /// Footprint, touch area and top of a stack that has just grown.
  static void FitStackAreas(Ref<Item> stack);
  Routine CalculateAreasAndDepthSortDelayed();
  static Routine YieldAndAttach(Ref<Item> stack, Ref<GameObject> parent);

  bool hasCalculatedAreasAndDepthSort = false;
  bool hasTriedCalculatingAreasAndDepthSortDelayed = false;
};

}  // namespace kivo
