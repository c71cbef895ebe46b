/*
 * Cuts food into pieces and builds, loads and takes apart stacks of them. StackOn runs on the
 * dropped item: it finds or makes the stack, gets the upper piece through TakeUpperPiece, seats it
 * and refits the areas. Each piece hangs from the one below it in the hierarchy, so a piece's
 * parent is its lower neighbour, and only the top piece stays enabled. A whole item that was cut
 * is kept as a hidden child rather than destroyed. DetachSlice undoes one step and dissolves the
 * stack when a single piece is left, while CalculateAreasAndDepthSort rebuilds the same links from
 * the hierarchy alone.
 */
#include <tuple>

#include "core/assets/shared_prefab_references.h"
#include "core/attaching/hand.h"
#include "core/combining/combineable.h"
#include "core/containers/container.h"
#include "core/items/item.h"
#include "core/util/cs_transform.h"
#include "engine/data/field_pairs.h"
#include "engine/graphics/mesh_renderer.h"
#include "scenes/world/zell_destroyer.h"
#include "scenes/world/zell_extensions.h"
#include "world/collision/collision_area.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

namespace {

/// The touch area of a stack reaches a little below it, so that it is easy to grab.
constexpr float kTouchTaller = 0.25f;
constexpr float kTouchLower = 0.5f;
constexpr float kLoadedTouchLower = 0.1f;
/// A fresh stack's footprint is lifted a little off what it stands on.
constexpr float kGroundRaise = 0.06f;
constexpr float kSetUpDelay = 0.1f;

// Inactive children are searched too, so a piece is measured even while its drawing is switched
// off.
Ref<MeshRenderer> FirstMesh(const Ref<Item>& piece) {
  return piece ? piece->GetComponentInChildren<MeshRenderer>(Inactive::Include) : nullptr;
}

/// The piece's drawing, in the stack's space.
std::optional<Rectangle> MeshRectangle(const Ref<Item>& piece, const Ref<Item>& stack) {
  // A piece without a mesh gives no rectangle, and SetRect then leaves the area as it was.
  const Ref<MeshRenderer> mesh = FirstMesh(piece);
  if (!mesh) return std::nullopt;
  const Bounds bounds = mesh->GetBounds();
  const Vector3 corner = stack->GetObject()->InverseTransformPoint(bounds.Min());
  return Rectangle{corner.XY(), bounds.size.XY()};
}

// Either argument may be missing, and the area then keeps its former rectangle.
void SetRect(const Ref<CollisionArea>& area, std::optional<Rectangle> rect) {
  if (area && rect) area->BoxTestRect = *rect;
}

// The bottom drops by `lower` while the height grows by `taller`, so the top edge moves by the
// difference. With 0.5 and 0.25, a box from 0 to 1 becomes one from -0.5 to 0.75; with 0.1 and 0,
// it becomes -0.1 to 0.9.
Rectangle TouchRect(Rectangle rect, float lower, float taller) {
  rect.BlPos.y -= lower;
  rect.Size.y += taller;
  return rect;
}

// An inactive object ends the walk down its branch, so the whole items hidden in the pieces keep
// their own scale.
void ResetScales(const Ref<GameObject>& object) {
  if (!object->ActiveSelf()) return;
  object->SetLocalScale(Vector3::One());
  for (const Ref<GameObject>& child : List<Ref<GameObject>>(object->Children())) ResetScales(child);
}

void TakeFoodColours(Item& stack, const Item& food) {
  CopyInto(stack.Trashable, food.Trashable,
           std::tuple{&TrashableComponent::FoodPrimary, &TrashableComponent::FoodSecondary});
}

// This can only switch the flags on. One cashable ingredient is enough for the stack, and a later
// one that isn't cashable does not take it back.
void TakeCashable(Item& stack, const Item& from) {
  if (!from.Trashable.Enabled || !from.Trashable.Cashable) return;
  stack.Trashable.Enabled = true;
  stack.Trashable.Cashable = true;
}

// Inactive items are left out, which keeps the hidden whole items from being counted as pieces.
// The list is empty when the stack has no scale transform.
List<Ref<Item>> PiecesUnder(const Ref<Item>& stack) {
  const Ref<GameObject>& scale = stack->ScaleComponent.ScaleTransform;
  return scale ? scale->GetComponentsInChildren<Item>() : List<Ref<Item>>();
}

}  // namespace

Rectangle Combineable::CreateRectangleEncapsulatingAllMeshesInHierachy(Ref<GameObject> transform,
                                                                       CollisionAreaTypeEnum type) {
  // The bounds start as a point at the transform, so that point is always inside the result. With
  // one piece or none, nothing is added and the rectangle has no size.
  Bounds bounds(transform->Position(), Vector3());
  // Dropping the last entry relies on parents being listed before their children, as the pieces
  // form a chain from bottom to top.
  List<Ref<PlaysetObject>> found = transform->GetComponentsInChildren<PlaysetObject>();
  // The last is the top piece, which has a touch area of its own.
  if (!found.empty()) found.pop_back();
  for (const Ref<PlaysetObject>& each : found) {
    const Ref<CollisionArea> area = type == CollisionAreaTypeEnum::WorldCollision ? each->GroundBox()
                                    : each->TouchParser                           ? each->TouchParser->CBArea
                                                                                  : nullptr;
    if (area) bounds.Encapsulate(area->GetBounds());
  }
  const Vector3 centre = transform->InverseTransformPoint(bounds.center);
  return Rectangle{centre.XY() - bounds.size.XY() / 2, bounds.size.XY()};
}

// The new piece belongs to nothing yet and lies at its prefab's own position, so the caller must
// place and attach it. A top cut falls back on the bottom prefab when there is no top one; a
// bottom cut has no such fallback. Null means that no prefab was set or that the spawned object
// has no item.
Ref<Item> Combineable::Slice(SlicePart part) {
  const KivoPrefabReference* reference = &BottomSlicePrefabReference;
  if (part == SlicePart::Top) {
    reference = TopSlicePrefabReference.GetPrefab() ? &TopSlicePrefabReference : &BottomSlicePrefabReference;
    if (!reference->GetPrefab()) {
      Log::Error("Could not find either top och bottom slice prefab");
      return nullptr;
    }
  } else if (!reference->GetPrefab()) {
    Log::Error("Trying to slice (bottom) item that doesnt have a BOTTOM sliced version prefab assigned");
    return nullptr;
  }
  const Ref<GameObject> made = reference->GetPrefab();
  Ref<Item> piece =
      ZellExtensions::SpawnUnique(made, made->Position(), Quaternion::Identity(), reference->KivoPrefabGUID)
          ->GetComponent<Item>();
  if (!piece) return nullptr;
  piece->OriginalScale = Vector3::One();
  piece->Combine.IsSliced = true;
  return piece;
}

// Stacks, disabled items and items that hold something are refused before anything is spawned. On
// success the cut piece stands where the item stood, and the whole item is hidden inside it.
bool Combineable::JustSliceIt() {
  if (!Enabled || IsSliceCombo || !owner || owner->HasContent()) return false;
  if (!IsSliceable()) {
    Log::Error("Tried to slice a single food item without a bottom slice prefab! D:");
    return false;
  }
  const Vector2 bottom = owner->GroundBox() ? owner->GroundBox()->GetBottomCenterWorldPoint() : owner->Position().XY();
  const Ref<Item> piece = Slice(SlicePart::Bottom);
  if (!piece) return false;
  piece->SetPosition({bottom.x, bottom.y, 0});
  // The piece must take the owner's parent first. Once the owner hangs from the piece, its parent
  // is the piece itself.
  piece->DepthSorting.AttachToParentDepthSorter(owner->GetObject()->Parent(), false, -1);
  if (!IsSliced) {
    owner->DepthSorting.AttachToParentDepthSorter(piece->GetObject(), false, -1);
    owner->GetObject()->SetActive(false);
  }
  Poof(piece, piece->GetObject());
  piece->CookableComponent.ApplyColor();
  return true;
}

// Puts this item on `target` and returns the piece that now rests on the former top. That is the
// bottom one of several when a whole stack was dropped.
Ref<Item> Combineable::StackOn(Ref<Item> target) {
  bool held = false;
  bool in_container = false;
  const bool onto_stack = target->Combine.IsSliceCombo;
  // Read before StartStackFrom, which detaches the target from this parent.
  const Ref<GameObject> target_parent = target->GetObject()->Parent();
  Ref<Item> stack;
  Ref<Item> below;
  if (onto_stack) {
    stack = target;
    sliceCombo = stack;
    below = stack->Combine.TopSlice;
  } else {
    stack = StartStackFrom(target);
    if (!stack) return nullptr;
    below = stack->Combine.BottomSlice;
    held = stack->IsInHand;
    in_container = !held && target_parent && target_parent->GetComponent<Container>();
  }
  if (!below) return nullptr;

  // From here on this item may have been hidden or its object sent to be destroyed, depending on
  // the case that TakeUpperPiece chose.
  Ref<Item> upper = TakeUpperPiece(stack, below);
  if (!upper) return nullptr;

  // The piece sits on the one below, its bottom on the other's top.
  upper->DepthSorting.AttachToParentDepthSorter(below->GetObject(), false, -1);
  // The bottom piece of a dropped stack doesn't carry this mark, but it is no longer a bottom
  // piece here.
  upper->Combine.IsInSliceCombo = true;
  below->SetEnabled(false);
  const Ref<CollisionArea> below_area = below->GetComponent<CollisionArea>();
  const Ref<CollisionArea> upper_area = upper->GetComponent<CollisionArea>();
  if (below_area && upper_area) {
    // `reach` is how far the upper piece's origin lies above its own bottom. With the lower piece
    // at 2, its top at 2.3 and a reach of 0.2, the local height is 0.5: the origin goes to 2.5 and
    // the bottom to 2.3.
    const float top = below_area->GetTopWorldPoint().y;
    const float reach = Abs(upper_area->GetBottomWorldPoint().y - upper_area->Position().y);
    upper->GetObject()->SetLocalPosition({0, top + reach - below->Position().y, 0});
  }
  if (const Ref<MeshRenderer> mesh = FirstMesh(upper)) mesh->GetObject()->SetLocalScale(Vector3::One());
  // The scales go back to one before FitStackAreas measures, so a passing stretch isn't built into
  // the new areas.
  if (stack->ScaleComponent.ScaleTransform) stack->ScaleComponent.ScaleTransform->SetLocalScale(Vector3::One());

  FitStackAreas(stack);
  upper->DepthSorting.CalculateBaseThickness();
  TakeCashable(*stack, *owner);
  Poof(stack, upper->GetObject());
  stack->CookableComponent.ApplyColor();

  // Only a new stack lying free is moved; in a hand or a container its place is left alone. It
  // takes the target's x, and its height puts the footprint's half above the target's old bottom:
  // a bottom at 1 and a footprint 0.4 high give 1.2.
  if (!onto_stack && !held && !in_container && target->GroundBox() && stack->GroundBox()) {
    const float half = stack->GroundBox()->BoxTestRect.Size.y / 2;
    CSTransform::SetXAndY(stack->GetObject(), target->Position().x,
                          target->GroundBox()->GetBottomLeftWorldPoint().y + half);
  }
  ResetScales(stack->GetObject());
  return upper;
}

// Makes an empty stack in the target's place and gives it its bottom piece. It also sets this
// item's `sliceCombo`, which TakeUpperPiece relies on when the dropped item is itself a piece.
Ref<Item> Combineable::StartStackFrom(Ref<Item> target) {
  const Ref<SharedPrefabReferences> shared = SharedPrefabReferences::GetSharedInstance();
  const KivoPrefabReference* reference = shared ? &shared->StaticSliceComboPrefabReference : nullptr;
  if (!reference || !reference->GetPrefab()) {
    Log::Error("There is no template for a stack of slices");
    return nullptr;
  }
  Ref<Item> stack = ZellExtensions::SpawnUnique(reference->GetPrefab(), target->Position(), Quaternion::Identity(),
                                                reference->KivoPrefabGUID)
                        ->GetComponent<Item>();
  if (!stack) return nullptr;
  sliceCombo = stack;
  stack->DepthSorting.OverrideAddToBaseDepthHandlers();
  stack->PublicStart();
  stack->Combine.IsSliceCombo = true;

  // The parent is fetched before the target is detached, and the stack joins it a frame later in
  // YieldAndAttach. The hand mark is set at once, because StackOn reads it as soon as this
  // returns.
  if (const Ref<GameObject> parent = target->GetObject()->Parent()) {
    target->DepthSorting.DetachFromParentDepthSorter();
    stack->StartCountedCoroutine(YieldAndAttach(stack, parent));
    if (parent->GetComponent<Hand>()) stack->IsInHand = true;
  }

  // A target that is already a piece becomes the bottom itself. A whole one is cut, then hidden
  // under its new piece and remembered there as the original.
  const bool was_piece = target->Combine.IsSliced;
  const Ref<Item> below = was_piece ? target : target->Combine.Slice(SlicePart::Bottom);
  if (!below) return nullptr;
  below->Combine.sliceCombo = stack;
  below->DepthSorting.AttachToParentDepthSorter(stack->GetObject(), false, -1);
  if (const Ref<GameObject>& scale = stack->ScaleComponent.ScaleTransform) {
    // The piece must end up below the scale transform, since PiecesUnder and the area measurements
    // look only there.
    below->GetObject()->SetParent(scale, Keep::WorldPose);
    below->GetObject()->SetLocalPosition(Vector3());
    below->GetObject()->SetLocalRotation(Quaternion::Identity());
  }
  stack->Combine.BottomSlice = below;
  below->SetEnabled(false);
  if (!was_piece) {
    below->Combine.originalObject = target;
    target->DepthSorting.AttachToParentDepthSorter(below->GetObject(), false, -1);
    target->GetObject()->SetActive(false);
  }
  // The height of this area, taken from the bottom piece, later serves as the height of the whole
  // stack's footprint in FitStackAreas.
  SetRect(stack->Combine.CombineArea, MeshRectangle(below, stack));
  TakeFoodColours(*stack, *target);
  TakeCashable(*stack, *target);
  return stack;
}

// Three cases: a dropped stack hands over all its pieces, a dropped piece is used as it is, and a
// whole item is cut and hidden in its new top piece. Each also updates the stack's `TopSlice`.
Ref<Item> Combineable::TakeUpperPiece(Ref<Item> stack, Ref<Item> below) {
  if (IsSliceCombo) return MovePiecesOnto(stack, below);
  if (IsSliced) {
    stack->Combine.TopSlice = owner;
    owner->GetObject()->SetRotation(Quaternion::Identity());
    return owner;
  }
  Ref<Item> upper = Slice(SlicePart::Top);
  if (!upper) return nullptr;
  upper->Combine.sliceCombo = stack;
  upper->Combine.originalObject = owner;
  stack->Combine.TopSlice = upper;
  owner->DepthSorting.AttachToParentDepthSorter(upper->GetObject(), false, -1);
  owner->GetObject()->SetActive(false);
  CSTransform::SetLocalXAndY(owner->GetObject(), 0, 0);
  return upper;
}

// Rebuilds the chain on top of `below`. With pieces A and B dropped on T, A goes under T and B
// under A in the hierarchy; A is returned and B becomes the stack's top.
Ref<Item> Combineable::MovePiecesOnto(Ref<Item> stack, Ref<Item> below) {
  // The dropped stack gives all its pieces, and goes.
  if (!BottomSlice) BottomSlice = TopSlice;
  const Ref<Item> upper = BottomSlice;
  stack->Combine.TopSlice = TopSlice;
  Ref<Item> onto = below;
  for (const Ref<Item>& piece : PiecesUnder(owner)) {
    piece->DepthSorting.AttachToParentDepthSorter(onto->GetObject(), false, -1);
    if (const Ref<GameObject>& scale = piece->ScaleComponent.ScaleTransform) scale->SetLocalScale(Vector3::One());
    piece->Combine.sliceCombo = stack;
    onto = piece;
  }
  // Whatever still hangs from the dropped stack, such as hidden whole items, must move out before
  // the object is destroyed with its children.
  const Ref<GameObject> dropped = owner->GetObject();
  for (const Ref<Item>& left : dropped->GetComponentsInChildren<Item>(Inactive::Include)) {
    // The list was made before the moves. An item whose parent has already been moved is no longer
    // below the dropped stack, so it is skipped and stays with that parent.
    if (left != owner && left->GetObject()->IsAtOrBelow(dropped)) {
      left->DepthSorting.AttachToParentDepthSorter(stack->GetObject(), false, -1);
    }
  }
  owner->DepthSorting.DetachFromParentDepthSorter();
  ZellDestroyer::Destroy(dropped);
  return upper;
}

// The footprint is as wide as the pieces but only as high as the bottom one, so a tall stack
// doesn't claim more ground. `CombineArea` must therefore be set before this runs.
void Combineable::FitStackAreas(Ref<Item> stack) {
  const Ref<GameObject>& scale = stack->ScaleComponent.ScaleTransform;
  if (!scale) return;
  const Combineable& combine = stack->Combine;
  const float combine_height = combine.CombineArea ? combine.CombineArea->BoxTestRect.Size.y : 0;
  const Rectangle all = CreateRectangleEncapsulatingAllMeshesInHierachy(scale, CollisionAreaTypeEnum::WorldCollision);
  if (const Ref<CollisionArea>& ground = stack->GroundBox()) {
    ground->BoxTestRect = Rectangle{all.BlPos, {all.Size.x, combine_height}};
  }
  if (stack->TouchParser && stack->TouchParser->CBArea) {
    stack->TouchParser->CBArea->BoxTestRect =
        TouchRect(CreateRectangleEncapsulatingAllMeshesInHierachy(scale, CollisionAreaTypeEnum::Touch), kTouchLower,
                  kTouchTaller);
  }
  if (const Ref<CollisionArea>& ground = stack->GroundBox()) ground->BoxTestRect.BlPos.y += kGroundRaise;
  // The next drop is tested against the new top piece.
  SetRect(combine.AlternativeCombineArea, MeshRectangle(combine.TopSlice, stack));
}

// The piece under the top becomes the new top, and the areas are measured again without the lifted
// one.
void Combineable::DetachSlice() {
  if (!owner) {
    Log::Error("Missing owner on combineable when attempting to detach slice");
    return;
  }
  const Ref<Item> stack = sliceCombo;
  if (!stack) {
    Log::Error("Attempting to detach slice but there is no slicecombo");
    return;
  }
  Combineable& combo = stack->Combine;
  const std::string path = owner->GetObject()->HierarchyName();
  const Ref<Item> top = combo.TopSlice;
  if (!top) {
    Log::Error("Top Slice of combo is null when attempting to detach {}", path);
    return;
  }
  // Read before the detach below, which takes the piece away from its lower neighbour.
  const Ref<GameObject> under = top->GetObject()->Parent();
  if (!under) {
    Log::Error("Top slice of combo has no parent transform when attempting to detach {}", path);
    return;
  }
  combo.TopSlice = under->GetComponent<Item>();
  if (!combo.TopSlice) {
    Log::Error("New top slice of combo has no item component when attempting to detahc {}", path);
    return;
  }
  // StackOn and the loading code disable every covered piece, so the newly bared one has to be
  // switched on again.
  combo.TopSlice->SetEnabled(true);
  owner->DepthSorting.DetachFromParentDepthSorter();
  IsInSliceCombo = false;
  if (const Ref<MeshRenderer> mesh = FirstMesh(owner)) mesh->GetObject()->SetLocalScale(Vector3::One());

  const Ref<GameObject> scale = stack->ScaleComponent.ScaleTransform;
  if (!scale) {
    Log::Error("Missing scaletransform on combineable on detach {}", path);
    return;
  }
  scale->SetLocalScale(Vector3::One());
  // This has to follow the detach: the measurement leaves out the last piece found, which must now
  // be the new top and not the one being lifted.
  if (stack->TouchParser && stack->TouchParser->CBArea) {
    stack->TouchParser->CBArea->BoxTestRect =
        TouchRect(CreateRectangleEncapsulatingAllMeshesInHierachy(scale, CollisionAreaTypeEnum::Touch), kTouchLower,
                  kTouchTaller);
  } else {
    Log::Info("The touch input parser is null when detaching slice {}", path);
  }
  const std::optional<Rectangle> top_rect = MeshRectangle(combo.TopSlice, stack);
  if (!top_rect) {
    Log::Error("Missing top slice mesh renderer");
    return;
  }
  SetRect(combo.AlternativeCombineArea, top_rect);
  ResetScales(stack->GetObject());

  // In a stack of A, B and C, lifting C leaves B on top and the stack stays. Lifting B then leaves
  // A as both top and bottom, and the stack is dissolved.
  if (combo.TopSlice != combo.BottomSlice) return;
  // One piece left: it takes the stack's place.
  const Ref<Item> last = combo.BottomSlice;
  // Parent and water are noted while the stack still has them, and the last piece is moved out
  // before the stack is destroyed, or it would go with it.
  const Ref<GameObject> place = stack->GetObject()->Parent();
  const Ref<SurfaceCollider> water = stack->AttachedToWaterSurface;
  stack->DepthSorting.DetachFromParentDepthSorter();
  if (place) {
    last->DepthSorting.AttachToParentDepthSorter(place, false, -1);
  } else {
    last->DepthSorting.DetachFromParentDepthSorter();
  }
  if (water) last->AttachToWater(water, true);
  if (const Ref<GameObject>& its_scale = last->ScaleComponent.ScaleTransform) its_scale->SetLocalScale(Vector3::One());
  ZellDestroyer::Destroy(stack->GetObject());
}

// The plain form returns every item in the hierarchy, active or not. The forced form tests each
// item's own active flag, so an active item inside a hidden one is dropped from the list too.
List<Ref<Item>> Combineable::GetAllDeactivatedChildItems(bool forceDeactivation) const {
  if (!owner) return {};
  List<Ref<Item>> items = owner->GetComponentsInChildren<Item>(Inactive::Include);
  if (forceDeactivation) items.RemoveIf([](const Ref<Item>& item) { return item->GetObject()->ActiveSelf(); });
  return items;
}

Routine Combineable::CalculateAreasAndDepthSortDelayed() {
  // Set before the wait, so the attempt already shows as made while the delay runs.
  hasTriedCalculatingAreasAndDepthSortDelayed = true;
  co_await Seconds(kSetUpDelay);
  CalculateAreasAndDepthSort();
}

void Combineable::CalculateAreasAndDepthSort() {
  if (hasCalculatedAreasAndDepthSort || !owner) return;
  // Set before the work begins, so a later call returns at once, even after the empty case below.
  hasCalculatedAreasAndDepthSort = true;
  const List<Ref<Item>> pieces = PiecesUnder(owner);
  if (pieces.empty()) {
    // A stack with nothing on it is no stack.
    owner->DepthSorting.DetachFromParentDepthSorter();
    ZellDestroyer::Destroy(owner->GetObject());
    return;
  }
  BottomSlice = pieces.front();
  List<Ref<Item>> kept;
  // Whole items lie directly under the stack, while the pieces lie below its scale transform.
  for (const Ref<GameObject>& child : owner->GetObject()->Children()) {
    const Ref<Item> item = child->GetComponent<Item>();
    if (item && !item->Combine.IsSliceCombo) kept.Add(item);
  }
  for (int i = 0; i < pieces.Count(); ++i) {
    Combineable& piece = pieces[i]->Combine;
    piece.IsSliced = true;
    piece.IsInSliceCombo = true;
    piece.sliceCombo = owner;
    if (i + 1 < pieces.Count()) {
      pieces[i]->SetEnabled(false);
    } else {
      TopSlice = pieces[i];
    }
    // Kept items are paired with pieces by order: the first belongs to the bottom piece, the
    // second to the one above. When there are fewer of them, the upper pieces get no original.
    if (kept.HasIndex(i)) piece.originalObject = kept[i];
  }
  TopSlice->SetEnabled(true);
  // The loop marked every piece, but the bottom one must not count as lying on another.
  BottomSlice->Combine.IsInSliceCombo = false;

  SetRect(CombineArea, MeshRectangle(BottomSlice, owner));
  const Ref<GameObject>& scale = owner->ScaleComponent.ScaleTransform;
  const float combine_height = CombineArea ? CombineArea->BoxTestRect.Size.y : 0;
  const Rectangle all = CreateRectangleEncapsulatingAllMeshesInHierachy(scale, CollisionAreaTypeEnum::WorldCollision);
  if (const Ref<CollisionArea>& ground = owner->GroundBox()) {
    ground->BoxTestRect = Rectangle{all.BlPos, {all.Size.x, combine_height}};
  }
  if (owner->TouchParser && owner->TouchParser->CBArea) {
    owner->TouchParser->CBArea->BoxTestRect = TouchRect(
        CreateRectangleEncapsulatingAllMeshesInHierachy(scale, CollisionAreaTypeEnum::Touch), kLoadedTouchLower, 0);
  }
  SetRect(AlternativeCombineArea, MeshRectangle(TopSlice, owner));
  TakeFoodColours(*owner, *BottomSlice);
  owner->DepthSorting.CalculateBaseThickness();
}

// The arguments are taken by value because the routine outlives the call that started it. Either
// object may be gone after the frame, hence the check.
Routine Combineable::YieldAndAttach(Ref<Item> stack, Ref<GameObject> parent) {
  co_await NextFrame();
  if (stack && parent) stack->DepthSorting.AttachToParentDepthSorter(parent, false, -1);
}

}  // namespace kivo
