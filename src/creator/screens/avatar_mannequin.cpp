/*
 * Poses and dresses a character rig and tells how much room each feature category takes on it.
 * FindParts looks up the helpers and the named areas, and later methods test for those that are
 * missing. ShowFeatureSet makes a whole change in a fixed order but does not measure depth; a
 * caller asks for that with ScheduleRefreshDepthSorting, and a late update carries it out once the
 * delay has passed.
 */
#include "creator/screens/avatar_mannequin.h"

#include "characters/face/face_animator.h"
#include "characters/limbs/arm_animator.h"
#include "characters/limbs/leg_animator.h"
#include "characters/pools/character_pool.h"
#include "characters/rig/character_part_helper.h"
#include "core/update/behaviour_updater.h"
#include "creator/screens/character_item_helper.h"
#include "engine/base/enum_name.h"
#include "engine/data/register.h"
#include "engine/graphics/renderer.h"
#include "engine/scene/time.h"
#include "render/animation/mesh_animator.h"
#include "render/mesh/svg_mesh_interface.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_COMPONENT(AvatarMannequin, ComponentContainer, BlinkBehaviour, FaceAnimator);
REGISTER_STATE(AvatarMannequin, CharacterPartHelper, CharacterItemHelper, ScaleTransform, blushArea, eyebrowsArea,
               noseArea, mouthArea, wrinklesArea);

namespace {

constexpr const char* kHeadPivot = "ScaleTransform/HeadPivot";
/// The ages from transform 2 on: the root and its scale transform keep their own pose.
constexpr int kFirstPosedTransform = 2;

// A missing animator or renderer gives zero bounds, so the category switch below needs no test of
// its own for them.
Bounds RendererBounds(const Ref<MeshAnimator>& animator) {
  if (!animator) return {};
  const Ref<Renderer> renderer = animator->GetComponent<Renderer>();
  return renderer ? renderer->GetBounds() : Bounds{};
}

Bounds AreaBounds(const Ref<CollisionArea>& area) { return area ? area->GetBounds() : Bounds{}; }

}  // namespace

void AvatarMannequin::Awake() {
  // Comes before the container's own Awake, so the parts are already set when that runs.
  FindParts();
  ComponentContainer::Awake();
}

void AvatarMannequin::OnValidate() { FindParts(); }

void AvatarMannequin::FindParts() {
  CharacterPartHelper = GetComponent<kivo::CharacterPartHelper>();
  CharacterItemHelper = GetComponent<kivo::CharacterItemHelper>();
  ScaleTransform = GetObject()->Find("ScaleTransform");
  // Cleared first, so that a second run keeps no area from an earlier hierarchy. Without a head
  // pivot they stay null, and the categories that rest on them report zero bounds.
  blushArea = eyebrowsArea = noseArea = mouthArea = wrinklesArea = nullptr;
  const Ref<GameObject> head = GetObject()->Find(kHeadPivot);
  if (!head) return;
  // Each area is told by its name. If two share one, the later in the list wins.
  for (const Ref<CollisionArea>& area : head->GetComponents<CollisionArea>()) {
    if (area->AreaName == "BlushArea") blushArea = area;
    if (area->AreaName == "EyebrowsArea") eyebrowsArea = area;
    if (area->AreaName == "NoseArea") noseArea = area;
    if (area->AreaName == "MouthArea") mouthArea = area;
    if (area->AreaName == "WrinklesArea") wrinklesArea = area;
  }
}

void AvatarMannequin::OnEnable() {
  ComponentContainer::OnEnable();
  Subscribed.Join(BehaviourUpdater::UpdateBehaviours, this);
  Subscribed.Join(BehaviourUpdater::LateUpdateBehaviours, this);
}

void AvatarMannequin::ManagedLateUpdate() {
  if (!shouldRefreshSorting || Time::Now() < timeToRefreshSorting) return;
  shouldRefreshSorting = false;
  DepthSorting.CalculateBaseThickness();
}

void AvatarMannequin::ScheduleRefreshDepthSorting() {
  // Each call moves the time back again, so a burst of changes ends in one measurement: calls at
  // 1.000 and 1.005 seconds lead to a single one in the first late update from 1.015 on.
  shouldRefreshSorting = true;
  timeToRefreshSorting = Time::Now() + RefreshSortingDelay;
}

void AvatarMannequin::ShowFeatureSet(const CharacterFeatureSet& featureSet) {
  // The old hat and mask come off before the age moves the transforms, so they are not carried
  // along into the new pose.
  if (CharacterItemHelper) CharacterItemHelper->DetachFromHierarchy();
  if (const Ref<CharacterPool> pool = CharacterPool::Instance()) {
    pool->ApplyTransformDataForAge(GetObject(), featureSet.Age, kFirstPosedTransform);
  }
  if (CharacterPartHelper) {
    // Has to follow the age's pose and precede the features, so that the positions it takes are
    // those of the new age and not of the one shown before.
    CharacterPartHelper->UpdateOriginalPositions();
    CharacterPartHelper->ApplyFeatureSet(featureSet, false);
  }
  if (!CharacterItemHelper) return;
  CharacterItemHelper->ApplyItemsFromFeatureSet(featureSet, true, true);
  // Asked only after the new items are on, since the answer depends on them. It also has to follow
  // ApplyFeatureSet, which would otherwise bring the hair and ears back.
  if (!CharacterItemHelper->ShouldShowHairAndEars() && CharacterPartHelper) CharacterPartHelper->HideHairAndEars();
}

void AvatarMannequin::SetSVGTolerance(SVGToleranceLevel tolerance) {
  // Looked up on each call, because dressing changes which meshes hang on the rig.
  for (const Ref<SvgMeshInterface>& mesh : GetObject()->GetComponentsInChildren<SvgMeshInterface>()) {
    mesh->ToleranceLevel = tolerance;
    mesh->RefreshMesh();
  }
}

Bounds AvatarMannequin::EncapsulateAnimator(Bounds bounds, const Ref<MeshAnimator>& animator) {
  // A part that has nothing loaded is left out, so it cannot stretch the box. The box is passed by
  // value: callers have to take the result.
  if (animator && animator->IsLoaded()) bounds.Encapsulate(RendererBounds(animator));
  return bounds;
}

Bounds AvatarMannequin::GetBoundsForFeatureCategory(CharacterFeatureCategoryEnum category) const {
  using C = CharacterFeatureCategoryEnum;
  // The member bears the name of its type and hides it inside the class, so the type needs its
  // namespace here.
  const kivo::CharacterPartHelper* parts = CharacterPartHelper ? &*CharacterPartHelper : nullptr;
  Bounds world;
  switch (category) {
    case C::Blush: world = AreaBounds(blushArea); break;
    case C::Eyebrows: world = AreaBounds(eyebrowsArea); break;
    case C::Eyes: world = parts ? RendererBounds(parts->EyesAnimator) : Bounds{}; break;
    // Freckles have no area of their own and are framed like the nose.
    case C::Freckles:
    case C::Nose: world = AreaBounds(noseArea); break;
    case C::Mouth: world = AreaBounds(mouthArea); break;
    case C::Wrinkles: world = AreaBounds(wrinklesArea); break;
    case C::Scar: world = parts ? RendererBounds(parts->ScarAnimator) : Bounds{}; break;
    case C::Hair:
      if (!parts) break;
      // The head starts the box, so a character without hair still gets a sensible frame. Ears and
      // hair only widen it.
      world = RendererBounds(parts->HeadAnimator);
      for (const Ref<MeshAnimator>& animator :
           {parts->EarsAnimator, parts->HairFrontAnimator, parts->HairBackAnimator}) {
        world = EncapsulateAnimator(world, animator);
      }
      break;
    case C::Beard:
      // The mouth area plays the same part for a shaven face.
      world = AreaBounds(mouthArea);
      if (!parts) break;
      world = EncapsulateAnimator(world, parts->FacialHairFrontAnimator);
      world = EncapsulateAnimator(world, parts->FacialHairBackAnimator);
      break;
    case C::Clothes: {
      if (!parts) break;
      world = RendererBounds(parts->ShirtFrontAnimator);
      // Arms and legs may widen the box but must not push it sideways. A shirt from -1 to 1 has
      // its center at 0; a sleeve out to -3 makes the box -3 to 1 with its center at -1. Putting
      // the center back gives -2 to 2, still 4 wide and again centered on the shirt.
      const float shirtCenterX = world.center.x;
      world = EncapsulateAnimator(world, parts->ShirtBackAnimator);
      for (const auto& arm : {parts->SleeveLeftAnimator, parts->SleeveRightAnimator}) {
        if (arm) world = EncapsulateAnimator(world, arm->GetClothingAnimator());
      }
      for (const auto& leg : {parts->PantLeftAnimator, parts->PantRightAnimator}) {
        if (leg) world = EncapsulateAnimator(world, leg->GetClothingAnimator());
      }
      world.center.x = shirtCenterX;
      break;
    }
    case C::Hat: world = CharacterItemHelper ? CharacterItemHelper->GetHatBounds() : Bounds{}; break;
    case C::Mask: world = CharacterItemHelper ? CharacterItemHelper->GetMaskBounds() : Bounds{}; break;
    default: Log::Warning("Unsupported category: {}", EnumName(category)); return {};
  }
  if (!ScaleTransform) return world;
  // Takes the mannequin's own scale out of the result: with the scale transform at 1.54 and
  // nothing else scaled, a part 3.08 wide in the world is reported as 2. Abs keeps a mirrored rig
  // from giving negative sizes.
  return {ScaleTransform->InverseTransformPoint(world.center), Abs(ScaleTransform->InverseTransformVector(world.size))};
}

Vector2 AvatarMannequin::GetMouthCenter() const { return mouthArea ? mouthArea->GetWorldCenter() : Position().XY(); }

}  // namespace kivo
