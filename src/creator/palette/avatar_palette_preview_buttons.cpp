/*
 * Draws palette buttons that show a choice on a small mannequin, or a hat or mask alone, clipped
 * to the button by the stencil buffer. A mannequin button borrows its figure from the manager's
 * pool in Awake, and each SetItem or mannequin change dresses it, frames it and then renews the
 * stencil values. CleanUp hands the borrowed figure or item back. The body type and clothes
 * buttons reuse this path and differ in the feature set they pass on, the body type one also in
 * its framing.
 */
#include "creator/palette/avatar_palette_preview_buttons.h"

#include "characters/pools/character_pool.h"
#include "characters/rig/character_part_helper.h"
#include "core/items/item.h"
#include "core/util/cs_transform.h"
#include "creator/features/character_feature_asset.h"
#include "creator/palette/avatar_palette_controller.h"
#include "creator/palette/avatar_palette_items.h"
#include "creator/screens/avatar_interface_manager.h"
#include "creator/screens/avatar_mannequin.h"
#include "creator/screens/character_item_helper.h"
#include "engine/data/register.h"
#include "render/mesh/svg_mesh_interface.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {

REGISTER_COMPONENT(AvatarPalettePreviewButton, AvatarPaletteButton, maskSVGInterface, MaxScale);
REGISTER_STATE(AvatarPalettePreviewButton, previewMannequin, feature, stencilReference);
REGISTER_COMPONENT(AvatarPaletteBodyTypeButton, AvatarPalettePreviewButton);
REGISTER_COMPONENT(AvatarPaletteClothesButton, AvatarPalettePreviewButton);
REGISTER_COMPONENT(AvatarPaletteItemButton, AvatarPaletteButton, maskSVGInterface, pivot);
REGISTER_STATE(AvatarPaletteItemButton, feature, stencilReference);

namespace {

constexpr int kCopyLayer = AvatarInterfaceManager::MANNEQUIN_COPY_CAMERA_LAYER;
/// The ages are posed from the rig's third transform on: the root and its scale transform keep their own.
constexpr int kFirstPosedTransform = 2;
/// The preview mannequin stands this far behind its mask.
constexpr float kMannequinDepth = 0.4f;

Ref<SvgMeshInterface> MaskOn(const Ref<GameObject>& button) {
  const Ref<GameObject> mask = button->Find("PreviewMask");
  return mask ? mask->GetComponent<SvgMeshInterface>() : nullptr;
}

// Null for items that are not features, such as body types. Limb items derive from the feature
// item, so they pass the cast.
Ref<CharacterFeatureAsset> FeatureOf(const std::shared_ptr<AvatarPaletteItem>& item) {
  const auto feature = std::dynamic_pointer_cast<AvatarPaletteFeatureItem>(item);
  return feature ? feature->Feature : nullptr;
}

const AvatarFeatureSet& FrontSet() { return AvatarInterfaceManager::Instance()->frontFeatureSet->Value; }

}  // namespace

// The character, small

void AvatarPalettePreviewButton::OnValidate() {
  AvatarPaletteButton::OnValidate();
  maskSVGInterface = MaskOn(GetObject());
  if (maskSVGInterface) maskSVGInterface->GetObject()->SetLayer(kCopyLayer);
  GetObject()->SetLayer(kCopyLayer);
}

void AvatarPalettePreviewButton::Awake() {
  const Ref<AvatarInterfaceManager> manager = AvatarInterfaceManager::Instance();
  // The mannequin is taken before the base Awake, because PopulateThumbnailSVGInterfaces adds
  // nothing while there is none. The mask has to be set by now, as its object is used without a
  // check.
  previewMannequin = manager->MannequinPool.AcquireObject(maskSVGInterface->GetObject());
  CSTransform::SetLocalZ(previewMannequin->GetObject(), kMannequinDepth);
  AvatarPaletteButton::Awake();
  for (const Ref<SvgMeshInterface>& thumbnail : thumbnailSVGInterfaces) thumbnail->GetObject()->SetLayer(kCopyLayer);
}

void AvatarPalettePreviewButton::PopulateThumbnailSVGInterfaces(List<Ref<SvgMeshInterface>>& list) {
  if (!previewMannequin) return;
  for (const Ref<SvgMeshInterface>& mesh :
       previewMannequin->GetObject()->GetComponentsInChildren<SvgMeshInterface>(Inactive::Include)) {
    list.Add(mesh);
  }
}

void AvatarPalettePreviewButton::Start() {
  AvatarPaletteButton::Start();
  ZellSerialization::SetupDepth(previewMannequin);
  previewMannequin->DepthSorting.AttachToParentDepthSorter(maskSVGInterface->GetObject(), false, -1);
}

// The order matters: feature is set before UpdatePreview, which reads it to decide on hats, masks
// and framing, and the stencil values come after the dressing so that they reach the items just
// put on.
void AvatarPalettePreviewButton::SetItem(const std::shared_ptr<AvatarPaletteItem>& item, int index) {
  stencilReference = PaletteStencilReference(index);
  AvatarPaletteButton::SetItem(item, index);
  feature = FeatureOf(item);
  UpdatePreview(FrontSet());
  UpdateStencilProperties();
  previewMannequin->DepthSorting.CalculateBaseThickness();
}

void AvatarPalettePreviewButton::OnMannequinChanged(const AvatarFeatureSet& featureSet) {
  if (!Item) return;
  SetSelected(Item->IsSelected());
  UpdatePreview(featureSet);
  UpdateStencilProperties();
}

void AvatarPalettePreviewButton::UpdateStencilProperties() {
  if (maskSVGInterface) {
    maskSVGInterface->SetStencilReference(stencilReference);
    // The write mask 127 covers the low seven bits, so drawing the mask leaves bit 128, the
    // container's layer, as it was.
    maskSVGInterface->SetStencilWriteMask(AvatarPaletteController::PREVIEW_BUTTON_STENCIL_LAYER);
  }
  const int composite = GetCompositeStencilReference();
  for (const Ref<SvgMeshInterface>& thumbnail : thumbnailSVGInterfaces) thumbnail->SetStencilReference(composite);
  if (previewMannequin && previewMannequin->CharacterItemHelper)
    previewMannequin->CharacterItemHelper->UpdateMasking(true, composite);
}

bool AvatarPalettePreviewButton::ShouldCategoryPreviewButtonsShowHats(CharacterFeatureCategoryEnum category) {
  return category != CharacterFeatureCategoryEnum::Hair;
}

bool AvatarPalettePreviewButton::ShouldCategoryPreviewButtonsShowMasks(CharacterFeatureCategoryEnum category) {
  using C = CharacterFeatureCategoryEnum;
  const int value = static_cast<int>(category);
  // The range test relies on the enum order: a category placed between LegLeft and Head gets masks
  // in its preview too.
  return (value >= static_cast<int>(C::LegLeft) && value <= static_cast<int>(C::Head)) || category == C::Clothes ||
         category == C::Hat || category == C::Mask;
}

// Redresses a mannequin that may still carry its last look. The scale goes back to one so that an
// earlier fit doesn't carry over, and items come off before the age moves the transforms. Original
// positions are taken from the new pose before the features are applied. Hair and ears are hidden
// last, since whether they show is asked once the items are on and the feature set has been
// applied.
void DressPreviewMannequin(AvatarMannequin& mannequin, const CharacterFeatureSet& look, bool showHat, bool showMask) {
  if (mannequin.ScaleTransform) mannequin.ScaleTransform->SetLocalScale(Vector3::One());
  if (mannequin.CharacterItemHelper) mannequin.CharacterItemHelper->DetachFromHierarchy();
  if (const Ref<CharacterPool> pool = CharacterPool::Instance())
    pool->ApplyTransformDataForAge(mannequin.GetObject(), look.Age, kFirstPosedTransform);
  if (mannequin.CharacterPartHelper) {
    mannequin.CharacterPartHelper->UpdateOriginalPositions();
    mannequin.CharacterPartHelper->ApplyFeatureSet(look, false);
  }
  if (!mannequin.CharacterItemHelper) return;
  mannequin.CharacterItemHelper->ApplyItemsFromFeatureSet(look, showHat, showMask);
  if (!mannequin.CharacterItemHelper->ShouldShowHairAndEars() && mannequin.CharacterPartHelper)
    mannequin.CharacterPartHelper->HideHairAndEars();
}

// The set is taken by value because the item's partial set is laid over it; the caller's set stays
// unchanged.
void AvatarPalettePreviewButton::UpdatePreview(AvatarFeatureSet featureSet) {
  // The character as she would look with this choice.
  if (Item) featureSet.OverrideWithFeatureSet(Item->GetFeatureSet());
  const bool showHat = !feature || ShouldCategoryPreviewButtonsShowHats(feature->Category);
  const bool showMask = !feature || ShouldCategoryPreviewButtonsShowMasks(feature->Category);
  DressPreviewMannequin(*previewMannequin, featureSet.GetCharacterFeatureSet(), showHat, showMask);
  // Dressing can bring in new items, so the layer is set afterwards.
  if (previewMannequin->CharacterItemHelper) previewMannequin->CharacterItemHelper->SetLayer(kCopyLayer);
  RepositionMannequin();
}

// Fits the feature's part of the body into the button and centres it. For bounds of 1.8 by 1
// centred at (0.4, 1), the scale is 1 / (1.8 + 0.2) = 0.5, unless MaxScale is smaller, and the
// mannequin moves to (-0.2, -0.5). The added 0.2 leaves a margin and keeps empty bounds from
// dividing by zero. Without a feature the scale of one from the dressing stays.
void AvatarPalettePreviewButton::RepositionMannequin() {
  if (!feature) return;
  const Bounds bounds = previewMannequin->GetBoundsForFeatureCategory(feature->Category);
  const float largest = Max(bounds.size.x, bounds.size.y);
  const float scale = Min(1 / (largest + 0.2f), MaxScale);
  if (previewMannequin->ScaleTransform) CSTransform::SetLocalScaleXAndY(previewMannequin->ScaleTransform, scale, scale);
  CSTransform::SetLocalXAndY(previewMannequin->GetObject(), -bounds.center.XY() * scale);
}

// Undoes what the button did to the shared meshes before the mannequin goes back: layer, masking
// and stencil reference are reset, and worn items are returned first so they don't travel with it
// into the pool. If the manager is already gone, the reference is just dropped.
void AvatarPalettePreviewButton::CleanUp() {
  for (const Ref<SvgMeshInterface>& thumbnail : thumbnailSVGInterfaces) {
    if (!thumbnail) continue;
    thumbnail->GetObject()->SetLayer(0);
    thumbnail->isMasked = false;
    thumbnail->SetStencilReference(1);
  }
  if (previewMannequin) {
    if (previewMannequin->CharacterItemHelper) previewMannequin->CharacterItemHelper->ReturnItems();
    if (const Ref<AvatarInterfaceManager> manager = AvatarInterfaceManager::Instance())
      manager->MannequinPool.RecycleObject(previewMannequin);
  }
  previewMannequin = nullptr;
}

// Each body type

void AvatarPaletteBodyTypeButton::UpdatePreview(AvatarFeatureSet featureSet) {
  // The look comes from the manager's set for the item's age, so the edited character's own
  // features don't show here. The base then lays the item's set over it, which brings the
  // wrinkles.
  const AgeSetting age = Item ? Item->GetFeatureSet().Age : featureSet.Age;
  AvatarPalettePreviewButton::UpdatePreview(AvatarInterfaceManager::Instance()->GetFeatureSet(age));
}

// These items have no feature to frame, so the whole figure gets a fixed place: scale 0.8 and an
// offset of (0, -1.6).
void AvatarPaletteBodyTypeButton::RepositionMannequin() {
  constexpr float kScale = 0.8f;
  if (previewMannequin->ScaleTransform)
    CSTransform::SetLocalScaleXAndY(previewMannequin->ScaleTransform, kScale, kScale);
  CSTransform::SetLocalXAndY(previewMannequin->GetObject(), Vector2(0, -2) * kScale);
}

// A garment on a plain mannequin

void AvatarPaletteClothesButton::UpdatePreview(AvatarFeatureSet featureSet) {
  AvatarFeatureSet garment = Item ? Item->GetFeatureSet() : AvatarFeatureSet();
  // Only babies get a baby mannequin; a kid or an old character sees the garment on an adult. The
  // base lays the item's set on top again, but that set names no age, so this one holds.
  garment.Age = FrontSet().Age == AgeSetting::Baby ? AgeSetting::Baby : AgeSetting::Adult;
  AvatarPalettePreviewButton::UpdatePreview(garment);
}

// A hat or a mask on its own

void AvatarPaletteItemButton::OnValidate() {
  AvatarPaletteButton::OnValidate();
  maskSVGInterface = MaskOn(GetObject());
  if (maskSVGInterface) maskSVGInterface->GetObject()->SetLayer(kCopyLayer);
  GetObject()->SetLayer(kCopyLayer);
}

void AvatarPaletteItemButton::Awake() {
  AvatarPaletteButton::Awake();
  for (const Ref<SvgMeshInterface>& thumbnail : thumbnailSVGInterfaces) thumbnail->GetObject()->SetLayer(kCopyLayer);
}

void AvatarPaletteItemButton::SetItem(const std::shared_ptr<AvatarPaletteItem>& item, int index) {
  stencilReference = PaletteStencilReference(index);
  AvatarPaletteButton::SetItem(item, index);
  feature = FeatureOf(item);
  UpdatePreview(FrontSet());
  UpdateStencilProperties();
  if (const Ref<ComponentContainer> container = GetComponentInParent<ComponentContainer>())
    container->DepthSorting.CalculateBaseThickness();
}

// Ignores the set it is given, as the item is shown without a character. The previous instance is
// passed in and replaced by the result, so a button reused for another row doesn't keep its old
// item.
void AvatarPaletteItemButton::UpdatePreview(const AvatarFeatureSet& featureSet) {
  const Ref<CharacterFeatureItemAsset> asset = feature.As<CharacterFeatureItemAsset>();
  featureInstance = CharacterItemHelper::UpdatedAvatarItem(asset, featureInstance);
  if (featureInstance && featureInstance->Item) {
    const Ref<kivo::Item> shown = featureInstance->Item;
    shown->DepthSorting.AttachToParentDepthSorter(pivot, false, -1);
    shown->GetObject()->SetParent(pivot, Keep::LocalPose);
    featureInstance->UpdateMasking(true, GetCompositeStencilReference());
    // The reset follows the parenting, so the item sits at the pivot's origin whatever local pose
    // it came with.
    CSTransform::Reset(shown->GetObject());
  }
  FitItemBounds();
}

void AvatarPaletteItemButton::FitItemBounds() {
  if (!featureInstance) return;
  const Bounds bounds = featureInstance->LocalBounds;
  // Items up to 2 units across keep their size, as 2.4 / (2 + 0.4) = 1; one of 4.4 is halved, 2.4
  // / 4.8. The cap at 1 keeps small items from being enlarged.
  const float scale = Min(2.4f / (Max(bounds.size.x, bounds.size.y) + 0.4f), 1.0f);
  pivot->SetLocalScale({scale, scale, 1});
  CSTransform::SetLocalXAndY(pivot, bounds.center.XY() * -0.5f);
}

void AvatarPaletteItemButton::UpdateStencilProperties() {
  if (maskSVGInterface) {
    maskSVGInterface->SetStencilReference(stencilReference);
    maskSVGInterface->SetStencilWriteMask(AvatarPaletteController::PREVIEW_BUTTON_STENCIL_LAYER);
  }
  const int composite = GetCompositeStencilReference();
  for (const Ref<SvgMeshInterface>& thumbnail : thumbnailSVGInterfaces) thumbnail->SetStencilReference(composite);
  if (featureInstance) featureInstance->UpdateMasking(true, composite);
}

void AvatarPaletteItemButton::CleanUp() {
  if (featureInstance) {
    if (const Ref<AvatarInterfaceManager> manager = AvatarInterfaceManager::Instance())
      manager->GetAvatarItemCache().ReturnItem(featureInstance);
  }
  // Cleared even without a manager, so that a later UpdatePreview starts with no old instance.
  featureInstance = nullptr;
}

}  // namespace kivo
