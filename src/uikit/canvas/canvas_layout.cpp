/*
 * Stacks child rectangles downwards from the top of a column and then fits the column's own height
 * to them. LayOut reads each child's sizeDelta.y as its height and writes its anchors and
 * position. ForceRefreshAll runs it over nested columns, where an inner column's result is the
 * outer one's input.
 */
#include "uikit/canvas/canvas_layout.h"

#include "engine/data/register.h"
#include "engine/scene/scenes.h"
#include "uikit/canvas/rect_transform.h"

namespace kivo {

REGISTER_COMPONENT(CanvasVerticalLayout, Component, spacing, paddingLeft, paddingRight, paddingTop, paddingBottom,
                   controlChildWidth, fitHeight);

void CanvasVerticalLayout::LayOut() {
  const Ref<RectTransform> own = GetComponent<RectTransform>();
  if (!own) return;
  float y = -paddingTop;
  bool any = false;
  for (const Ref<GameObject>& child : List(GetObject()->Children())) {
    if (!child->ActiveSelf()) continue;
    const Ref<RectTransform> rect = child->GetComponent<RectTransform>();
    if (!rect) continue;
    const float height = rect->sizeDelta.y;
    // The child keeps its pivot: its rectangle goes from the column's padding, its top at y.
    const Vector2 pivot = rect->pivot;
    rect->anchorMin.y = rect->anchorMax.y = 1;
    if (controlChildWidth) {
      rect->anchorMin.x = 0;
      rect->anchorMax.x = 1;
      rect->sizeDelta.x = -(paddingLeft + paddingRight);
      rect->anchoredPosition.x = paddingLeft - (paddingLeft + paddingRight) * pivot.x;
    } else {
      rect->anchorMin.x = rect->anchorMax.x = 0;
      rect->anchoredPosition.x = paddingLeft + rect->sizeDelta.x * pivot.x;
    }
    rect->anchoredPosition.y = y - height * (1 - pivot.y);
    rect->Apply();
    y -= height + spacing;
    any = true;
  }
  // Takes back the gap after the last child: heights 1 and 2, spacing 0.1 and paddingTop 0.2 bring
  // y to -3.4, then -3.3.
  if (any) y += spacing;
  // With separate vertical anchors sizeDelta.y would be an offset to a stretched height, so such a
  // column is left alone.
  if (fitHeight && own->anchorMin.y == own->anchorMax.y) {
    const float height = -y + paddingBottom;
    if (own->sizeDelta.y != height) {
      own->sizeDelta.y = height;
      own->Apply();
    }
  }
}

void CanvasVerticalLayout::ForceRefreshAll() {
  List<std::pair<int, Ref<CanvasVerticalLayout>>> layouts;
  for (const Ref<CanvasVerticalLayout>& layout : FindAllInScene<CanvasVerticalLayout>()) {
    int depth = 0;
    for (Ref<GameObject> at = layout->GetObject()->Parent(); at; at = at->Parent()) ++depth;
    layouts.Add({depth, layout});
  }
  // Depth counts ancestors, so the deepest columns have their final height before a parent reads
  // it.
  layouts.Sort([](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [depth, layout] : layouts) layout->LayOut();
}

}  // namespace kivo
