#pragma once

#include <memory>

#include "creator/avatars/avatar_feature_set.h"
#include "creator/palette/avatar_palette_button.h"
#include "engine/animation/tween.h"
#include "engine/base/ordered_map.h"
#include "engine/math/geometry.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class AvatarColorSliderController;
class AvatarFeatureCategory;
class AvatarPaletteColorItem;
class AvatarPaletteItem;
class AvatarPaletteResetButton;
class CharacterFeaturesSortOrder;
class KivoScrollView;
class KivoView;
class NineSliceSVGMesh;
class SvgMeshInterface;
struct AvatarMenuGroup;

/// A row of palette buttons. The palette keeps eight and moves them as the list scrolls.
class AvatarPaletteRow : public Behaviour {
 public:
  Ref<KivoView> kivoView;
  List<Ref<AvatarPaletteButton>> Buttons;

  AvatarPaletteRow() { Buttons.reserve(5); }

  /// Makes rowSize buttons of the kind, nothing below 1.
  void PrepareButtons(AvatarPaletteButton::ButtonType buttonType, Color selectedColor, int rowSize);
  void SetPosition(float position);
  void SetHeight(float height);
  void CleanUp();

 protected:
  void OnValidate() override;
};

/// The panel at the side of the creator that offers what the open category holds: features in rows of three, the
/// four body types in rows of two, colour swatches in rows of five with the shade slider under them.
class AvatarPaletteController : public Behaviour {
 public:
  /// The first and last row on screen, both included.
  struct IndexRange {
    int Start = 0;
    int End = -1;
    bool Contains(int index) const { return Start <= index && index <= End; }
    int Length() const { return End - Start + 1; }
  };

  static constexpr int ROW_POOL_SIZE = 8;
  static constexpr float MARGIN_LEFT = 0.1f;
  static constexpr float MARGIN_RIGHT = 0.18f;
  static constexpr float MARGIN_TOP = 0.38f;
  static constexpr float MARGIN_BOTTOM = 2.78f;
  static constexpr float ROW_PADDING = 0.24f;
  static constexpr float CONTAINER_PADDING = 0.18f;
  static constexpr int COLUMN_COUNT_BODY_TYPES = 2;
  static constexpr int COLUMN_COUNT_FEATURES = 3;
  static constexpr int COLUMN_COUNT_COLORS = 5;
  static constexpr uint8_t CONTAINER_STENCIL_LAYER = 128;
  static constexpr uint8_t PREVIEW_BUTTON_STENCIL_LAYER = 127;

  // Authored
  Ref<CharacterFeaturesSortOrder> featuresSorting;
  Ref<KivoView> kivoView;
  Ref<KivoView> PaletteContentView;
  Ref<KivoScrollView> PaletteScrollView;
  Ref<NineSliceSVGMesh> BackgroundNineSlice;
  Ref<SvgMeshInterface> BackgroundSvgInterface;
  Ref<SvgMeshInterface> ScrollViewMaskSvgInterface;
  Ref<KivoView> PaletteItemsContainer;
  Ref<AvatarColorSliderController> ColorSlider;
  Ref<KivoView> AuxillaryButtonsDrawer;
  Ref<AvatarPaletteRow> PaletteRowPrefab;
  Ref<KivoView> PaletteSimpleButtonPrefab;
  Ref<KivoView> PalettePreviewButtonPrefab;
  Ref<KivoView> PaletteClothesButtonPrefab;
  Ref<KivoView> PaletteBodyTypeButtonPrefab;
  Ref<KivoView> PaletteItemsButtonPrefab;
  Ref<KivoView> PaletteColorButtonPrefab;
  Ref<KivoView> PaletteResetButtonPrefab;
  /// The items container's own width, measured in the editor.
  float containerBaseWidth = 0;

  AvatarPaletteController();
  ~AvatarPaletteController() override;

  /// Sizes the panel to the creator's safe area; before it is first shown.
  void AdaptToScreenSize(Rect interfaceRect);
  /// Builds the palette for a category, or for its colours.
  void TransitionToCategory(const Ref<AvatarFeatureCategory>& category, const AvatarMenuGroup& menuGroup,
                            bool isColorPicker);
  void Show(float duration);
  void Hide(float duration);
  /// With the front set, after every change of the mannequin.
  void OnMannequinChanged(const AvatarFeatureSet& featureSet);
  /// None for a swatch outside the open colour category.
  std::shared_ptr<AvatarPaletteColorItem> GetColorItem(int swatchID) const;

  // What plays and tests read.
  const List<std::shared_ptr<AvatarPaletteItem>>& GetPaletteItems() const { return paletteItems; }
  const OrderedMap<int, Ref<AvatarPaletteRow>>& GetActiveRows() const { return activeRows; }
  int GetPooledRowCount() const { return static_cast<int>(rowPool.size()); }
  int GetRowCount() const { return rowCount; }
  int GetItemsPerRow() const { return itemsPerRow; }
  float GetRowHeight() const { return rowHeight; }
  float GetContainerScale() const { return containerScale; }
  bool IsColorSliderShown() const { return isColorSliderShown; }
  Ref<AvatarPaletteResetButton> GetResetButton() const { return paletteResetButton; }
  Ref<GameObject> GetResetButtonAnchor() const { return paletteResetButtonAnchor; }
  float GetShownXPos() const { return shownXPos; }
  float GetHiddenXPos() const { return hiddenXPos; }
  /// The template of a row's buttons of that kind.
  Ref<KivoView> GetButtonPrefab(AvatarPaletteButton::ButtonType buttonType) const;

  IndexRange DetermineRowVisibility();

 protected:
  void OnValidate() override;
  void Start() override;
  void Update() override;

 private:
  void ShowColorSlider();
  void HideColorSlider();
  void ShowAuxillaryButtons();
  void HideAuxillaryButtons();
  void ClearRowPool();
  void PrepareRows(const Ref<AvatarFeatureCategory>& category, const AvatarMenuGroup& menuGroup,
                   AvatarPaletteButton::ButtonType buttonType, int rowSize);
  void RecycleStaleRows(IndexRange range);
  void ActivateFreshRows(IndexRange range);
  void ActivateRow(int index);
  void RecycleRow(int index);
  void MakeResetButton(const Ref<AvatarPaletteButton>& button, const std::shared_ptr<AvatarPaletteItem>& item);
  void ResetResetButton();

  List<Ref<AvatarPaletteRow>> rowPool;
  OrderedMap<int, Ref<AvatarPaletteRow>> activeRows;
  List<std::shared_ptr<AvatarPaletteItem>> paletteItems;
  OrderedMap<int, std::shared_ptr<AvatarPaletteColorItem>> colorItemsLookup;
  Ref<GameObject> paletteResetButtonAnchor;
  Ref<AvatarPaletteResetButton> paletteResetButton;
  int rowCount = 0;
  int itemsPerRow = 0;
  float containerScale = 0;
  float rowHeight = 0;
  Tween hideTweener;
  Tween showTweener;
  float shownXPos = 0;
  float hiddenXPos = 0;
  float colorPaletteContentHeight = 0;
  float featurePaletteContentHeight = 0;
  bool isColorSliderShown = false;
  float auxillaryButtonsMargin = 0;
  /// The panel's start and the screen's measuring come in either order; the second one hides the panel.
  bool started = false;
  bool adapted = false;
  /// Stale rows of one frame; never more than the pool.
  int staleRows[ROW_POOL_SIZE] = {};
};

}  // namespace kivo
