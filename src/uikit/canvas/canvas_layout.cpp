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
    if (controlChildWidth) {
      rect->anchorMin = {0, 1};
      rect->anchorMax = {1, 1};
      rect->pivot = {0.5f, 1};
      rect->sizeDelta.x = -(paddingLeft + paddingRight);
      rect->anchoredPosition = {(paddingLeft - paddingRight) / 2, y};
    } else {
      rect->anchorMin = rect->anchorMax = {0, 1};
      rect->pivot = {0, 1};
      rect->anchoredPosition = {paddingLeft, y};
    }
    rect->Apply();
    y -= height + spacing;
    any = true;
  }
  if (any) y += spacing;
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
  layouts.Sort([](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [depth, layout] : layouts) layout->LayOut();
}

}  // namespace kivo
