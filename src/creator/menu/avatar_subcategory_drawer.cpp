/*
 * Draws and animates the drawers of the category bar, driven by one open amount that runs from 0
 * to 1. A selection starts a tween whose steps call SetOpenAmount, which turns the amount into a
 * width and sizes the outlines, the pill and the collision area to match. The layout group spreads
 * the buttons over whatever width its view has, stacking those that do not fit yet.
 * CalculateWidths has to run before SetOpenAmount, because the shut and open widths blended there
 * come from it.
 */
#include "creator/menu/avatar_subcategory_drawer.h"

#include "core/util/cs_transform.h"
#include "creator/menu/avatar_category_list_controller.h"
#include "creator/menu/avatar_feature_category.h"
#include "engine/animation/tweens.h"
#include "engine/data/register.h"
#include "render/mesh/svg_mesh_interface.h"
#include "uikit/toolkit/kivo_view.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_STRUCT(AvatarSubcategoryDrawerBG::Outline, LeftCircle, RightCircle, MidSection, Thickness);
REGISTER_COMPONENT(AvatarSubcategoryDrawerBG, Behaviour, leftCircle, rightCircle, midSection, kivoView, Outlines,
                   leftCircleSvgInterface, rightCircleSvgInterface, midSectionSvgInterface);
REGISTER_STATE(AvatarSubcategoryDrawerBG, elementWidth);
REGISTER_COMPONENT(AvatarSubcategoryDrawerLayoutGroup, KivoLayoutGroup);
REGISTER_COMPONENT(AvatarSubcategoryDrawerController, Behaviour, collisionArea, background, itemsLayoutGroup,
                   ParentDrawer, ShouldAddOutlinePaddingLeft, ShouldAddOutlinePaddingRight);
REGISTER_STATE(AvatarSubcategoryDrawerController, containedCategories, buttons, openWidth, closedWidth, openAmount);

namespace {

/// Below this a drawer counts as shut.
constexpr float kClosed = 0.001f;
/// How far each button of a drawer's row lies behind the one before it.
constexpr float kStackDepth = 0.02f;

// Prefers the rect the view already holds and looks the component up when that is unset. Gives
// null for a null view or when neither exists.
Ref<CollisionArea> RectOf(const Ref<KivoView>& view) {
  if (!view) return nullptr;
  return view->rect ? view->rect : view->GetComponent<CollisionArea>();
}

}  // namespace

// The pill

void AvatarSubcategoryDrawerBG::OnValidate() {
  if (!kivoView) kivoView = GetComponent<KivoView>();
  // A piece that is not assigned yields a null mesh, which SetColor skips.
  const auto mesh = [](const Ref<GameObject>& piece) {
    return piece ? piece->GetComponent<SvgMeshInterface>() : nullptr;
  };
  leftCircleSvgInterface = mesh(leftCircle);
  rightCircleSvgInterface = mesh(rightCircle);
  midSectionSvgInterface = mesh(midSection);
}

void AvatarSubcategoryDrawerBG::Awake() {
  OnValidate();
  const Ref<CollisionArea> rect = kivoView ? RectOf(kivoView) : GetComponent<CollisionArea>();
  // Measured once and used by SetSize as the diameter of the pill's round ends.
  elementWidth = rect ? rect->GetWidth() : 0;
}

void AvatarSubcategoryDrawerBG::SetUIPositionX(float x) {
  if (kivoView) kivoView->SetUIPositionX(x);
}

// With an element width of 1 and a width of 5, the circles are centred at 0.5 and 4.5, and the
// middle sits at 2.5 with an x scale of 4. At a width equal to the element width, the circles
// coincide and the middle shrinks to nothing.
void AvatarSubcategoryDrawerBG::SetSize(float width) {
  const float e = elementWidth;
  const float middle = width - e;
  // Shared by the pill and its outlines so that their centres line up. It leaves the middle's y
  // and z scale alone.
  const auto shape = [&](const Ref<GameObject>& left, const Ref<GameObject>& right, const Ref<GameObject>& mid) {
    if (left) CSTransform::SetLocalX(left, e / 2);
    if (right) CSTransform::SetLocalX(right, width - e / 2);
    if (mid) {
      CSTransform::SetLocalX(mid, width / 2);
      const Vector3 scale = mid->LocalScale();
      mid->SetLocalScale({middle, scale.y, scale.z});
    }
  };
  shape(leftCircle, rightCircle, midSection);
  float thickness = 0;
  for (const Outline& outline : Outlines) {
    shape(outline.LeftCircle, outline.RightCircle, outline.MidSection);
    // Adds up from one outline to the next, so Outlines must run from the innermost outwards. With
    // an element width of 1 and thicknesses 0.1 and 0.05, the heights are 1.2 and 1.3.
    thickness += outline.Thickness;
    const float h = 2 * thickness + e;
    for (const Ref<GameObject>& circle : {outline.LeftCircle, outline.RightCircle}) {
      if (circle) circle->SetLocalScale({h, h, circle->LocalScale().z});
    }
    if (outline.MidSection) {
      // Read after shape has run, so that writing the height keeps the x scale just set there.
      const Vector3 scale = outline.MidSection->LocalScale();
      outline.MidSection->SetLocalScale({scale.x, h, scale.z});
    }
  }
}

void AvatarSubcategoryDrawerBG::SetColor(Color color) {
  // Colours the three pieces of the pill itself; the outline pieces keep their own colours.
  for (const Ref<SvgMeshInterface>& mesh : {leftCircleSvgInterface, rightCircleSvgInterface, midSectionSvgInterface}) {
    if (mesh) mesh->SetAlternateColor(color, SvgMeshInterface::UserType::Background, true);
  }
}

void AvatarSubcategoryDrawerBG::SetOutlineThickness(int index, float thickness) {
  // Just stores the value, and ignores an index out of range. The change shows at the next
  // SetSize.
  if (index >= 0 && index < Outlines.Count()) Outlines[index].Thickness = thickness;
}

// The sliding row

void AvatarSubcategoryDrawerLayoutGroup::AlignFromAnchor(KivoAnchor anchor) {
  Vector2 a, direction;
  GetAnchorValues(anchor, a, direction);
  const Ref<KivoView> view = GetKivoView();
  const List<Ref<KivoView>>& children = view->GetChildViews();
  const float w = RectOf(view)->GetWidth();
  const float s = spacing;
  const float n = static_cast<float>(children.Count());
  // Pushed against the right padding, the row leaves this much room on the left; the leading buttons wait at the
  // left padding, stacked on the first, until the drawer is wide enough for them.
  float x = w - (paddingRight + _totalChildWidth + s * (n - 1));
  for (int i = 0; i < children.Count(); ++i) {
    const Ref<KivoView>& child = children[i];
    const Ref<GameObject> object = child->GetObject();
    // The current z is passed back unchanged because depth is set separately afterwards, as a
    // local z of 0, 0.02, 0.04 and so on.
    object->SetPosition(
        {a.x + Max(x, paddingLeft), a.y + paddingBottom + child->GetUIPositionY(), object->Position().z});
    // Stacked while the drawer is shut, the first button lies on top and the later ones under it, in order.
    CSTransform::SetLocalZ(object, kStackDepth * static_cast<float>(i));
    // Advances the unclamped position, so buttons still held at the left padding use up their
    // share of the row.
    x += (child->rect ? child->rect->GetWorldWidth() : 0) + s;
  }
}

// The drawer

void AvatarSubcategoryDrawerController::OnValidate() {
  // Fills in just what is unset, so the other methods can call this freely before using the
  // references. Inactive children are searched too, as a drawer may be switched off at the time.
  if (!collisionArea) collisionArea = GetComponent<CollisionArea>();
  if (!background) background = GetObject()->GetComponentInChildren<AvatarSubcategoryDrawerBG>(Inactive::Include);
  if (!itemsLayoutGroup)
    itemsLayoutGroup = GetObject()->GetComponentInChildren<AvatarSubcategoryDrawerLayoutGroup>(Inactive::Include);
}

Ref<KivoView> AvatarSubcategoryDrawerController::GetListView() {
  OnValidate();
  return itemsLayoutGroup->GetKivoView();
}

float AvatarSubcategoryDrawerController::GetSpacing() const { return itemsLayoutGroup->spacing; }

void AvatarSubcategoryDrawerController::SetMenuNode(const AvatarMenuNode& node) {
  // Keeps the address, not a copy, so the node must outlive the drawer. Each call also registers
  // the drawer as a listener, and the interface manager must already exist.
  menuNode = &node;
  AvatarInterfaceManager::Instance()->AddMannequinListener(this);
}

void AvatarSubcategoryDrawerController::SetBackgroundColor(Color color) {
  OnValidate();
  background->SetColor(color);
}

void AvatarSubcategoryDrawerController::CalculateWidths() {
  const Ref<KivoView> list = GetListView();
  // Views that are switched off (entries hidden for a baby) take no room.
  List<Ref<KivoView>> children;
  for (const Ref<GameObject>& child : list->GetObject()->Children()) {
    if (!child->ActiveSelf()) continue;
    if (const Ref<KivoView> view = child->GetComponent<KivoView>()) children.Add(view);
  }
  // With nothing visible, the previous widths stay in force.
  if (children.empty()) return;
  float total = 0;
  for (const Ref<KivoView>& child : children) total += RectOf(child)->GetWidth();
  // Three children of width 1 with a spacing of 0.1 give an open width of 3.2 and a closed width
  // of 1. The closed width follows the first visible child, so hiding that one hands the role to
  // the next.
  openWidth = total + GetSpacing() * static_cast<float>(children.Count() - 1);
  closedWidth = RectOf(children[0])->GetWidth();
}

void AvatarSubcategoryDrawerController::SetOpenAmount(float amount) {
  OnValidate();
  openAmount = amount;
  // Closed width 1 and open width 3.2 give 2.1 at an amount of 0.5.
  const float width = closedWidth + (openWidth - closedWidth) * amount;
  float left = 0;
  float right = 0;
  for (int i = 0; i < background->Outlines.Count() && i < 2; ++i) {
    // Outlines grow with the amount, so a shut drawer has none and takes no extra room for them.
    const float thickness = OUTLINE_WIDTHS[i] * amount;
    background->SetOutlineThickness(i, thickness);
    if (ShouldAddOutlinePaddingLeft) left += thickness;
    if (ShouldAddOutlinePaddingRight) right += thickness;
  }
  // Written just when the flag is set, so a side without outline padding keeps the padding it
  // already had.
  if (ShouldAddOutlinePaddingLeft) itemsLayoutGroup->paddingLeft = left;
  if (ShouldAddOutlinePaddingRight) itemsLayoutGroup->paddingRight = right;
  background->SetUIPositionX(left);
  // Must follow the SetOutlineThickness calls, since SetSize reads those values. The pill's width
  // leaves out the outline padding, whereas the collision area includes it.
  background->SetSize(width);
  collisionArea->SetWidth(width + left + right);
  // Comes after this drawer's own width is set, because the parent adds up its children's current
  // widths.
  if (ParentDrawer) ParentDrawer->CalculateWidths();
}

void AvatarSubcategoryDrawerController::OnFeatureCategorySelected(const Ref<AvatarFeatureCategory>& selected,
                                                                  bool colorPicker) {
  // Stays 0 when the selection lies outside this drawer, so choosing something elsewhere shuts it.
  // The colorPicker flag plays no part.
  float target = 0;
  if (containedCategories.Contains(selected)) {
    // Asks for the sound just when the drawer is shut, so moving between categories of an open
    // drawer does not repeat it. The small tolerance allows for a float that is not exactly 0.
    if (openAmount < kClosed) {
      if (const Ref<AvatarInterfaceManager> manager = AvatarInterfaceManager::Instance();
          manager && manager->CategoryListController)
        manager->CategoryListController->RequestSoundEffect(
            AvatarCategoryListController::CategorySoundEffect::SubcategoryOpened);
    }
    // Measured again before opening, as entries may have been shown or hidden since. Closing
    // reuses the last widths.
    CalculateWidths();
    target = 1;
  }
  // A running tween goes on: of two, the later ends last, and its target holds.
  Tweens::To(
      this, [this] { return GetOpenAmount(); }, [this](float amount) { SetOpenAmount(amount); }, target, TWEEN_TIME);
}

void AvatarSubcategoryDrawerController::OnMannequinChanged(const AvatarFeatureSet& featureSet) {
  // Sets the state both ways, so the drawer comes back when the age changes from baby. A drawer
  // without a node, or whose node suits babies, is left as it is.
  if (menuNode && !menuNode->AvailableForBabies) GetObject()->SetActive(featureSet.Age != AgeSetting::Baby);
}

}  // namespace kivo
