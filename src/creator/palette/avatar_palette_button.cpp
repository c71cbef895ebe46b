/*
 * Turns touches on a palette choice into changes of the character. A tap applies the item's
 * feature set; a finger held long enough starts a drag, whose picture Update moves a little each
 * frame, and letting go over a fitting target applies the feature there. SetItem gives a button
 * its choice and can be called again, since rows are reused. The selected look is read back from
 * the item whenever the mannequin changes, rather than set by the tap itself.
 */
#include "creator/palette/avatar_palette_button.h"

#include "core/audio/audio_manager.h"
#include "creator/features/character_feature_asset.h"
#include "creator/features/character_feature_drag_drop_target.h"
#include "creator/palette/avatar_palette_controller.h"
#include "creator/palette/avatar_palette_items.h"
#include "creator/screens/avatar_interface_manager.h"
#include "creator/screens/resource_package_character_creator_ui.h"
#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "render/animation/mesh_animation_asset.h"
#include "render/mesh/svg_mesh_component.h"
#include "render/mesh/svg_mesh_interface.h"

namespace kivo {

REGISTER_COMPONENT(AvatarPaletteButton, KivoButton, svgMeshInterface, dragDropTransform, dragDropOffset);
REGISTER_STATE(AvatarPaletteButton, SelectedColor, isDragging, dragDropObject, dragDropTargetPos);
REGISTER_COMPONENT(AvatarPaletteSimpleButton, AvatarPaletteButton, thumbInterfaceFront, thumbInterfaceBack);
REGISTER_COMPONENT(AvatarPaletteResetButton, AvatarPaletteButton, colorableSurface);

namespace {

/// The stencil bit that the palette's scroll mask writes where the list shows.
constexpr int kPaletteArea = AvatarPaletteController::CONTAINER_STENCIL_LAYER;

Vector2 WorldXY(const Ref<GameObject>& object) { return object->Position().XY(); }

}  // namespace

// A button without an authored dragDropTransform keeps dragDropObject null, and that alone
// switches dragging off: TouchUpdated, EndTouch and Update all test it.
void AvatarPaletteButton::Awake() {
  KivoButton::Awake();
  if (dragDropTransform) dragDropObject = dragDropTransform;
  if (!svgMeshInterface) svgMeshInterface = GetComponent<SvgMeshInterface>();
  if (svgMeshInterface) {
    svgMeshInterface->SetStencilReference(kPaletteArea);
    svgMeshInterface->SetStencilReadMask(kPaletteArea);
  }
  // Virtual, so each kind of button names its own pictures. They need the mask as well as the
  // button's mesh, or they would show past the edge of the list.
  PopulateThumbnailSVGInterfaces(thumbnailSVGInterfaces);
  for (const Ref<SvgMeshInterface>& thumbnail : thumbnailSVGInterfaces) {
    thumbnail->isMasked = true;
    thumbnail->UpdateLightShader(true);
    thumbnail->SetStencilReference(kPaletteArea);
  }
}

// The item must not be null. SetSelected is virtual, so a subclass's marking runs from here,
// before the rest of that subclass's own SetItem.
void AvatarPaletteButton::SetItem(const std::shared_ptr<AvatarPaletteItem>& item, int index) {
  Item = item;
  if (auto feature = std::dynamic_pointer_cast<AvatarPaletteFeatureItem>(item)) featureItem = std::move(feature);
  SetSelected(item->IsSelected());
}

void AvatarPaletteButton::SetSelected(bool selected) {
  // Repeats the lookup from Awake, so that a button can be marked before it has woken.
  if (!svgMeshInterface) svgMeshInterface = GetComponent<SvgMeshInterface>();
  if (svgMeshInterface) svgMeshInterface->SetColor(selected ? SelectedColor : Color::White());
}

// Asks the item again instead of reading the feature set passed in; subclasses that need more from
// the set override this.
void AvatarPaletteButton::OnMannequinChanged(const AvatarFeatureSet& featureSet) {
  if (Item) SetSelected(Item->IsSelected());
}

Ref<AudioClip> AvatarPaletteButton::GetTappedSoundEffect() {
  const Ref<ResourcePackageCharacterCreatorUI> sounds = ResourcePackageCharacterCreatorUI::Instance();
  return sounds ? sounds->SFX_ItemSelect : nullptr;
}

void AvatarPaletteButton::PlaySound(const Ref<AudioClip>& clip) {
  if (clip)
    AudioManager::Play(AudioParams::Create(clip, nullptr, {.MinDistance = AudioParams::kMadeInCodeMinDistance}));
}

// A reused button may still have its drag picture out, so showing it puts the picture away.
void AvatarPaletteButton::Show() {
  GetObject()->SetActive(true);
  if (dragDropObject) dragDropObject->SetActive(false);
}

void AvatarPaletteButton::Hide() { GetObject()->SetActive(false); }

int AvatarPaletteButton::GetRespondsToTouchTypesMask() { return TouchType::Tap | TouchType::HorizontalPan; }

// False without a touch, and false while the latest touch is in its Updated state.
bool AvatarPaletteButton::ShouldRelayout() { return currentTouch && currentTouch->state != KivoTouchState::Updated; }

void AvatarPaletteButton::TouchBegan(const KivoInternalTouch& touch) {
  KivoButton::TouchBegan(touch);
  currentTouch = touch;
}

void AvatarPaletteButton::TouchUpdated(const KivoInternalTouch& touch) {
  KivoButton::TouchUpdated(touch);
  currentTouch = touch;
  // The time is only looked at when an update arrives. A touch begun at 10.0 does nothing at 10.1
  // and starts the drag at an update at 10.25; isDragging keeps later updates from starting it
  // again.
  if (dragDropObject && !isDragging && Time::Now() - touch.startTime >= DRAG_START_TIME) OnDragStart();
}

// A drag and a tap exclude each other: after a drag the item is applied only through a target. The
// hit test uses the place of the picture, which trails the finger, and a drop that hits no target
// changes nothing. This reads isDragging, so it has to come before the base call and before
// EndTouch clears it.
void AvatarPaletteButton::TouchEnded(const KivoInternalTouch& touch) {
  if (isDragging) {
    List<Ref<CharacterFeatureDragDropTarget>> hitTargets;
    if (CharacterFeatureDragDropTarget::TryGetHitTargets(WorldXY(dragDropObject), hitTargets)) {
      OnDroppedOnTarget(hitTargets);
    }
  } else if (Item) {
    AvatarInterfaceManager::Instance()->ApplyFeatureSet(Item->GetFeatureSet());
    PlaySound(GetTappedSoundEffect());
  }
  KivoButton::TouchEnded(touch);
}

void AvatarPaletteButton::EndTouch() {
  KivoButton::EndTouch();
  if (dragDropObject) OnDragStop();
  currentTouch.reset();
}

// Only turns the picture round. It stays visible while Update glides it back, and is hidden there
// on arrival.
void AvatarPaletteButton::OnDragStop() {
  isDragging = false;
  dragDropTargetPos = WorldXY(GetObject());
}

void AvatarPaletteButton::OnDragStart() {
  isDragging = true;
  dragDropObject->SetActive(true);
  // Twice the square of the parent's scale, on each axis: a parent at 0.5 gives 0.5 * 0.5 * 2 =
  // 0.5, a parent at 1 gives 2.
  const Vector3 parentScale = dragDropObject->Parent()->LocalScale();
  dragDropObject->SetLocalScale(
      {parentScale.x * parentScale.x * 2, parentScale.y * parentScale.y * 2, parentScale.z * parentScale.z * 2});

  // The copy camera takes one picture of the button's own art, which the drag object shows.
  const Ref<AvatarInterfaceManager> manager = AvatarInterfaceManager::Instance();
  const Ref<Camera> camera = manager->MannequinPreviewCopyCamera;
  // The drag goes on without a camera or mesh, just with no new picture taken.
  if (!camera || !svgMeshInterface) return;
  const Vector3 cameraPosition = camera->GetObject()->Position();
  const Vector2 center = WorldXY(svgMeshInterface->GetObject());
  camera->GetObject()->SetPosition({center.x, center.y, cameraPosition.z});
  // The orthographic size is half the height in view, so art 3 units tall needs 1.5 to fill the
  // picture from top to bottom.
  camera->OrthographicSize = svgMeshInterface->MeshComponent()->GetMeshRenderer()->GetBounds().size.y / 2;
  // The list's mask would clip the picture where the button sits at the panel's edge.
  const Ref<GameObject> mask = manager->PaletteController->ScrollViewMaskSvgInterface->GetObject();
  const Vector3 maskScale = mask->LocalScale();
  mask->SetLocalScale({maskScale.x, 100, maskScale.z});
  camera->Render();
  // Put back right after the picture is taken, since the same mask clips the list on screen.
  mask->SetLocalScale(maskScale);
}

void AvatarPaletteButton::Update() {
  KivoButton::Update();
  const Vector2 home = WorldXY(GetObject());
  const Ref<Camera> camera = Camera::Main();
  // The finger's place in the world plus the authored offset while dragging; in every other case,
  // a missing camera included, the button itself.
  dragDropTargetPos =
      isDragging && currentTouch && camera
          ? camera->ScreenToWorldPoint(currentTouch->screenPositionData.currentPosition).XY() + dragDropOffset
          : home;
  if (!dragDropObject) return;
  const Vector3 position = dragDropObject->Position();
  // Covers a quarter of what is left in each frame: from 4 units away it moves 1, then 0.75, then
  // about 0.56. The step is counted in frames, not seconds, and slows towards the target without
  // passing it.
  const Vector2 moved = position.XY() + (dragDropTargetPos - position.XY()) * DRAG_SPEED;
  dragDropObject->SetPosition({moved.x, moved.y, position.z});
  // Back within a tenth of a unit of its button, the picture has arrived and goes.
  if ((moved - home).LengthSquared() < 0.01f) {
    if (dragDropObject->ActiveSelf()) dragDropObject->SetActive(false);
  } else {
    // Away from its button the picture is placed one unit of z from the main camera; without a
    // camera it keeps its own depth.
    const float z = camera ? camera->GetObject()->Position().z + 1 : position.z;
    dragDropObject->SetPosition({moved.x, moved.y, z});
    if (!dragDropObject->ActiveSelf()) dragDropObject->SetActive(true);
  }
}

// Limbs and their accessories swap sides, and any other category comes back unchanged, so callers
// need not test for a limb first. Applying it twice gives the category that went in.
CharacterFeatureCategoryEnum AvatarPaletteButton::TryGetOtherSideOfCharacterFeature(
    CharacterFeatureCategoryEnum category) {
  using C = CharacterFeatureCategoryEnum;
  switch (category) {
    case C::LegLeft: return C::LegRight;
    case C::LegRight: return C::LegLeft;
    case C::LegLeftAccessory: return C::LegRightAccessory;
    case C::LegRightAccessory: return C::LegLeftAccessory;
    case C::ArmLeft: return C::ArmRight;
    case C::ArmRight: return C::ArmLeft;
    case C::ArmLeftAccessory: return C::ArmRightAccessory;
    case C::ArmRightAccessory: return C::ArmLeftAccessory;
    default: return category;
  }
}

// LegLeft fits LegRight, because the other side of LegRight is LegLeft, but not LegLeftAccessory.
// The order of the arguments makes no difference.
bool AvatarPaletteButton::AreCharacterFeatureCategoriesCompatible(CharacterFeatureCategoryEnum category1,
                                                                  CharacterFeatureCategoryEnum category2) {
  return category1 == category2 || category1 == TryGetOtherSideOfCharacterFeature(category2);
}

// The drop sound plays for every hit, whether or not the item fits. Body types and resets ignore
// which part was hit and apply their whole set; items that are neither these nor features change
// nothing.
void AvatarPaletteButton::OnDroppedOnTarget(const List<Ref<CharacterFeatureDragDropTarget>>& hitTargets) {
  if (const Ref<ResourcePackageCharacterCreatorUI> sounds = ResourcePackageCharacterCreatorUI::Instance())
    PlaySound(sounds->SFX_ItemDrop);
  const Ref<AvatarInterfaceManager> manager = AvatarInterfaceManager::Instance();
  if (std::dynamic_pointer_cast<AvatarPaletteBodyTypeItem>(Item) ||
      std::dynamic_pointer_cast<AvatarPaletteResetItem>(Item)) {
    manager->ApplyFeatureSet(Item->GetFeatureSet());
    return;
  }
  const auto feature = std::dynamic_pointer_cast<AvatarPaletteFeatureItem>(Item);
  if (!feature) return;
  for (const Ref<CharacterFeatureDragDropTarget>& target : hitTargets) {
    if (!target) continue;
    const CharacterFeatureCategoryEnum category = target->GetCharacterFeatureCategory();
    if (!AreCharacterFeatureCategoriesCompatible(feature->Feature->Category, category)) continue;
    AvatarFeatureSet featureSet;
    // Stored under the target's category, not the feature's own: a left arm dropped on the right
    // one becomes the right arm. The loop goes on, so several fitting targets each get it.
    featureSet.SetFeatureByCategory(category, feature->Feature->ID);
    manager->ApplyFeatureSet(featureSet);
    // A picture that was accepted jumps home instead of gliding; once the drag is over, the next
    // Update finds it there and hides it.
    if (dragDropObject) {
      dragDropObject->SetPosition(GetObject()->Position());
      dragDropTargetPos = WorldXY(GetObject());
    }
  }
}

// Children found by name replace the references, while a missing child leaves its reference as it
// was.
void AvatarPaletteSimpleButton::OnValidate() {
  AvatarPaletteButton::OnValidate();
  if (const Ref<GameObject> front = GetObject()->Find("ItemThumbnailFront"))
    thumbInterfaceFront = front->GetComponent<SvgMeshInterface>();
  if (const Ref<GameObject> back = GetObject()->Find("ItemThumbnailBack"))
    thumbInterfaceBack = back->GetComponent<SvgMeshInterface>();
}

void AvatarPaletteSimpleButton::PopulateThumbnailSVGInterfaces(List<Ref<SvgMeshInterface>>& list) {
  if (thumbInterfaceFront) list.Add(thumbInterfaceFront);
  if (thumbInterfaceBack) list.Add(thumbInterfaceBack);
}

void AvatarPaletteSimpleButton::SetItem(const std::shared_ptr<AvatarPaletteItem>& item, int index) {
  AvatarPaletteButton::SetItem(item, index);
  const auto feature = std::dynamic_pointer_cast<AvatarPaletteFeatureItem>(item);
  if (!feature) return;
  // Takes the first frame of an animation as a still. A feature without one resets the mesh, or a
  // reused button would go on showing the previous item's picture.
  const auto show = [](const Ref<SvgMeshInterface>& mesh, const Ref<MeshAnimationAsset>& animation) {
    if (!mesh) return;
    if (animation && !animation->frameReferences.empty()) {
      SetSVG(mesh, animation->frameReferences[0]);
    } else {
      mesh->ResetMesh();
    }
  };
  show(thumbInterfaceFront, feature->Feature->FrontAnimation);
  show(thumbInterfaceBack, feature->Feature->BackAnimation);
  // A limb's art is drawn in no skin of its own: it shows in the character's.
  const OptionalColor skin = AvatarInterfaceManager::Instance()->frontFeatureSet->Value.SkinColor;
  for (const Ref<SvgMeshInterface>& mesh : {thumbInterfaceFront, thumbInterfaceBack}) {
    if (mesh && skin.HasValue) mesh->SetAlternateColor(skin.Color, SvgMeshInterface::UserType::Skin);
  }
}

// A picture that cannot be set is logged and left blank. The exception stops here, so that one bad
// resource does not keep the rest of the row from being filled.
void AvatarPaletteSimpleButton::SetSVG(const Ref<SvgMeshInterface>& mesh, const SVGMeshResource::Reference& reference) {
  try {
    mesh->SetMesh(reference.BundleName, reference.Filename32, false);
  } catch (const std::exception& failure) {
    Log::Error("Failed setting svg {} on {}", reference.ToResourceID().ToString(), mesh->GetObject()->Name());
    Log::Error("{}", failure.what());
    mesh->ResetMesh();
  }
}

void AvatarPaletteResetButton::SetTint(Color color) {
  // Uses the surface's own material, so that the tint stays on this button.
  if (colorableSurface) colorableSurface->OwnMaterial()->SetMainColor(color);
}

// Collects inactive meshes too, so that parts switched on later are masked as well.
void AvatarPaletteResetButton::PopulateThumbnailSVGInterfaces(List<Ref<SvgMeshInterface>>& list) {
  for (const Ref<SvgMeshInterface>& mesh : GetObject()->GetComponentsInChildren<SvgMeshInterface>(Inactive::Include)) {
    list.Add(mesh);
  }
}

Ref<AudioClip> AvatarPaletteResetButton::GetTappedSoundEffect() {
  const Ref<ResourcePackageCharacterCreatorUI> sounds = ResourcePackageCharacterCreatorUI::Instance();
  return sounds ? sounds->SFX_ButtonResetSelection : nullptr;
}

}  // namespace kivo
