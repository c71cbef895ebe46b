/*
 * Builds the creator's category bar from the menu data and slides it in and out.
 * PopulateCategoryList makes one controller per menu group and fills it with plain buttons, colour
 * drawers or drawers that hold both. A tapped button only asks the interface manager for a
 * transition; highlights follow when the manager reports the selection to its listeners. Buttons
 * also listen to the mannequin, to hide for babies and to keep the colour pickers' tint current.
 * They point into the menu's own lists, so those must stay in place while the bar exists.
 */
#include "creator/menu/avatar_category_list_controller.h"

#include "core/audio/audio_manager.h"
#include "core/objects/component_container.h"
#include "creator/menu/avatar_feature_category.h"
#include "creator/menu/avatar_subcategory_drawer.h"
#include "creator/screens/avatar_interface_manager.h"
#include "creator/screens/resource_package_character_creator_ui.h"
#include "engine/data/register.h"
#include "render/mesh/svg_mesh_interface.h"
#include "uikit/toolkit/kivo_layout_group.h"
#include "uikit/toolkit/kivo_ui_tweening.h"
#include "world/collision/collision_area.h"
#include "world/depth/depth_sort.h"

namespace kivo {

REGISTER_COMPONENT(AvatarCategoryGroupController, Behaviour, collisionArea, background, itemsLayoutGroup);
REGISTER_COMPONENT(AvatarFeatureCategoryButtonController, Behaviour, button, iconSVGInterface, backgroundSVGInterface,
                   DefaultColor, SelectedColor);
REGISTER_STATE(AvatarFeatureCategoryButtonController, featureCategory, isColorPicker, isHighlighted);
REGISTER_COMPONENT(AvatarCategoryListController, Behaviour, kivoView, categoryGroupPrefab, categoryDrawerPrefab,
                   colorDrawerPrefab, categoryButtonPrefab, ColorPickerIcon, categoryButtonList, categoryMenu);
REGISTER_STATE(AvatarCategoryListController, shownYPos, hiddenYPos, requestedSoundEffect);

namespace {

using SoundEffect = AvatarCategoryListController::CategorySoundEffect;

// Prefers the rect that the view already holds and falls back to the object's own collision area.
// Null without a view or an area, which callers have to expect.
Ref<CollisionArea> RectOf(const Ref<KivoView>& view) {
  if (!view) return nullptr;
  return view->rect ? view->rect : view->GetComponent<CollisionArea>();
}

}  // namespace

// A group

void AvatarCategoryGroupController::OnValidate() {
  // Only empty fields are looked up, so references set in the prefab are kept and repeated calls
  // do no harm.
  if (!collisionArea) collisionArea = GetComponent<CollisionArea>();
  if (!background) background = GetObject()->GetComponentInChildren<AvatarSubcategoryDrawerBG>(Inactive::Include);
  if (!itemsLayoutGroup)
    itemsLayoutGroup = GetObject()->GetComponentInChildren<KivoHorizontalLayoutGroup>(Inactive::Include);
}

Ref<KivoView> AvatarCategoryGroupController::GetListView() {
  // The list is asked for right after the group is instantiated, so the references are filled in
  // here rather than left to an earlier call.
  OnValidate();
  return itemsLayoutGroup->GetKivoView();
}

void AvatarCategoryGroupController::SetBackgroundColor(Color color) {
  OnValidate();
  background->SetColor(color);
}

void AvatarCategoryGroupController::LateUpdate() {
  // Repeated each frame, so the background follows the group's width as its content grows or
  // shrinks.
  if (background && collisionArea) background->SetSize(collisionArea->GetWidth());
}

// A button

void AvatarFeatureCategoryButtonController::OnValidate() {
  if (!button) button = GetObject()->GetComponentInChildren<KivoButton>(Inactive::Include);
  // Depends on the line above: the icon sits on the button's own object, so the button has to be
  // found first.
  if (!iconSVGInterface && button) iconSVGInterface = button->GetComponent<SvgMeshInterface>();
  if (!backgroundSVGInterface) {
    if (const Ref<GameObject> backdrop = GetObject()->Find("ButtonBG"))
      backgroundSVGInterface = backdrop->GetComponent<SvgMeshInterface>();
  }
}

void AvatarFeatureCategoryButtonController::Start() {
  if (button) button->AddListener(this);
}

void AvatarFeatureCategoryButtonController::Setup(const AvatarMenuNode& node, const AvatarMenuGroup& group,
                                                  bool colorPicker) {
  OnValidate();
  // Kept as a pointer, not a copy, like the group below. Both refer to entries of the menu's
  // lists, and adding or removing entries there could leave them dangling.
  menuNode = &node;
  featureCategory = node.Category;
  menuGroup = &group;
  isColorPicker = colorPicker;
  DefaultColor = group.ItemColor;
  SelectedColor = group.SelectedItemColor;
  const Ref<AvatarInterfaceManager> manager = AvatarInterfaceManager::Instance();
  if (isColorPicker) {
    // Colour pickers share one icon, set on the bar, and differ only in tint. Other buttons show
    // the icon of their category.
    UseIcon(manager->CategoryListController->ColorPickerIcon);
    // The colour that the character has now, as shown on the mannequin.
    const AvatarFeatureSet::Selection selection =
        manager->GetFeatureSet(AgeSetting::None).GetSelectedColorByCategory(featureCategory->ColorCategory);
    if (selection && selection->ColorSwatch && iconSVGInterface)
      iconSVGInterface->SetAlternateColor(selection->GetColor(), SvgMeshInterface::UserType::Background);
  } else {
    UseIcon(featureCategory->IconSVG);
  }
  // Paints the background in DefaultColor, so it must follow the assignment of the group's colours
  // above.
  SetHighlight(false);
  manager->AddMannequinListener(this);
}

void AvatarFeatureCategoryButtonController::UseIcon(const SVGMeshResource::Reference& reference) {
  if (iconSVGInterface) iconSVGInterface->SetMesh(reference.BundleName, reference.Filename32, false);
}

void AvatarFeatureCategoryButtonController::ButtonTapped(const Ref<KivoButton>&) {
  // Does not highlight anything itself. The button lights up when the manager answers with
  // OnFeatureCategorySelected.
  AvatarInterfaceManager::Instance()->TransitionToCategory(featureCategory, *menuGroup, isColorPicker, false);
}

void AvatarFeatureCategoryButtonController::OnFeatureCategorySelected(const Ref<AvatarFeatureCategory>& selected,
                                                                      bool colorPicker) {
  // The two buttons of a colour drawer share a category, so the picker flag must match as well, or
  // both would light up together.
  SetHighlight(selected == featureCategory && colorPicker == isColorPicker);
}

void AvatarFeatureCategoryButtonController::SetHighlight(bool isSelected) {
  isHighlighted = isSelected;
  if (backgroundSVGInterface)
    backgroundSVGInterface->SetAlternateColor(isSelected ? SelectedColor : DefaultColor,
                                              SvgMeshInterface::UserType::Background);
}

void AvatarFeatureCategoryButtonController::OnMannequinChanged(const AvatarFeatureSet& featureSet) {
  // Works both ways: the button goes away when the mannequin becomes a baby and returns with any
  // other age. Nodes that are open to babies are never touched here.
  if (menuNode && !menuNode->AvailableForBabies) GetObject()->SetActive(featureSet.Age != AgeSetting::Baby);
  if (!isColorPicker || !featureCategory || !iconSVGInterface) return;
  // When the set has no colour for this category, the icon keeps its last tint.
  if (const std::optional<Color> color =
          featureSet.GetCharacterFeatureSet().GetColorByCategory(featureCategory->ColorCategory))
    iconSVGInterface->SetAlternateColor(*color, SvgMeshInterface::UserType::Background);
}

float AvatarFeatureCategoryButtonController::GetWidth() const {
  const Ref<KivoView> view = GetComponent<KivoView>();
  const Ref<CollisionArea> rect = RectOf(view);
  // A button without a view or an area counts as having no width.
  return rect ? rect->GetWorldWidth() : 0;
}

// The bar

void AvatarCategoryListController::OnValidate() {
  if (!kivoView) kivoView = GetComponent<KivoView>();
}

void AvatarCategoryListController::Start() {
  const float h = RectOf(kivoView)->GetHeight();
  const float bottom = AvatarInterfaceManager::Instance()->ScreenWorldRect.YMin();
  const float b = kivoView->TransformWorldToUIPosition({0, bottom, 0}).y;
  // One bar height below the bottom edge of the screen. With the edge at -400 and a height of 120,
  // the bar hides at -520.
  hiddenYPos = b - h;
  // Read before the bar is moved: the place it was laid out in is the place it slides back to.
  shownYPos = kivoView->GetUIPositionY();
  kivoView->SetUIPositionY(hiddenYPos);
  GetObject()->SetActive(false);
}

void AvatarCategoryListController::Show(float duration) {
  // Stops a running hide first. Otherwise two tweens would pull at the same view, and the hide's
  // completion would switch the bar off after it was shown.
  hideTweener.Pause();
  if (showTweener) {
    showTweener.RestartFromCurrent();
  } else {
    // Made once and kept alive by SetAutoKill(false), so later calls can restart it from wherever
    // the bar is. The duration is therefore taken from the first call only. Start must have run by
    // then, as it sets shownYPos.
    showTweener =
        KivoUITweeningExtensions::DOMoveY(kivoView, shownYPos, duration).SetEase(Ease::OutBack).SetAutoKill(false);
  }
  GetObject()->SetActive(true);
}

void AvatarCategoryListController::Hide(float duration) {
  showTweener.Pause();
  if (hideTweener) {
    hideTweener.RestartFromCurrent();
  } else {
    hideTweener =
        KivoUITweeningExtensions::DOMoveY(kivoView, hiddenYPos, duration).SetAutoKill(false).OnComplete(this, [this] {
          // The object is switched off only at the end of the slide, so the bar stays visible on
          // its way down.
          GetObject()->SetActive(false);
        });
  }
}

void AvatarCategoryListController::RequestSoundEffect(CategorySoundEffect effect) {
  // Of several requests before the next playback, the one with the highest enum value wins,
  // whatever their order. The order of the enumerators is thus their priority, with None below the
  // rest.
  if (static_cast<int>(effect) > static_cast<int>(requestedSoundEffect)) requestedSoundEffect = effect;
}

void AvatarCategoryListController::PlayRequestedSoundEffect() {
  using Package = ResourcePackageCharacterCreatorUI;
  switch (requestedSoundEffect) {
    case SoundEffect::CategoryOpened: Package::PlayOnce(&Package::SFX_ButtonCategoryPress); break;
    case SoundEffect::SubcategoryOpened: Package::PlayOnce(&Package::SFX_SubCategoryOpen); break;
    case SoundEffect::None: break;
  }
  // Clears the request, so a second call stays silent and the next round of requests starts
  // afresh.
  requestedSoundEffect = SoundEffect::None;
}

void AvatarCategoryListController::PopulateCategoryList(Ref<AvatarFeatureCategory>& firstCategory,
                                                        const AvatarMenuGroup*& firstCategoryGroup) {
  // Taken by reference, because the buttons made below keep pointers to these groups and nodes. A
  // copy would be gone when this method returns.
  List<AvatarMenuGroup>& menu = categoryMenu->GetNodeGroups();
  firstCategoryGroup = menu.empty() ? nullptr : &menu[0];
  // Only the first group is looked at. If it has no nodes, the category is null while the group is
  // still given; an empty menu gives null for both.
  firstCategory = menu.empty() || menu[0].Nodes.empty() ? nullptr : menu[0].Nodes[0].Category;
  for (const AvatarMenuGroup& group : menu) {
    const Ref<AvatarCategoryGroupController> made = Instantiate(categoryGroupPrefab, categoryButtonList->GetObject());
    made->SetBackgroundColor(group.BackgroundColor);
    groups.Add(made);
    const Ref<KivoView> list = made->GetListView();
    const int n = group.Nodes.Count();
    for (int i = 0; i < n; ++i) {
      const AvatarMenuTopNode& entry = group.Nodes[i];
      if (entry.Children.empty())
        MakeSingleItem(entry, group, list, i == 0, i == n - 1, nullptr);
      else
        MakeDrawerItem(entry, group, list, i == 0, i == n - 1);
    }
  }
}

void AvatarCategoryListController::MakeSingleItem(const AvatarMenuNode& entry, const AvatarMenuGroup& group,
                                                  const Ref<KivoView>& parent, bool isFirst, bool isLast,
                                                  const Ref<AvatarSubcategoryDrawerController>& parentDrawer) {
  // A category with a colour menu gets a small drawer with two buttons, any other a single button.
  // The first and last flags matter only to the drawer, which pads its outline by them.
  if (entry.Category->ColorCategory != AvatarColorCategory::None)
    MakeColorPickerItem(entry, group, parent, parentDrawer, isFirst, isLast);
  else
    MakeCategoryButton(entry, group, parent, false);
}

void AvatarCategoryListController::MakeDrawerItem(const AvatarMenuTopNode& entry, const AvatarMenuGroup& group,
                                                  const Ref<KivoView>& parent, bool isFirst, bool isLast) {
  const Ref<AvatarInterfaceManager> manager = AvatarInterfaceManager::Instance();
  const Ref<AvatarSubcategoryDrawerController> drawer = Instantiate(categoryDrawerPrefab, parent->GetObject());
  drawers.Add(drawer);
  manager->AddFeatureCategoryListener(drawer.Get());
  // The entry is also the first item inside its own drawer. With two children there are three
  // items: the entry as first, child 0 as neither, child 1 as last. Children go through
  // MakeSingleItem too, so a drawer can hold colour drawers but nothing deeper.
  MakeSingleItem(entry, group, drawer->GetListView(), true, false, drawer);
  drawer->AddFeatureCategory(entry.Category);
  // The padding follows the drawer's place in the group, not that of the items inside it: a drawer
  // that is alone in its group gets none on either side.
  drawer->ShouldAddOutlinePaddingLeft = !isFirst;
  drawer->ShouldAddOutlinePaddingRight = !isLast;
  const int m = entry.Children.Count();
  for (int j = 0; j < m; ++j) {
    const AvatarMenuNode& child = entry.Children[j];
    MakeSingleItem(child, group, drawer->GetListView(), false, j == m - 1, drawer);
    drawer->AddFeatureCategory(child.Category);
  }
  drawer->SetMenuNode(entry);
  // Comes after all items have been made, so that the widths take in every one of them.
  drawer->CalculateWidths();
  drawer->SetBackgroundColor(group.BackgroundColor);
}

void AvatarCategoryListController::MakeColorPickerItem(const AvatarMenuNode& entry, const AvatarMenuGroup& group,
                                                       const Ref<KivoView>& parent,
                                                       const Ref<AvatarSubcategoryDrawerController>& parentDrawer,
                                                       bool isFirst, bool isLast) {
  const Ref<AvatarInterfaceManager> manager = AvatarInterfaceManager::Instance();
  const Ref<AvatarSubcategoryDrawerController> drawer = Instantiate(colorDrawerPrefab, parent->GetObject());
  drawers.Add(drawer);
  manager->AddFeatureCategoryListener(drawer.Get());
  drawer->ShouldAddOutlinePaddingLeft = !isFirst;
  drawer->ShouldAddOutlinePaddingRight = !isLast;
  // Both buttons stand for the same entry: the first opens its features, the second its colours.
  drawer->AddButton(MakeCategoryButton(entry, group, drawer->GetListView(), false));
  drawer->AddButton(MakeCategoryButton(entry, group, drawer->GetListView(), true));
  drawer->SetMenuNode(entry);
  drawer->AddFeatureCategory(entry.Category);
  drawer->CalculateWidths();
  if (const Ref<ComponentContainer> container = drawer->GetComponent<ComponentContainer>())
    container->DepthSorting.SortInHierarchy = SortOrder::BehindParent;
  // Uses the group's selected item colour, unlike the category drawers, which take the group's
  // background colour.
  drawer->SetBackgroundColor(group.SelectedItemColor);
  // Set only for a colour drawer nested in a category drawer; one placed directly in a group has
  // no parent to report.
  if (parentDrawer) drawer->ParentDrawer = parentDrawer;
}

// Makes both kinds of button and registers each one for category selections, so callers need not.
// The result matters to colour drawers, which add it to their own buttons.
Ref<AvatarFeatureCategoryButtonController> AvatarCategoryListController::MakeCategoryButton(
    const AvatarMenuNode& entry, const AvatarMenuGroup& group, const Ref<KivoView>& parent, bool colorPicker) {
  const Ref<AvatarFeatureCategoryButtonController> made = Instantiate(categoryButtonPrefab, parent->GetObject());
  made->Setup(entry, group, colorPicker);
  // Named by its category, so that a tester's script and the log can tell the pictures apart.
  made->GetObject()->SetName(entry.Category->Name() + (colorPicker ? "Colour" : ""));
  AvatarInterfaceManager::Instance()->AddFeatureCategoryListener(made.Get());
  buttons.Add(made);
  return made;
}

}  // namespace kivo
