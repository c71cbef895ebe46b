/*
 * Scrolls a column inside a view, cuts its rows off at the view's edges, and runs a slider bar. A
 * touch or the wheel ends in SetScrollY, which clamps the offset and stores it in the content's
 * anchored position, the only place it is kept. LateUpdate clamps again and then clips, so the
 * clipping works from the final position. Rows are cut by the stencil where their materials allow
 * it, and are otherwise hidden whole. Both components follow a finger by its id, with -1 for none.
 */
#include "uikit/canvas/canvas_scroll_view.h"

#include <algorithm>

#include "engine/data/register.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/shader.h"
#include "engine/input/input.h"
#include "uikit/canvas/canvas_graphic.h"
#include "uikit/canvas/canvas_layout.h"
#include "uikit/canvas/rect_transform.h"

namespace kivo {

REGISTER_COMPONENT(CanvasScrollView, Component, content, wheelStep);
REGISTER_COMPONENT(CanvasScrollBar, Component, value, handle, onValueChanged);

namespace {

Rect WorldRectOf(const RectTransform& rect) {
  const Ref<GameObject> object = rect.GetObject();
  const Rect own = const_cast<RectTransform&>(rect).GetRect();
  const Vector2 size = own.Size();
  // The object's origin is its pivot: a 4 by 2 rectangle with pivot (0.5, 1) has its low corner at
  // (-2, -2).
  const Vector2 low(-size.x * rect.pivot.x, -size.y * rect.pivot.y);
  const Vector2 a = object->TransformPoint(Vector3(low, 0)).XY();
  const Vector2 b = object->TransformPoint(Vector3(low + size, 0)).XY();
  // Minimum and absolute value keep the size positive when a negative scale swaps the corners.
  return Rect(Vector2(std::min(a.x, b.x), std::min(a.y, b.y)), Vector2(std::abs(b.x - a.x), std::abs(b.y - a.y)));
}

/// The value that a mask writes into the stencil, and that a masked look draws over.
ShaderProperty StencilValue() {
  static const ShaderProperty property("_Ref");
  return property;
}

const Touch* FindTouch(int finger) {
  for (const Touch& touch : Input::ClaimedTouches()) {
    if (touch.FingerId == finger) return &touch;
  }
  return nullptr;
}

}  // namespace

float CanvasScrollView::ScrollY() const { return content ? content->anchoredPosition.y : 0; }

float CanvasScrollView::MaxScroll() {
  const Ref<RectTransform> view = GetComponent<RectTransform>();
  if (!content || !view) return 0;
  // Content 10 high in a view of 6 scrolls up to 4; content shorter than the view gives 0, which
  // pins it to the top.
  return std::max(0.0f, content->GetSize().y - view->GetSize().y);
}

void CanvasScrollView::SetScrollY(float offset) {
  if (!content) return;
  content->anchoredPosition.y = std::clamp(offset, 0.0f, MaxScroll());
  content->Apply();
}

void CanvasScrollView::ScrollToShow(const GameObject& object) {
  const Ref<RectTransform> rect = object.GetComponent<RectTransform>();
  if (!rect || !content) return;
  // The object may just have been added or resized, so the columns are laid out before its box is
  // measured. When it sticks out at both ends, the first branch wins and its top is brought into
  // view.
  CanvasVerticalLayout::ForceRefreshAll();
  const Rect box = WorldRectOf(*rect), view = WorldRect();
  // Content moves up as the scroll grows.
  if (box.YMax() > view.YMax())
    SetScrollY(ScrollY() - (box.YMax() - view.YMax()));
  else if (box.y < view.y)
    SetScrollY(ScrollY() + (view.y - box.y));
}

Rect CanvasScrollView::WorldRect() const {
  const Ref<RectTransform> view = GetComponent<RectTransform>();
  return view ? WorldRectOf(*view) : Rect();
}

bool CanvasScrollView::Contains(Vector2 worldPoint) {
  return IsActiveAndEnabled() && WorldRect().Contains(worldPoint) && ShowsAt(*this, worldPoint);
}

// Climbs the parents with `below` one step behind `at`. A view counts only when the climb reached
// it through its content, so a child of the view that lies outside the content is not treated as
// clipped.
bool CanvasScrollView::ShowsAt(const Component& element, Vector2 worldPoint) {
  Ref<GameObject> below = element.GetObject();
  for (Ref<GameObject> at = below->Parent(); at; below = at, at = at->Parent()) {
    const Ref<CanvasScrollView> view = at->GetComponent<CanvasScrollView>();
    if (view && view->content && view->content->GetObject() == below && !view->WorldRect().Contains(worldPoint))
      return false;
  }
  return true;
}

// Both the finger's height and the offset are remembered here, so that Follow sets the scroll from
// the starting point instead of adding up small steps.
void CanvasScrollView::OnPointerDown(const PointerEventData& event) {
  dragging_ = event.pointerId;
  scrolling_ = false;
  drag_from_ = ElementWorldPoint(*this, event.position).y;
  drag_offset_ = ScrollY();
}

bool CanvasScrollView::Scrolled(int finger) { return scrolled_fingers_.Contains(finger); }

// With an offset of 1, a move of 0.2 does nothing and one of 0.3 scrolls to 1.3. Once scrolling_
// is set it holds until the next press, so moving back within the slop still scrolls. The finger's
// id goes into a list shared by all views, which Scrolled reads even after the drag has ended.
void CanvasScrollView::Follow(const Touch& touch) {
  const float moved = ElementWorldPoint(*this, touch.Position).y - drag_from_;
  if (!scrolling_ && std::abs(moved) > kDragSlop) {
    scrolling_ = true;
    scrolled_fingers_.AddOnce(dragging_);
  }
  if (scrolling_) SetScrollY(drag_offset_ + moved);
}

void CanvasScrollView::Update() {
  // A finger that lands on a row drags the list too, once it has moved far enough.
  for (const Touch& touch : Input::ClaimedTouches()) {
    if (touch.Phase != TouchPhase::Began) continue;
    // Finger ids come round again, so a new touch must drop the mark left by an earlier one.
    scrolled_fingers_.Remove(touch.FingerId);
    if (dragging_ < 0 && Contains(ElementWorldPoint(*this, touch.Position)))
      OnPointerDown({touch.FingerId, touch.Position});
  }
  if (dragging_ >= 0) {
    if (const Touch* touch = FindTouch(dragging_)) {
      // Following comes before the check for the end, so the last movement of the finger still
      // counts.
      Follow(*touch);
      if (touch->IsOver()) dragging_ = -1;
    } else {
      dragging_ = -1;
    }
  }
  const Vector2 wheel = Input::MouseScroll();
  if (wheel.y != 0 && Contains(ElementWorldPoint(*this, Input::MousePosition())))
    SetScrollY(ScrollY() - wheel.y * wheelStep);
}

void CanvasScrollView::LateUpdate() {
  // The content may have shrunk or the view grown since the offset was set; clamping it again
  // pulls the content back into range.
  SetScrollY(ScrollY());
  Clip();
}

namespace {

/// The same look drawn only where the stencil holds a mask's value; none when it has no such form.
const Shader* MaskedForm(const Shader& shader) {
  // A material switched over on an earlier frame comes back as itself, so repeated calls to Mask
  // change nothing more.
  if (shader.Stencil == Shader::StencilUse::Read) return &shader;
  static constexpr std::pair<std::string_view, std::string_view> kNamed[] = {{"UI/Default", "UI/Masked"},
                                                                             {"Sprites/Default", "Sprites/Masked"}};
  for (const auto& [plain, masked] : kNamed) {
    if (shader.Name == plain) return Shader::Find(masked);
  }
  const Shader* found = Shader::Find(shader.Name + "Masked");
  return found && found->Stencil == Shader::StencilUse::Read ? found : nullptr;
}

}  // namespace

bool CanvasScrollView::Mask(const Ref<Renderer>& renderer) {
  // Its own looks are changed where they are, so that whoever writes into them is seen. A graphic of the interface
  // has a look of its own already; any other renderer is given copies first.
  const Ref<CanvasGraphic> graphic = renderer.As<CanvasGraphic>();
  const List<Ref<Material>> looks = graphic && renderer->SharedMaterials.empty()
                                        ? List<Ref<Material>>{renderer->DefaultMaterial()}
                                        : renderer->OwnMaterials();
  // All materials are checked before one is changed, so a renderer that fails keeps every look as
  // it was.
  for (const Ref<Material>& look : looks) {
    if (!look || !MaskedForm(*look->GetShader())) return false;
  }
  for (const Ref<Material>& look : looks) {
    const Shader* form = MaskedForm(*look->GetShader());
    if (form != look->GetShader()) {
      // The queue is carried across the change of shader, so that masking does not alter the
      // drawing order.
      const int queue = look->Queue();
      look->SetShader(form);
      look->SetQueue(queue);
    }
    if (look->GetFloat(StencilValue()) != static_cast<float>(stencil_))
      look->SetFloat(StencilValue(), static_cast<float>(stencil_));
  }
  return true;
}

void CanvasScrollView::Clip() {
  if (!content) return;
  // The view's rectangle in the stencil, drawn before anything of this camera.
  if (!mask_) {
    // Values run from 1 to 255 and then start over, so the 256th view gets 1 again; 0 means that
    // none has been given yet.
    if (stencil_ == 0) stencil_ = views_made_++ % 255 + 1;
    mask_ = GameObject::Create("Clip", GetObject());
    mask_->SetLayer(GetObject()->Layer());
    const Ref<RectTransform> rect = mask_->AddComponent<RectTransform>();
    // Anchors at opposite corners with no size of its own make the mask follow the view's size.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    rect->Apply();
    const Ref<Material> writer = Material::Create("Custom/LakeMask");
    writer->SetFloat(StencilValue(), static_cast<float>(stencil_));
    mask_->AddComponent<CanvasGraphic>()->SetSharedMaterial(writer);
  }
  constexpr float kSlack = 0.02f;
  const Rect view = WorldRect();
  std::unordered_map<const Renderer*, Ref<Renderer>> hide;
  for (const Ref<GameObject>& row : content->GetObject()->Children()) {
    const Ref<RectTransform> rect = row->GetComponent<RectTransform>();
    if (!rect || !row->ActiveSelf()) continue;
    const Rect box = WorldRectOf(*rect);
    // The slack lets a row that is 0.01 over an edge through rounding still count as fitting.
    const bool fits = box.YMax() <= view.YMax() + kSlack && box.y >= view.y - kSlack;
    // A row taller than the view shows while its top is in it.
    const bool tall = box.height > view.height && box.YMax() <= view.YMax() + kSlack && box.YMax() > view.y;
    for (const Ref<Renderer>& renderer : row->GetComponentsInChildren<Renderer>(Inactive::Include)) {
      // Mask must come first in this test: it does the work of masking, and has to run for rows
      // that fit as well.
      if (!Mask(renderer) && !fits && !tall) hide.emplace(renderer.Get(), renderer);
    }
  }
  // Renderers that need no hiding any more are switched on before their entries are erased below;
  // erased first, they would stay off. hidden_ gains only renderers that this view switched off
  // itself.
  for (const auto& [key, renderer] : hidden_) {
    if (!hide.contains(key) && renderer) renderer->SetEnabled(true);
  }
  for (const auto& [key, renderer] : hide) {
    if (!hidden_.contains(key) && renderer->IsEnabled()) {
      renderer->SetEnabled(false);
    } else if (!hidden_.contains(key)) {
      // Switched off by its owner: not ours to switch on again.
      continue;
    }
    hidden_[key] = renderer;
  }
  std::erase_if(hidden_, [&](const auto& entry) { return !hide.contains(entry.first); });
}

// Clip no longer runs while the view is disabled, so renderers it switched off would stay
// invisible without this.
void CanvasScrollView::OnDisable() {
  for (const auto& [key, renderer] : hidden_) {
    if (renderer) renderer->SetEnabled(true);
  }
  hidden_.clear();
}

void CanvasScrollBar::SetValueWithoutNotify(float next) {
  value = std::clamp(next, 0.0f, 1.0f);
  PlaceHandle();
}

void CanvasScrollBar::SetValue(float next) {
  const float before = value;
  SetValueWithoutNotify(next);
  // Compared after clamping: at 1, a call with 1.4 leaves the value at 1 and notifies nobody.
  if (value == before) return;
  OnValueChanged(value);
  for (const PointerBinding& binding : onValueChanged) {
    // The method gets the argument stored in the binding, not the new value; OnValueChanged
    // carries that.
    if (binding.target) binding.target->SendMessage(binding.method, binding.argument);
  }
}

void CanvasScrollBar::PlaceHandle() {
  const Ref<RectTransform> bar = GetComponent<RectTransform>();
  if (!handle || !bar) return;
  // Its middle travels from half its width inside the left end to as far inside the right end.
  const float width = handle->GetSize().x;
  // Both anchors go to the left end, so the position below is measured from there. A handle 1 wide
  // on a bar of 5 has its middle at 0.5 for value 0 and at 4.5 for value 1.
  handle->anchorMin.x = handle->anchorMax.x = 0;
  handle->pivot.x = 0.5f;
  handle->anchoredPosition.x = width / 2 + value * (bar->GetSize().x - width);
  handle->Apply();
}

void CanvasScrollBar::OnPointerDown(const PointerEventData& event) {
  dragging_ = event.pointerId;
  Follow(event.position);
}

void CanvasScrollBar::Follow(Vector2 screenPoint) {
  const Ref<RectTransform> bar = GetComponent<RectTransform>();
  if (!bar) return;
  const Rect box = WorldRectOf(*bar);
  if (box.width <= 0) return;
  // On a bar from x = 2 with width 4, a finger at 3 gives 0.25; past either end, SetValue clamps.
  SetValue((ElementWorldPoint(*this, screenPoint).x - box.x) / box.width);
}

void CanvasScrollBar::Update() {
  if (dragging_ < 0) return;
  const Touch* touch = FindTouch(dragging_);
  if (!touch) {
    dragging_ = -1;
    return;
  }
  Follow(touch->Position);
  if (touch->IsOver()) dragging_ = -1;
}

}  // namespace kivo
