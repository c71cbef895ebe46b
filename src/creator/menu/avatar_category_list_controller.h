/*
 * Declares the bar of category buttons: coloured groups, picture buttons, and the controller that
 * makes both from an authored menu. Each button remembers the menu entry and group it stands for,
 * and hears of selections and character changes through the listener interfaces it implements.
 * Drawers are created from prefabs here but animate themselves; they report back through
 * RequestSoundEffect when a selection opens one. The menu asset is shared state, since buttons and
 * drawers point into it instead of copying entries.
 */
#pragma once

#include "creator/screens/avatar_interface_manager.h"
#include "engine/animation/tween.h"
#include "engine/scene/behaviour.h"
#include "render/vector/svg_mesh_resource.h"
#include "uikit/toolkit/kivo_responders.h"

namespace kivo {

// Forward declarations are enough because these types appear below just as Ref handles, pointers
// or references. A member held by value, as the two Tween fields are, needs its full header.
class AvatarFeatureCategory;
class AvatarFeatureCategoryMenu;
class AvatarSubcategoryDrawerBG;
class AvatarSubcategoryDrawerController;
class CollisionArea;
class KivoHorizontalLayoutGroup;
class KivoView;
class SvgMeshInterface;
struct AvatarMenuGroup;
struct AvatarMenuNode;
struct AvatarMenuTopNode;

/// A coloured group of the category bar.
class AvatarCategoryGroupController : public Behaviour {
 public:
  Ref<CollisionArea> collisionArea;
  Ref<AvatarSubcategoryDrawerBG> background;
  Ref<KivoHorizontalLayoutGroup> itemsLayoutGroup;

  Ref<KivoView> GetListView();
  Ref<KivoHorizontalLayoutGroup> GetLayoutGroup() const { return itemsLayoutGroup; }
  void SetBackgroundColor(Color color);

 protected:
  void OnValidate() override;
  // Forwards to OnValidate, so the same set-up runs when the object comes alive and not just on
  // validation.
  void Awake() override { OnValidate(); }
  /// The backdrop spans the group, after the frame's layout.
  void LateUpdate() override;
};

/// One picture button of the category bar; a colour button shows the colour the character has.
class AvatarFeatureCategoryButtonController : public Behaviour,
                                              public IKivoButtonListener,
                                              public IAvatarFeatureCategoryListener,
                                              public IAvatarMannequinListener {
 public:
  Ref<KivoButton> button;
  Ref<SvgMeshInterface> iconSVGInterface;
  /// On the child "ButtonBG".
  Ref<SvgMeshInterface> backgroundSVGInterface;
  Color DefaultColor = Color::White();
  Color SelectedColor = Color::White();

  void Setup(const AvatarMenuNode& menuNode, const AvatarMenuGroup& menuGroup, bool isColorPicker);
  void UseIcon(const SVGMeshResource::Reference& reference);
  void ButtonTapped(const Ref<KivoButton>& button) override;
  // The category and the picker flag arrive together, mirroring the featureCategory and
  // isColorPicker fields kept below.
  void OnFeatureCategorySelected(const Ref<AvatarFeatureCategory>& selected, bool colorPicker) override;
  void SetHighlight(bool isSelected);
  void OnMannequinChanged(const AvatarFeatureSet& featureSet) override;
  float GetWidth() const;

  Ref<AvatarFeatureCategory> GetFeatureCategory() const { return featureCategory; }
  // Null until a group has been assigned, so a caller that may run before Setup has to test the
  // result. The same holds for GetMenuNode.
  const AvatarMenuGroup* GetMenuGroup() const { return menuGroup; }
  const AvatarMenuNode* GetMenuNode() const { return menuNode; }
  bool IsColorPicker() const { return isColorPicker; }
  bool IsHighlighted() const { return isHighlighted; }

 protected:
  void OnValidate() override;
  void Awake() override { OnValidate(); }
  void Start() override;

 private:
  /// In the bar's authored menu, which lasts as long as the scene.
  const AvatarMenuNode* menuNode = nullptr;
  Ref<AvatarFeatureCategory> featureCategory;
  // Not owned: the group must stay at the same address for as long as this button uses it.
  const AvatarMenuGroup* menuGroup = nullptr;
  bool isColorPicker = false;
  bool isHighlighted = false;
};

/// The bar of category buttons along the bottom of the customisation screen, built once from the authored menu.
class AvatarCategoryListController : public Behaviour {
 public:
  /// A drawer opening outranks a category opening.
  enum class CategorySoundEffect { None, CategoryOpened, SubcategoryOpened };

  Ref<KivoView> kivoView;
  Ref<AvatarCategoryGroupController> categoryGroupPrefab;
  Ref<AvatarSubcategoryDrawerController> categoryDrawerPrefab;
  Ref<AvatarSubcategoryDrawerController> colorDrawerPrefab;
  Ref<AvatarFeatureCategoryButtonController> categoryButtonPrefab;
  // A type nested in SVGMeshResource cannot be forward declared, which is why that header is
  // included above.
  SVGMeshResource::Reference ColorPickerIcon;
  Ref<KivoView> categoryButtonList;
  // Buttons and drawers keep raw pointers to entries inside this asset, so its lists must not be
  // rebuilt or resized while the bar exists.
  Ref<AvatarFeatureCategoryMenu> categoryMenu;

  /// Once, when the creator starts; gives the category that every visit opens first, and its group.
  void PopulateCategoryList(Ref<AvatarFeatureCategory>& firstCategory, const AvatarMenuGroup*& firstCategoryGroup);
  void Show(float duration);
  void Hide(float duration);
  void RequestSoundEffect(CategorySoundEffect effect);
  void PlayRequestedSoundEffect();
  // Drops the pending request without playing anything.
  void CancelRequestedSoundEffect() { requestedSoundEffect = CategorySoundEffect::None; }
  CategorySoundEffect GetRequestedSoundEffect() const { return requestedSoundEffect; }

  // The three lists are handed out by const reference: nothing is copied and later additions show
  // through, but the objects behind the Refs can still be changed.
  const List<Ref<AvatarCategoryGroupController>>& GetGroups() const { return groups; }
  const List<Ref<AvatarFeatureCategoryButtonController>>& GetButtons() const { return buttons; }
  const List<Ref<AvatarSubcategoryDrawerController>>& GetDrawers() const { return drawers; }
  float GetShownYPos() const { return shownYPos; }
  float GetHiddenYPos() const { return hiddenYPos; }

 protected:
  void OnValidate() override;
  void Start() override;

 private:
  // Takes a plain AvatarMenuNode, so it can be given a drawer's child as well as a top entry,
  // which derives from it.
  void MakeSingleItem(const AvatarMenuNode& entry, const AvatarMenuGroup& group, const Ref<KivoView>& parent,
                      bool isFirst, bool isLast, const Ref<AvatarSubcategoryDrawerController>& parentDrawer);
  // Needs the top node type because Children exists just there. It takes no parent drawer, which
  // fits a menu two levels deep: children are plain nodes without children of their own.
  void MakeDrawerItem(const AvatarMenuTopNode& entry, const AvatarMenuGroup& group, const Ref<KivoView>& parent,
                      bool isFirst, bool isLast);
  void MakeColorPickerItem(const AvatarMenuNode& entry, const AvatarMenuGroup& group, const Ref<KivoView>& parent,
                           const Ref<AvatarSubcategoryDrawerController>& parentDrawer, bool isFirst, bool isLast);
  Ref<AvatarFeatureCategoryButtonController> MakeCategoryButton(const AvatarMenuNode& entry,
                                                                const AvatarMenuGroup& group,
                                                                const Ref<KivoView>& parent, bool isColorPicker);

  Tween hideTweener;
  Tween showTweener;
  float shownYPos = 0;
  float hiddenYPos = 0;
  // One slot, not a queue: if several listeners ask during the same selection, a single effect
  // stays pending. The enum's values rise with rank, None being 0, CategoryOpened 1 and
  // SubcategoryOpened 2.
  CategorySoundEffect requestedSoundEffect = CategorySoundEffect::None;
  List<Ref<AvatarCategoryGroupController>> groups;
  List<Ref<AvatarFeatureCategoryButtonController>> buttons;
  List<Ref<AvatarSubcategoryDrawerController>> drawers;
};

}  // namespace kivo
