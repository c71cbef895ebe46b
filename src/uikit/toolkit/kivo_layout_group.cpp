/*
 * Places a view's children in a row or a column, with fixed gaps or with gaps that share out the
 * free room. A relayout sums the children's world sizes, hands each child the group's anchor, and
 * lets the row or column subclass ask for the start point, direction and gap. The sums must be
 * fresh by then, since flexible gaps and centring are worked out from them.
 */
#include "uikit/toolkit/kivo_layout_group.h"

#include "engine/base/error.h"
#include "engine/data/register.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_COMPONENT(KivoLayoutGroup, Component, _childAlignment, spacingType, spacing, paddingLeft, paddingRight,
                   paddingBottom, paddingTop);
REGISTER_COMPONENT(KivoHorizontalLayoutGroup, KivoLayoutGroup);
REGISTER_COMPONENT(KivoVerticalLayoutGroup, KivoLayoutGroup);

Ref<KivoView> KivoLayoutGroup::GetKivoView() {
  if (!_kivoView) _kivoView = GetComponent<KivoView>();
  return _kivoView;
}

void KivoLayoutGroup::OnEnable() {
  if (const Ref<KivoView> view = GetKivoView()) view->SetLayoutGroup(this);
}

void KivoLayoutGroup::OnDisable() {
  if (const Ref<KivoView> view = GetKivoView()) view->SetLayoutGroup(nullptr);
}

bool KivoLayoutGroup::IsReadOnly(int propertyID) {
  // Flexible gaps are computed and ignore the `spacing` field, so it is editable only with fixed
  // spacing; other ids are read-only.
  return propertyID != static_cast<int>(PropertyID::Spacing) || spacingType == SpacingType::Flexible;
}

float KivoLayoutGroup::GetSpacing() {
  if (spacingType == SpacingType::Fixed) return spacing;
  const Ref<KivoView> view = GetKivoView();
  const int gaps = view->GetChildViews().Count() - 1;
  // One child or none has no gap to share; the row then stands as a single block.
  if (gaps < 1 || !view->rect) return 0;
  // A view 10 wide with paddings 1 and 1 and three children totalling 5 has two gaps of (10 - 2 -
  // 5) / 2 = 1.5. Children too large for the room give a negative gap and overlap.
  if (GetAxis() == Axis::Horizontal)
    return (view->rect->GetWorldWidth() - (paddingLeft + paddingRight) - _totalChildWidth) / static_cast<float>(gaps);
  return (view->rect->GetWorldHeight() - (paddingTop + paddingBottom) - _totalChildHeight) / static_cast<float>(gaps);
}

void KivoLayoutGroup::GetAnchorValues(KivoAnchor anchor, Vector2& anchorPoint, Vector2& directionModifier) {
  const auto value = static_cast<unsigned>(anchor);
  if (value > 8) Raise("Invalid ChildAlignment");
  const Ref<CollisionArea> area = GetKivoView()->rect;
  // Anchors count row by row from the upper left: value 5 is column 2, row 1, the middle of the
  // right edge.
  const int column = static_cast<int>(value % 3), row = static_cast<int>(value / 3);
  const Vector2 center = area->GetWorldCenter();
  anchorPoint.x = column == 0   ? area->GetLeftmostWorldPoint().x
                  : column == 2 ? area->GetRightmostWorldPoint().x
                                : center.x;
  anchorPoint.y = row == 0 ? area->GetTopWorldPoint().y : row == 2 ? area->GetBottomWorldPoint().y : center.y;
  // Points from the anchored edge into the view; 0 marks a centred axis, which the subclasses test
  // to choose their centring branch.
  directionModifier = {column == 0 ? 1.0f : column == 2 ? -1.0f : 0.0f, row == 0 ? -1.0f : row == 2 ? 1.0f : 0.0f};
}

void KivoLayoutGroup::AlignChildren() {
  const Ref<KivoView> view = GetKivoView();
  if (!view || !view->rect) return;
  _totalChildWidth = _totalChildHeight = 0;
  for (const Ref<KivoView>& child : view->GetChildViews()) {
    if (child->rect) {
      _totalChildWidth += child->rect->GetWorldWidth();
      _totalChildHeight += child->rect->GetWorldHeight();
    }
    child->anchor = _childAlignment;
  }
  AlignFromAnchor(_childAlignment);
}

void KivoLayoutGroup::Place(const Ref<KivoView>& child, float x, float y) {
  const Ref<GameObject> object = child->GetObject();
  object->SetPosition(Vector3(x, y, object->Position().z));
}

void KivoHorizontalLayoutGroup::AlignFromAnchor(KivoAnchor anchor) {
  Vector2 a, d;
  GetAnchorValues(anchor, a, d);
  const float s = GetSpacing();
  const List<Ref<KivoView>> children = GetKivoView()->GetChildViews();
  const auto width = [](const Ref<KivoView>& child) { return child->rect ? child->rect->GetWorldWidth() : 0.0f; };
  if (d.x != 0) {
    float o = d.x > 0 ? paddingLeft : paddingRight;
    for (const Ref<KivoView>& child : children) {
      // With left padding 2, gap 1 and a first child 3 wide, the offsets are 2 and 2 + 1 + 3 = 6.
      // From a right anchor the same offsets run leftward.
      Place(child, a.x + o * d.x, a.y + paddingBottom + child->uiPosition.y);
      o += s + width(child);
    }
    return;
  }
  // Children 2 and 4 wide with gap 1 around centre 0 start at 0 - 3 - 0.5 = -3.5, so their middles
  // land at -2.5 and 1.5.
  float c =
      GetKivoView()->rect->GetWorldCenter().x - _totalChildWidth / 2 - s * static_cast<float>(children.Count() - 1) / 2;
  for (const Ref<KivoView>& child : children) {
    Place(child, c + width(child) / 2, a.y + paddingBottom + child->uiPosition.y);
    c += width(child) + s;
  }
}

void KivoVerticalLayoutGroup::AlignFromAnchor(KivoAnchor anchor) {
  Vector2 a, d;
  GetAnchorValues(anchor, a, d);
  const float s = GetSpacing();
  const List<Ref<KivoView>> children = GetKivoView()->GetChildViews();
  const auto height = [](const Ref<KivoView>& child) { return child->rect ? child->rect->GetWorldHeight() : 0.0f; };
  if (d.y != 0) {
    // An upper anchor has d.y = -1, so the column starts a top padding below the top edge and
    // grows downward.
    float o = d.y > 0 ? paddingBottom : paddingTop;
    for (const Ref<KivoView>& child : children) {
      Place(child, a.x + paddingLeft + child->uiPosition.x, a.y + o * d.y);
      o += s + height(child);
    }
    return;
  }
  float c = GetKivoView()->rect->GetWorldCenter().y - _totalChildHeight / 2 -
            s * static_cast<float>(children.Count() - 1) / 2;
  for (const Ref<KivoView>& child : children) {
    Place(child, a.x + paddingLeft + child->uiPosition.x, c + height(child) / 2);
    c += height(child) + s;
  }
}

}  // namespace kivo
