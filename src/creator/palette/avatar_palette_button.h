#pragma once

#include "creator/avatars/avatar_feature_set.h"
#include "creator/features/feature_categories.h"
#include "render/vector/svg_mesh_resource.h"
#include "uikit/toolkit/kivo_responders.h"

namespace kivo {

class AudioClip;
class AvatarPaletteFeatureItem;
class AvatarPaletteItem;
class CharacterFeatureDragDropTarget;
class MeshRenderer;
class SvgMeshInterface;

/// One choice in the creator's palette: a tap puts it on the mannequin, a held finger drags its picture there.
class AvatarPaletteButton : public KivoButton {
 public:
  /// The kind of button a category's palette shows.
  enum class ButtonType { Simple, Preview, Color, Clothes, BodyType, Items };

  /// Seconds a finger must stay before a drag starts.
  static constexpr float DRAG_START_TIME = 0.2f;
  /// The share of the way left that the dragged picture covers each frame.
  static constexpr float DRAG_SPEED = 0.25f;

  // Authored
  Ref<SvgMeshInterface> svgMeshInterface;
  /// The child "PaletteDragDropObject" that shows the dragged picture; none on buttons that are not dragged.
  Ref<GameObject> dragDropTransform;
  Vector2 dragDropOffset;

  std::shared_ptr<AvatarPaletteItem> Item;
  /// Set by the row that makes the button.
  Color SelectedColor = Color::White();

  virtual void PopulateThumbnailSVGInterfaces(List<Ref<SvgMeshInterface>>& list) {}
  virtual void CleanUp() {}
  virtual void SetItem(const std::shared_ptr<AvatarPaletteItem>& item, int index);
  virtual void SetSelected(bool selected);
  virtual void OnMannequinChanged(const AvatarFeatureSet& featureSet);
  virtual Ref<AudioClip> GetTappedSoundEffect();

  void Show();
  void Hide();
  /// Ends a drag without a drop.
  void OnDragStop();
  bool IsDragging() const { return isDragging; }
  Ref<GameObject> GetDragDropObject() const { return dragDropObject; }

  /// A left limb fits a right limb's place, and the other way round.
  static bool AreCharacterFeatureCategoriesCompatible(CharacterFeatureCategoryEnum category1,
                                                      CharacterFeatureCategoryEnum category2);
  static CharacterFeatureCategoryEnum TryGetOtherSideOfCharacterFeature(CharacterFeatureCategoryEnum category);
  /// Plays a sound of the palette: flat, at full volume, one at a time.
  static void PlaySound(const Ref<AudioClip>& clip);

  bool ShouldRelayout() override;
  int GetRespondsToTouchTypesMask() override;
  void TouchBegan(const KivoInternalTouch& touch) override;
  void TouchUpdated(const KivoInternalTouch& touch) override;
  void TouchEnded(const KivoInternalTouch& touch) override;
  void EndTouch() override;

 protected:
  void Awake() override;
  void Update() override;

  void OnDragStart();
  void OnDroppedOnTarget(const List<Ref<CharacterFeatureDragDropTarget>>& hitTargets);

  List<Ref<SvgMeshInterface>> thumbnailSVGInterfaces;
  std::shared_ptr<AvatarPaletteFeatureItem> featureItem;
  std::optional<KivoInternalTouch> currentTouch;
  bool isDragging = false;
  Ref<GameObject> dragDropObject;
  Vector2 dragDropTargetPos;
};

/// Shows a feature's own front and back pictures.
class AvatarPaletteSimpleButton : public AvatarPaletteButton {
 public:
  Ref<SvgMeshInterface> thumbInterfaceFront;
  Ref<SvgMeshInterface> thumbInterfaceBack;

  void PopulateThumbnailSVGInterfaces(List<Ref<SvgMeshInterface>>& list) override;
  void SetItem(const std::shared_ptr<AvatarPaletteItem>& item, int index) override;

 protected:
  void OnValidate() override;

 private:
  static void SetSVG(const Ref<SvgMeshInterface>& mesh, const SVGMeshResource::Reference& reference);
};

/// The first choice of a category that can be emptied: it takes the category's features off.
class AvatarPaletteResetButton : public AvatarPaletteButton {
 public:
  Ref<MeshRenderer> colorableSurface;

  void SetTint(Color color);
  void PopulateThumbnailSVGInterfaces(List<Ref<SvgMeshInterface>>& list) override;
  Ref<AudioClip> GetTappedSoundEffect() override;
};

}  // namespace kivo
