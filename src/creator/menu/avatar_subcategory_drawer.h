#pragma once

#include "creator/screens/avatar_interface_manager.h"
#include "engine/scene/behaviour.h"
#include "uikit/toolkit/kivo_layout_group.h"

namespace kivo {

class AvatarFeatureCategory;
class AvatarFeatureCategoryButtonController;
class CollisionArea;
class KivoView;
class SvgMeshInterface;
struct AvatarMenuNode;

/// The pill behind a drawer or a group of the category bar, with up to two rings around it.
class AvatarSubcategoryDrawerBG : public Behaviour {
 public:
  /// One ring: its two round ends and its stretched middle.
  struct Outline {
    Ref<GameObject> LeftCircle;
    Ref<GameObject> RightCircle;
    Ref<GameObject> MidSection;
    float Thickness = 0;
  };

  Ref<GameObject> leftCircle;
  Ref<GameObject> rightCircle;
  Ref<GameObject> midSection;
  Ref<KivoView> kivoView;
  /// Innermost first; at most two.
  List<Outline> Outlines;
  Ref<SvgMeshInterface> leftCircleSvgInterface;
  Ref<SvgMeshInterface> rightCircleSvgInterface;
  Ref<SvgMeshInterface> midSectionSvgInterface;

  void SetUIPositionX(float x);
  void SetSize(float width);
  /// The rings keep their own colours.
  void SetColor(Color color);
  void SetOutlineThickness(int index, float thickness);
  float GetElementWidth() const { return elementWidth; }

 protected:
  void Awake() override;
  void OnValidate() override;

 private:
  /// The diameter of the round ends: the view's width when made.
  float elementWidth = 0;
};

/// A row that slides its buttons out from under the first as its drawer widens.
class AvatarSubcategoryDrawerLayoutGroup : public KivoLayoutGroup {
 public:
  Axis GetAxis() const override { return Axis::Horizontal; }
  void AlignFromAnchor(KivoAnchor anchor) override;

 protected:
  void OnValidate() override { _childAlignment = KivoAnchor::MiddleLeft; }
};

/// A drawer of the category bar: as wide as its first button while closed, it opens over half a second when one
/// of its categories is chosen, and closes when another is.
class AvatarSubcategoryDrawerController : public Behaviour,
                                          public IAvatarFeatureCategoryListener,
                                          public IAvatarMannequinListener {
 public:
  static constexpr float TWEEN_TIME = 0.5f;
  static constexpr float OUTLINE_WIDTHS[2] = {0.16f, 0.08f};

  Ref<CollisionArea> collisionArea;
  Ref<AvatarSubcategoryDrawerBG> background;
  Ref<AvatarSubcategoryDrawerLayoutGroup> itemsLayoutGroup;
  Ref<AvatarSubcategoryDrawerController> ParentDrawer;
  bool ShouldAddOutlinePaddingLeft = false;
  bool ShouldAddOutlinePaddingRight = false;

  void SetOpenAmount(float amount);
  float GetOpenAmount() const { return openAmount; }
  void CalculateWidths();
  Ref<KivoView> GetListView();
  Ref<AvatarSubcategoryDrawerLayoutGroup> GetLayoutGroup() const { return itemsLayoutGroup; }
  float GetSpacing() const;
  void AddButton(const Ref<AvatarFeatureCategoryButtonController>& button) { buttons.Add(button); }
  void AddFeatureCategory(const Ref<AvatarFeatureCategory>& category) { containedCategories.Add(category); }
  /// Also starts hearing the mannequin.
  void SetMenuNode(const AvatarMenuNode& menuNode);
  void SetBackgroundColor(Color color);
  void OnFeatureCategorySelected(const Ref<AvatarFeatureCategory>& selected, bool colorPicker) override;
  void OnMannequinChanged(const AvatarFeatureSet& featureSet) override;

  const List<Ref<AvatarFeatureCategory>>& GetContainedCategories() const { return containedCategories; }
  const List<Ref<AvatarFeatureCategoryButtonController>>& GetButtons() const { return buttons; }
  float GetOpenWidth() const { return openWidth; }
  float GetClosedWidth() const { return closedWidth; }

 protected:
  void OnValidate() override;
  void Awake() override { OnValidate(); }

 private:
  /// The bar's authored menu, which lasts as long as the scene.
  const AvatarMenuNode* menuNode = nullptr;
  List<Ref<AvatarFeatureCategory>> containedCategories;
  List<Ref<AvatarFeatureCategoryButtonController>> buttons;
  float openWidth = 1;
  float closedWidth = 1;
  float openAmount = 0;
};

}  // namespace kivo
