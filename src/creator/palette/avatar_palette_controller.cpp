/*
 * Runs the creator's palette as a scrolling list built from a small pool of rows.
 * TransitionToCategory turns a category into a flat list of items and makes a fresh pool; Update
 * then works out which rows the scroll position shows, returns the others to the pool and fills
 * rows for the new ones. Start and AdaptToScreenSize may come in either order, and both must have
 * run before the panel is placed. The reset button and the colour slider exist once and are moved
 * or shown as needed.
 */
#include "creator/palette/avatar_palette_controller.h"

#include <cmath>

#include "core/assets/avatar_color_swatch_hub.h"
#include "creator/features/character_feature_asset.h"
#include "creator/features/character_features_sort_order.h"
#include "creator/menu/avatar_feature_category.h"
#include "creator/palette/avatar_color_slider.h"
#include "creator/palette/avatar_palette_items.h"
#include "creator/screens/avatar_interface_manager.h"
#include "engine/animation/tweens.h"
#include "engine/data/register.h"
#include "render/mesh/nine_slice_svg_mesh.h"
#include "render/mesh/svg_mesh_interface.h"
#include "uikit/toolkit/kivo_scroll_view.h"
#include "uikit/toolkit/kivo_ui_tweening.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_COMPONENT(AvatarPaletteRow, Behaviour, kivoView);
REGISTER_STATE(AvatarPaletteRow, Buttons);
REGISTER_COMPONENT(AvatarPaletteController, Behaviour, featuresSorting, kivoView, PaletteContentView, PaletteScrollView,
                   BackgroundNineSlice, BackgroundSvgInterface, ScrollViewMaskSvgInterface, PaletteItemsContainer,
                   ColorSlider, AuxillaryButtonsDrawer, PaletteRowPrefab, PaletteSimpleButtonPrefab,
                   PalettePreviewButtonPrefab, PaletteClothesButtonPrefab, PaletteBodyTypeButtonPrefab,
                   PaletteItemsButtonPrefab, PaletteColorButtonPrefab, PaletteResetButtonPrefab, containerBaseWidth);
REGISTER_STATE(AvatarPaletteController, rowCount, itemsPerRow, containerScale, rowHeight, shownXPos, hiddenXPos,
               colorPaletteContentHeight, featurePaletteContentHeight, isColorSliderShown, auxillaryButtonsMargin);

namespace {

using ButtonType = AvatarPaletteButton::ButtonType;

/// The drawer of the random button slides in and out this fast.
constexpr float kDrawerSeconds = 0.5f;
/// The list makes room for the colour slider, and takes it back, this fast.
constexpr float kSliderRoomSeconds = 0.2f;

// Prefers the view's own area and searches for the component otherwise. Most callers use the
// result unchecked, so their views need to have one.
Ref<CollisionArea> RectOf(const Ref<KivoView>& view) {
  if (!view) return nullptr;
  return view->rect ? view->rect : view->GetComponent<CollisionArea>();
}

}  // namespace

// Rows

void AvatarPaletteRow::OnValidate() {
  if (!kivoView) kivoView = GetComponent<KivoView>();
}

// Makes the buttons empty; ActivateRow gives them their items later. The colour has to be set by
// then, because SetItem already paints the selected look with it.
void AvatarPaletteRow::PrepareButtons(ButtonType buttonType, Color selectedColor, int rowSize) {
  const Ref<KivoView> prefab = AvatarInterfaceManager::Instance()->PaletteController->GetButtonPrefab(buttonType);
  for (int i = 0; i < rowSize; ++i) {
    const Ref<GameObject> copy = Instantiate(prefab->GetObject(), GetObject());
    const Ref<AvatarPaletteButton> button = copy->GetComponentInChildren<AvatarPaletteButton>(Inactive::Include);
    button->SelectedColor = selectedColor;
    Buttons.Add(button);
  }
}

void AvatarPaletteRow::SetPosition(float position) { kivoView->SetUIPositionY(position); }

void AvatarPaletteRow::SetHeight(float height) {
  const Ref<CollisionArea> rect = RectOf(kivoView);
  rect->SetSize({rect->GetWidth(), height});
}

// Gives each button a chance to let go of what it holds, then drops the references; the objects
// themselves are destroyed by ClearRowPool.
void AvatarPaletteRow::CleanUp() {
  for (const Ref<AvatarPaletteButton>& button : Buttons) button->CleanUp();
  Buttons.clear();
}

// The panel

AvatarPaletteController::AvatarPaletteController() { rowPool.reserve(ROW_POOL_SIZE); }

AvatarPaletteController::~AvatarPaletteController() = default;

void AvatarPaletteController::OnValidate() {
  if (!kivoView) kivoView = GetComponent<KivoView>();
  // The width the container was authored with, which AdaptToScreenSize divides by to find the
  // scale.
  if (const Ref<CollisionArea> rect = RectOf(PaletteItemsContainer)) containerBaseWidth = rect->GetWidth();
}

Ref<KivoView> AvatarPaletteController::GetButtonPrefab(ButtonType buttonType) const {
  switch (buttonType) {
    case ButtonType::Simple: return PaletteSimpleButtonPrefab;
    case ButtonType::Preview: return PalettePreviewButtonPrefab;
    case ButtonType::Color: return PaletteColorButtonPrefab;
    case ButtonType::Clothes: return PaletteClothesButtonPrefab;
    case ButtonType::Items: return PaletteItemsButtonPrefab;
    case ButtonType::BodyType: break;
  }
  return PaletteBodyTypeButtonPrefab;
}

// Makes the single reset button and parks it, inactive, under the panel. The anchor is the root of
// the copy, which is what moves between rows; the button component may sit on a child of it.
void AvatarPaletteController::Start() {
  const Ref<GameObject> resetCopy = Instantiate(PaletteResetButtonPrefab->GetObject(), GetObject());
  paletteResetButtonAnchor = resetCopy;
  paletteResetButton = resetCopy->GetComponentInChildren<AvatarPaletteResetButton>(Inactive::Include);
  paletteResetButtonAnchor->SetActive(false);

  // The mask writes the palette's bit wherever the list shows; every mesh of the palette reads it.
  ScrollViewMaskSvgInterface->GetObject()->SetLayer(AvatarInterfaceManager::MANNEQUIN_COPY_CAMERA_LAYER);
  ScrollViewMaskSvgInterface->SetStencilReference(CONTAINER_STENCIL_LAYER);
  ScrollViewMaskSvgInterface->SetStencilWriteMask(CONTAINER_STENCIL_LAYER);

  // Works out the authored gap before the drawer is moved away. Authored at x = -3 with a width of
  // 2.5, the gap is -(-3 + 2.5) = 0.5, and ShowAuxillaryButtons later slides it to -(2.5 + 0.5) =
  // -3, its authored place. Zero is the tucked-in position.
  auxillaryButtonsMargin = -(AuxillaryButtonsDrawer->GetUIPositionX() + RectOf(AuxillaryButtonsDrawer)->GetWidth());
  AuxillaryButtonsDrawer->SetUIPositionX(0);

  started = true;
  // Whichever of this and the screen's measuring comes second hides the panel.
  if (adapted) kivoView->SetUIPositionX(hiddenXPos);
  GetObject()->SetActive(false);
}

// Fits the panel to half the interface's width, less the margins, and derives the scale, the two
// resting places and the two list heights from that. It can run again when the screen changes, but
// shownXPos is taken only the first time.
void AvatarPaletteController::AdaptToScreenSize(Rect interfaceRect) {
  const Ref<CollisionArea> rect = RectOf(kivoView);
  const Vector2 size = {interfaceRect.width * 0.5f - (MARGIN_LEFT + MARGIN_RIGHT),
                        interfaceRect.height - (MARGIN_TOP + MARGIN_BOTTOM)};
  rect->SetSize(size);

  Bounds bounds = rect->GetBounds();
  bounds.center = BackgroundNineSlice->GetObject()->Position();
  bounds.size.y += 0.1f;
  BackgroundNineSlice->ResizeMesh(bounds);

  const float w = size.x;
  const float h = size.y;
  // Rows are laid out in authored units and scaled as a whole. A panel 6.4 wide over a base width
  // of 5 gives (6.4 - 0.4) / 5 = 1.2.
  containerScale = (w - 0.4f) / containerBaseWidth;
  const Ref<GameObject> container = PaletteItemsContainer->GetObject();
  container->SetLocalScale({containerScale, containerScale, container->LocalScale().z});

  const float screenRight = AvatarInterfaceManager::Instance()->ScreenWorldRect.XMax();
  // The screen's right edge in the view's own coordinates, plus one panel width: with the edge at
  // 8 and a panel 6 wide, the panel hides at 14.
  hiddenXPos = w + kivoView->TransformWorldToUIPosition({screenRight, 0, 0}).x;
  // The first measuring finds the panel where it was authored: the start hides it only after that.
  if (!adapted) shownXPos = kivoView->GetUIPositionX();

  featurePaletteContentHeight = h - 0.4f;
  // The slider may overlap the list's end by 0.2. For a panel 10 high and a slider of 1.2, the
  // list is 9.6 high alone and 9.6 - 1.0 = 8.6 above the slider.
  colorPaletteContentHeight = featurePaletteContentHeight - (ColorSlider->GetHeight() - 0.2f);
  // The list fills the panel until a colour slider needs room under it.
  const Ref<CollisionArea> scrollRect = RectOf(PaletteScrollView);
  scrollRect->SetSize({w - 0.4f, isColorSliderShown ? colorPaletteContentHeight : featurePaletteContentHeight});

  adapted = true;
  if (started) kivoView->SetUIPositionX(hiddenXPos);
}

// Fills paletteItems by one of three routes (colours, ages or features), which also set the button
// kind and the number of columns. The steps after that depend on each other: the row count needs
// the items, PrepareRows needs the row height, and the container's size needs both.
void AvatarPaletteController::TransitionToCategory(const Ref<AvatarFeatureCategory>& category,
                                                   const AvatarMenuGroup& menuGroup, bool isColorPicker) {
  const Ref<AvatarInterfaceManager> manager = AvatarInterfaceManager::Instance();
  const AvatarFeatureSet& front = manager->frontFeatureSet->Value;
  ButtonType kind;
  if (isColorPicker) {
    paletteItems.clear();
    colorItemsLookup = {};
    for (const Ref<AvatarColorSwatch>& swatch : AvatarColorSwatchHub::GetSharedInstance()->items) {
      if (!swatch || swatch->Category != category->ColorCategory) continue;
      // The list and the lookup share one item, so a shade set through the slider is the one the
      // swatch button paints. A swatch not yet chosen starts halfway between its colours.
      auto item = std::make_shared<AvatarPaletteColorItem>(swatch, 0.5f);
      paletteItems.Add(item);
      colorItemsLookup[swatch->ID] = std::move(item);
    }
    // A chosen swatch that this category does not hold (an older or damaged file) counts as no choice.
    const AvatarFeatureSet::Selection selection = front.GetSelectedColorByCategory(category->ColorCategory);
    const std::shared_ptr<AvatarPaletteColorItem> selected =
        selection && selection->ColorSwatch ? GetColorItem(selection->ColorSwatch->ID) : nullptr;
    if (selected) {
      // The item takes the character's shade before the slider reads it, or the knob would start
      // at the halfway default.
      selected->LerpAmount = selection->LerpAmount;
      ColorSlider->SetColorItem(selected);
      ShowColorSlider();
    } else {
      HideColorSlider();
    }
    kind = ButtonType::Color;
    itemsPerRow = COLUMN_COUNT_COLORS;
  } else if (category->ButtonType == ButtonType::BodyType) {
    paletteItems.clear();
    for (const AgeSetting age : {AgeSetting::Baby, AgeSetting::Kid, AgeSetting::Adult, AgeSetting::Old})
      paletteItems.Add(std::make_shared<AvatarPaletteBodyTypeItem>(age));
    itemsPerRow = COLUMN_COUNT_BODY_TYPES;
    HideColorSlider();
    kind = ButtonType::BodyType;
  } else {
    // Held by reference, so the sort below reorders the list that the filter handed out. Being
    // stable, it leaves features that compare equal in the order they had.
    List<Ref<CharacterFeatureAsset>>& features = category->GetFilter().GetFeatures(front.Age);
    if (featuresSorting) {
      std::stable_sort(features.begin(), features.end(),
                       [this](const auto& a, const auto& b) { return featuresSorting->SortComparer(a, b) < 0; });
    }
    paletteItems.clear();
    // Added before the features, so the reset choice takes the first slot of the first row.
    if (category->CanReset) paletteItems.Add(std::make_shared<AvatarPaletteResetItem>(category->FeatureCategories));
    for (const Ref<CharacterFeatureAsset>& feature : features) {
      if (IsLimb(feature->Category))
        paletteItems.Add(std::make_shared<AvatarPaletteLimbsFeatureItem>(feature));
      else
        paletteItems.Add(std::make_shared<AvatarPaletteFeatureItem>(feature));
    }
    HideColorSlider();
    kind = category->ButtonType;
    itemsPerRow = COLUMN_COUNT_FEATURES;
  }

  if (isColorPicker || !category->ShouldShowRandomizationButton)
    HideAuxillaryButtons();
  else
    ShowAuxillaryButtons();

  // Rounds up: 10 items in rows of 4 make (10 + 3) / 4 = 3 rows, 8 items make 2, and none make 0.
  rowCount = (paletteItems.Count() + itemsPerRow - 1) / itemsPerRow;
  const Ref<KivoView> rowTemplate = kind == ButtonType::BodyType ? PaletteBodyTypeButtonPrefab
                                    : kind == ButtonType::Color  ? PaletteColorButtonPrefab
                                                                 : PaletteSimpleButtonPrefab;
  // Body types and colours have their own height; all other kinds are measured by the simple
  // button.
  rowHeight = RectOf(rowTemplate)->GetHeight() + ROW_PADDING;
  PrepareRows(category, menuGroup, kind, itemsPerRow);

  const Ref<CollisionArea> containerRect = RectOf(PaletteItemsContainer);
  // Covers every row, not just those in the pool, so that the scroll view knows the full length.
  // Three rows of height 2 need 6, plus the padding above and below.
  containerRect->SetSize({containerRect->GetWidth(), rowHeight * static_cast<float>(rowCount) + 2 * CONTAINER_PADDING});
  PaletteScrollView->ResetScroll();
  BackgroundSvgInterface->SetAlternateColor(menuGroup.BackgroundColor, SvgMeshInterface::UserType::Background);
}

// Builds a new pool for each category, since the kind and number of buttons in a row change with
// it. Its size is fixed, however many items there are; rowHeight must be set beforehand.
void AvatarPaletteController::PrepareRows(const Ref<AvatarFeatureCategory>& category, const AvatarMenuGroup& menuGroup,
                                          ButtonType buttonType, int rowSize) {
  if (category->CanReset && paletteResetButton) paletteResetButton->SetTint(menuGroup.ItemColor);
  ClearRowPool();
  // White is also the tint of a button that is not selected, so swatches show their true colour
  // either way and the chosen one is marked by its frame alone.
  const Color selectedColor = buttonType == ButtonType::Color ? Color::White() : menuGroup.SelectedItemColor;
  for (int i = 0; i < ROW_POOL_SIZE; ++i) {
    const Ref<AvatarPaletteRow> row = Instantiate(PaletteRowPrefab, PaletteItemsContainer->GetObject());
    row->SetHeight(rowHeight);
    row->PrepareButtons(buttonType, selectedColor, rowSize);
    rowPool.Add(row);
  }
}

void AvatarPaletteController::ClearRowPool() {
  // Comes first: the shared reset button may be sitting in one of the rows, and would be destroyed
  // along with it.
  ResetResetButton();
  // Walks a copy of the child list, because taking a child out of its parent changes the original.
  for (const Ref<GameObject>& child : List(PaletteItemsContainer->GetObject()->Children())) {
    if (const Ref<AvatarPaletteRow> row = child->GetComponent<AvatarPaletteRow>()) row->CleanUp();
    // Out of the container at once, so that nothing counts it before it goes at the end of the frame.
    child->SetParent(nullptr);
    child->SetActive(false);
    Destroy(child);
  }
  rowPool.clear();
  activeRows = {};
}

// Rows are returned before new ones are taken, since a scroll may need the very rows that have
// just left the view.
void AvatarPaletteController::Update() {
  const IndexRange range = DetermineRowVisibility();
  RecycleStaleRows(range);
  ActivateFreshRows(range);
}

// Finds the first and last row in view, both included. With the top of the view 5 units into the
// list, rows 2 tall and a view 6 high, that is floor(5 / 2) = 2 to floor(11 / 2) = 5, cut to the
// last row that exists. With nothing to show it returns 0 to -1, an empty range, so every active
// row is recycled and none is filled.
AvatarPaletteController::IndexRange AvatarPaletteController::DetermineRowVisibility() {
  if (rowCount == 0 || rowHeight <= 0 || containerScale <= 0) return {0, -1};
  const float y = PaletteScrollView->GetScrollPosition().y;
  const float height = RectOf(PaletteScrollView)->GetWorldHeight();
  // The view's height is measured in the world, so the row's height has to be scaled to match.
  const float s = rowHeight * containerScale;
  // Scrolled to the very start, the padding would make this negative; it is held at 0.
  const float top = Max(-CONTAINER_PADDING - y, 0.0f);
  return {Max(static_cast<int>(std::floor(top / s)), 0),
          Min(static_cast<int>(std::floor((height + top) / s)), rowCount - 1)};
}

// Gathers the indices first and recycles afterwards, because RecycleRow removes entries from the
// map this loop is reading.
void AvatarPaletteController::RecycleStaleRows(IndexRange range) {
  int count = 0;
  for (const auto& [index, row] : activeRows) {
    if (!range.Contains(index) && count < ROW_POOL_SIZE) staleRows[count++] = index;
  }
  for (int i = 0; i < count; ++i) RecycleRow(staleRows[i]);
}

void AvatarPaletteController::ActivateFreshRows(IndexRange range) {
  for (int index = range.Start; index <= range.End; ++index) {
    if (activeRows.Contains(index)) continue;
    // The pool is as large as the number of rows that can be active at once. If the view needs
    // more, the remaining rows stay blank, and the next Update tries again.
    if (rowPool.empty()) {
      Log::Error("rowPool is empty ;_;");
      return;
    }
    ActivateRow(index);
  }
}

// Takes a row from the pool and fills it for its place in the list; the caller makes sure the pool
// is not empty. Rows grow downwards, so a higher index gives a lower position.
void AvatarPaletteController::ActivateRow(int index) {
  const Ref<AvatarPaletteRow> row = rowPool.back();
  rowPool.pop_back();
  row->GetObject()->SetActive(true);
  row->SetPosition(-CONTAINER_PADDING - rowHeight * static_cast<float>(index));
  for (int j = 0; j < row->Buttons.Count(); ++j) {
    const Ref<AvatarPaletteButton>& button = row->Buttons[j];
    // In rows of 4, button 1 of row 2 shows item 2 * 4 + 1 = 9. Slots past the last item are
    // hidden, which happens in a last row that is not full.
    const int itemIndex = index * itemsPerRow + j;
    if (itemIndex < paletteItems.Count()) {
      const std::shared_ptr<AvatarPaletteItem>& item = paletteItems[itemIndex];
      if (std::dynamic_pointer_cast<AvatarPaletteResetItem>(item)) {
        MakeResetButton(button, item);
      } else {
        button->SetItem(item, itemIndex);
        // Named by the item it shows, so that a tester's script and the log can tell the buttons apart.
        button->GetObject()->SetName("Item" + std::to_string(itemIndex));
        button->Show();
      }
    } else {
      button->Hide();
    }
  }
  activeRows[index] = row;
}

void AvatarPaletteController::MakeResetButton(const Ref<AvatarPaletteButton>& button,
                                              const std::shared_ptr<AvatarPaletteItem>& item) {
  paletteResetButton->SetItem(item, 0);
  // It takes the slot's place in the row's order, so that the row lays it out where the slot button stood.
  const Ref<GameObject> slot = button->GetObject();
  paletteResetButtonAnchor->SetParent(slot->Parent(), Keep::LocalPose);
  paletteResetButtonAnchor->SetSiblingIndex(slot->SiblingIndex());
  paletteResetButtonAnchor->SetActive(true);
  if (const Ref<KivoView> view = paletteResetButtonAnchor->GetComponent<KivoView>()) view->UpdateHierarchy();
  // The slot's own button stays in the row's list, only hidden, so that the row can be used again
  // for ordinary items.
  button->Hide();
}

// The index must belong to an active row. The row is kept in a local reference, as its entry in
// the map goes at the end.
void AvatarPaletteController::RecycleRow(int index) {
  const Ref<AvatarPaletteRow> row = activeRows.At(index);
  row->GetObject()->SetActive(false);
  rowPool.Add(row);
  // Takes the reset button out with its row; otherwise it would turn up again wherever that row is
  // used next.
  if (paletteResetButtonAnchor && paletteResetButtonAnchor->Parent() == row->GetObject()) ResetResetButton();
  activeRows.Remove(index);
}

// Parks the button under the panel. It does nothing before Start has made the anchor.
void AvatarPaletteController::ResetResetButton() {
  if (!paletteResetButtonAnchor) return;
  paletteResetButtonAnchor->SetActive(false);
  paletteResetButtonAnchor->SetParent(GetObject(), Keep::LocalPose);
}

// Only rows in view are told; the others read their state when SetItem fills them. Buttons come
// before the slider, because the swatch in use copies its new shade into the item that the slider
// then reads.
void AvatarPaletteController::OnMannequinChanged(const AvatarFeatureSet& featureSet) {
  for (const auto& [index, row] : activeRows) {
    for (const Ref<AvatarPaletteButton>& button : row->Buttons) button->OnMannequinChanged(featureSet);
  }
  if (!AvatarInterfaceManager::Instance()->IsCurrentlyInColorPicker()) return;
  if (ColorSlider->OnMannequinChanged(featureSet))
    ShowColorSlider();
  else
    HideColorSlider();
}

// Null for a swatch that is not in the list last built for the colour picker.
std::shared_ptr<AvatarPaletteColorItem> AvatarPaletteController::GetColorItem(int swatchID) const {
  const std::shared_ptr<AvatarPaletteColorItem>* item = colorItemsLookup.Find(swatchID);
  return item ? *item : nullptr;
}

// Pauses the opposite tween first, or both would pull the panel. The tween is made once and kept
// alive for later calls, so the duration counts only on the first; Hide works the same way.
void AvatarPaletteController::Show(float duration) {
  hideTweener.Pause();
  if (showTweener) {
    showTweener.RestartFromCurrent();
  } else {
    showTweener =
        KivoUITweeningExtensions::DOMoveX(kivoView, shownXPos, duration).SetEase(Ease::OutBack).SetAutoKill(false);
  }
  GetObject()->SetActive(true);
  ShowAuxillaryButtons();
}

void AvatarPaletteController::Hide(float duration) {
  showTweener.Pause();
  if (hideTweener) {
    hideTweener.RestartFromCurrent();
  } else {
    hideTweener =
        KivoUITweeningExtensions::DOMoveX(kivoView, hiddenXPos, duration).SetAutoKill(false).OnComplete(this, [this] {
          GetObject()->SetActive(false);
        });
  }
  KivoUITweeningExtensions::DOMoveX(AuxillaryButtonsDrawer, 0, kDrawerSeconds);
}

void AvatarPaletteController::ShowColorSlider() {
  // Called on each change of the mannequin while the colour picker is open, so a slider already
  // shown must not start its resize again.
  if (isColorSliderShown) return;
  // Only a slider with a colour to shade stands under the list, or a finger could move a colour she cannot see.
  ColorSlider->GetObject()->SetActive(true);
  // Stops a resize still under way from HideColorSlider, which would otherwise work against this
  // one.
  Tweens::Kill(PaletteScrollView);
  KivoUITweeningExtensions::DOResizeY(PaletteScrollView, colorPaletteContentHeight, kSliderRoomSeconds)
      .SetEase(Ease::OutBack);
  isColorSliderShown = true;
}

void AvatarPaletteController::HideColorSlider() {
  if (!isColorSliderShown) return;
  ColorSlider->GetObject()->SetActive(false);
  Tweens::Kill(PaletteScrollView);
  KivoUITweeningExtensions::DOResizeY(PaletteScrollView, featurePaletteContentHeight, kSliderRoomSeconds);
  isColorSliderShown = false;
}

void AvatarPaletteController::ShowAuxillaryButtons() {
  const float width = RectOf(AuxillaryButtonsDrawer)->GetWidth();
  // Moves left by the drawer's width plus the gap measured in Start, which brings it to its
  // authored place.
  KivoUITweeningExtensions::DOMoveX(AuxillaryButtonsDrawer, -(width + auxillaryButtonsMargin), kDrawerSeconds);
}

void AvatarPaletteController::HideAuxillaryButtons() {
  KivoUITweeningExtensions::DOMoveX(AuxillaryButtonsDrawer, 0, kDrawerSeconds);
}

}  // namespace kivo
