#pragma once

#include "creator/palette/avatar_palette_button.h"
#include "creator/screens/avatar_item_cache.h"

namespace kivo {

class AvatarMannequin;
class CharacterFeatureAsset;
struct CharacterFeatureSet;

/// Shows the edited character, small, as it would look with the button's choice; clipped to its own mask.
class AvatarPalettePreviewButton : public AvatarPaletteButton {
 public:
  Ref<AvatarMannequin> previewMannequin;
  /// The child "PreviewMask".
  Ref<SvgMeshInterface> maskSVGInterface;
  float MaxScale = 1.8f;

  void SetItem(const std::shared_ptr<AvatarPaletteItem>& item, int index) override;
  void OnMannequinChanged(const AvatarFeatureSet& featureSet) override;
  void CleanUp() override;
  void PopulateThumbnailSVGInterfaces(List<Ref<SvgMeshInterface>>& list) override;
  virtual void UpdatePreview(AvatarFeatureSet featureSet);
  virtual void RepositionMannequin();

  /// A hair preview leaves the hat off.
  static bool ShouldCategoryPreviewButtonsShowHats(CharacterFeatureCategoryEnum category);
  /// Face, hair, beard and ear previews leave the mask off.
  static bool ShouldCategoryPreviewButtonsShowMasks(CharacterFeatureCategoryEnum category);
  int GetCompositeStencilReference() const { return stencilReference | 128; }
  void UpdateStencilProperties();
  int GetStencilReference() const { return stencilReference; }

 protected:
  void OnValidate() override;
  void Awake() override;
  void Start() override;

  Ref<CharacterFeatureAsset> feature;
  int stencilReference = 0;
};

/// The character as each of the four body types.
class AvatarPaletteBodyTypeButton : public AvatarPalettePreviewButton {
 public:
  void UpdatePreview(AvatarFeatureSet featureSet) override;
  void RepositionMannequin() override;
};

/// A garment on a plain mannequin of the character's age group.
class AvatarPaletteClothesButton : public AvatarPalettePreviewButton {
 public:
  void UpdatePreview(AvatarFeatureSet featureSet) override;
};

/// A hat or a mask on its own.
class AvatarPaletteItemButton : public AvatarPaletteButton {
 public:
  /// The child "PreviewMask".
  Ref<SvgMeshInterface> maskSVGInterface;
  /// Carries the shown item.
  Ref<GameObject> pivot;

  void SetItem(const std::shared_ptr<AvatarPaletteItem>& item, int index) override;
  void CleanUp() override;
  virtual void UpdatePreview(const AvatarFeatureSet& featureSet);
  virtual void FitItemBounds();
  int GetCompositeStencilReference() const { return stencilReference | 128; }
  void UpdateStencilProperties();
  const AvatarItemPtr& GetFeatureInstance() const { return featureInstance; }

 protected:
  void OnValidate() override;
  void Awake() override;

 private:
  Ref<CharacterFeatureAsset> feature;
  AvatarItemPtr featureInstance;
  int stencilReference = 0;
};

/// Puts a look on a copy of the mannequin: pose of its age, parts, hat and mask.
void DressPreviewMannequin(AvatarMannequin& mannequin, const CharacterFeatureSet& look, bool showHat, bool showMask);

/// The stencil id of an item's button: 1 to 127, never the same for neighbours.
constexpr int PaletteStencilReference(int itemIndex) { return itemIndex % 127 + 1; }

}  // namespace kivo
