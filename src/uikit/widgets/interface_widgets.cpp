/*
 * Drives several interface widgets: buttons that ease between a normal and a pressed scale, a
 * three-piece button that widens to its label, a tap handler that hides an object, and components
 * that place things by the safe area or the viewport. In the three-piece button, CacheMesh and the
 * text renderer fill cached bounds, and Relayout turns those into widths, offsets and a stretch.
 * New text or art therefore has to be measured before Relayout runs. The viewport anchor computes
 * a position once per call, so it does not follow later screen changes by itself.
 */
#include "uikit/widgets/interface_widgets.h"

#include <cmath>

#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/renderer.h"
#include "engine/input/screen.h"
#include "render/mesh/svg_mesh_component.h"
#include "uikit/canvas/rect_transform.h"
#include "uikit/toolkit/kivo_text.h"
#include "uikit/toolkit/kivo_ui_manager.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_COMPONENT(GenericButton, CanvasButton, OverrideTransform, OverridePressedScale);
REGISTER_COMPONENT(StateChangeCallbackButton, GenericButton);
REGISTER_STRUCT(HorizontallyScalableButton::Graphic, View, MeshView, MeshComponent);
REGISTER_COMPONENT(HorizontallyScalableButton, Component, textView, Button, leftGraphic, centerGraphic, rightGraphic,
                   addLeftMeshWidthToLeftMargin, addRightMeshWidthToRightMargin, LeftMargin, RightMargin, minWidth);
REGISTER_COMPONENT(DeactivateOnTap, Component, objectToDeactivate);
REGISTER_COMPONENT(ScaleRectTransformToSafeArea, Component);
REGISTER_COMPONENT(ViewportAnchor, Behaviour, Anchor, viewportCamera, PixelCorrect, XAnchor, YAnchor, Locked,
                   skipCorrectPositionOnAwake, delayOneFrame, useSafeAreaInsets);
REGISTER_STATE(ViewportAnchor, hasCorrectedPosition);
REGISTER_METHODS(ViewportAnchor, CorrectPosition);
REGISTER_METHODS(DeactivateOnTap, Deactivate);

void GenericButton::Awake() {
  if (!OverrideTransform) OverrideTransform = GetObject();
  if (OverridePressedScale == 0) OverridePressedScale = PRESSED_SCALE;
  m_PreviousState = SelectionState::Normal;
}

void GenericButton::DoStateTransition(SelectionState state, bool instant) {
  // A repeated state does not restart the animation. Going between states other than Pressed eases
  // from the normal scale to itself, so nothing visible changes.
  if (state != m_PreviousState) {
    m_FromScale = m_PreviousState == SelectionState::Pressed ? OverridePressedScale : NORMAL_SCALE;
    m_TargetScale = state == SelectionState::Pressed ? OverridePressedScale : NORMAL_SCALE;
    m_ScaleTime = 0;
    m_PreviousState = state;
  }
  CanvasButton::DoStateTransition(state, instant);
}

void GenericButton::Update() {
  CanvasButton::Update();
  // The time keeps growing after the animation ends, so the cap at 1 holds the scale at its
  // target.
  const float scale = Lerp(m_FromScale, m_TargetScale, Min(m_ScaleTime / TIME_TO_SCALE, 1.0f));
  if (OverrideTransform) OverrideTransform->SetLocalScale(Vector3::One() * scale);
  m_ScaleTime += Time::Delta();
}

void GenericButton::OnPointerDown(const PointerEventData& event) {
  CanvasButton::OnPointerDown(event);
  OnDown();
}

void StateChangeCallbackButton::DoStateTransition(SelectionState state, bool instant) {
  // The callbacks run on each call, also when the state is the same as before; the check for a
  // change in GenericButton guards the animation alone.
  GenericButton::DoStateTransition(state, instant);
  switch (state) {
    case SelectionState::Normal: OnNormal(); break;
    case SelectionState::Highlighted: OnHighlighted(); break;
    case SelectionState::Pressed: OnPressed(); break;
    case SelectionState::Disabled: OnDisabled(); break;
  }
}

void HorizontallyScalableButton::Awake() {
  // The pieces' mesh components are made when their art is built, after the data was checked, so they are found here.
  OnValidate();
  CacheMesh(leftGraphic);
  CacheMesh(centerGraphic);
  CacheMesh(rightGraphic);
  if (textView) {
    textView->UpdateTextComponent();
    if (const Ref<Renderer> renderer = textView->GetTextComponent().GetTextMeshRenderer())
      cachedTextBounds = renderer->GetBounds();
  }
  Relayout();
}

void HorizontallyScalableButton::Start() {
  // A localised label gets its text when it starts, after this button measured it on waking.
  if (!textView) return;
  if (const Ref<Renderer> renderer = textView->GetTextComponent().GetTextMeshRenderer())
    cachedTextBounds = renderer->GetBounds();
  Relayout();
}

void HorizontallyScalableButton::OnValidate() {
  // Fields already set are kept, so a second run, as from Awake, fills just the gaps. MeshView is
  // taken from the object of the mesh component, which has to be found first.
  for (Graphic* graphic : {&leftGraphic, &centerGraphic, &rightGraphic}) {
    if (!graphic->View) continue;
    if (!graphic->MeshComponent) graphic->MeshComponent = graphic->View->GetComponentInChildren<SVGMeshComponent>();
    if (!graphic->MeshView && graphic->MeshComponent)
      graphic->MeshView = graphic->MeshComponent->GetComponent<KivoView>();
  }
}

void HorizontallyScalableButton::CacheMesh(Graphic& graphic) {
  if (!graphic.MeshComponent) return;
  graphic.Mesh = graphic.MeshComponent->GetMesh();
  if (!graphic.Mesh) return;
  Bounds bounds = graphic.Mesh->GetBounds();
  if (graphic.MeshView) {
    // The mesh's own bounds do not include the view's scale, so it is multiplied in: a mesh 10
    // wide at a scale of 0.5 counts as 5.
    const Vector3 scale = graphic.MeshView->GetObject()->LocalScale();
    bounds.size = {bounds.size.x * scale.x, bounds.size.y * scale.y, bounds.size.z * scale.z};
  }
  graphic.CachedBounds = bounds;
  if (graphic.View && graphic.View->rect) {
    graphic.View->rect->SetWidth(bounds.size.x);
    graphic.View->rect->SetSize({bounds.size.x, bounds.size.y});
  }
}

float HorizontallyScalableButton::GetTotalLeftMargin() const {
  return LeftMargin + (addLeftMeshWidthToLeftMargin ? leftGraphic.Width() : 0);
}

float HorizontallyScalableButton::GetTotalRightMargin() const {
  return RightMargin + (addRightMeshWidthToRightMargin ? rightGraphic.Width() : 0);
}

void HorizontallyScalableButton::Relayout() {
  // Margins of 8 on both sides and a text 50 wide give 66, which a minWidth of 80 raises to 80.
  const float width = Max(GetTotalLeftMargin() + cachedTextBounds.size.x + GetTotalRightMargin(), minWidth);
  if (Button && Button->rect) Button->rect->SetSize({width, centerGraphic.Height()});
  KivoUIManager::UpdateUI();
  if (textView) textView->SetUIPositionX(GetTotalLeftMargin());
  if (const Ref<KivoView> center = centerGraphic.View) {
    center->SetUIPositionX(leftGraphic.Width());
    if (center->rect) center->rect->SetWidth(centerGraphic.Width());
    if (centerGraphic.Width() > 0) {
      const Vector3 scale = center->GetObject()->LocalScale();
      // The end pieces keep their width and the centre fills the rest: 80 less two ends of 10,
      // over a centre of 20, gives a stretch of 3. A minWidth of at least both ends together keeps
      // the result from going negative.
      const float stretch = (width - leftGraphic.Width() - rightGraphic.Width()) / centerGraphic.Width();
      center->GetObject()->SetLocalScale({stretch, scale.y, scale.z});
    }
  }
}

void HorizontallyScalableButton::SetText(const std::string& text) {
  if (!textView) return;
  textView->SetText(text);
  // The bounds must be read after SetText, since Relayout adds up the margins and this cached copy
  // and does not ask the renderer itself.
  if (const Ref<Renderer> renderer = textView->GetTextComponent().GetTextMeshRenderer())
    cachedTextBounds = renderer->GetBounds();
  if (textView->rect) textView->rect->SetSize(cachedTextBounds.size.XY());
  Relayout();
}

void HorizontallyScalableButton::SetMeshes(const SVGMeshResource::Reference* left,
                                           const SVGMeshResource::Reference* center,
                                           const SVGMeshResource::Reference* right) {
  using Piece = std::pair<const SVGMeshResource::Reference*, Graphic*>;
  for (const auto& [reference, graphic] :
       {Piece{left, &leftGraphic}, Piece{center, &centerGraphic}, Piece{right, &rightGraphic}}) {
    // A null reference leaves that piece's art as it is, so a caller can replace single pieces.
    if (!reference || !graphic->MeshComponent) continue;
    graphic->MeshComponent->SetMesh(reference->ToResourceID());
    CacheMesh(*graphic);
  }
  Relayout();
  minWidth = leftGraphic.Width() + rightGraphic.Width() + centerGraphic.Width();
}

void DeactivateOnTap::Start() {
  // Without a KivoButton on the same object there is nothing to listen to, but Deactivate can
  // still be called through its registration.
  if (const Ref<KivoButton> button = GetComponent<KivoButton>()) button->AddListener(this);
}

void DeactivateOnTap::ButtonTapped(const Ref<KivoButton>&) { Deactivate(); }

void DeactivateOnTap::Deactivate() {
  if (objectToDeactivate) objectToDeactivate->SetActive(false);
}

void ScaleRectTransformToSafeArea::Start() {
  const Ref<RectTransform> rect = GetComponent<RectTransform>();
  const Ref<Camera> camera = RectTransform::InterfaceCamera();
  if (!rect || !camera) return;
  // The insets are screen pixels; the rectangle measures in world units.
  const Rect safe = Screen::SafeArea();
  // World units per screen pixel, measured along x and used for both axes: at 0.01 an inset of 40
  // pixels becomes 0.4.
  const float units = (camera->ScreenToWorldPoint({1, 0, 0}) - camera->ScreenToWorldPoint({0, 0, 0})).x;
  const float left = safe.x, bottom = safe.y;
  const float right = static_cast<float>(Screen::Width()) - safe.XMax();
  const float top = static_cast<float>(Screen::Height()) - safe.YMax();
  rect->SetOffsetMin(Vector2(left, bottom) * units);
  rect->SetOffsetMax(Vector2(-right, -top) * units);
}

Ref<Camera> ViewportAnchor::GetViewportCamera() {
  if (!viewportCamera) viewportCamera = Camera::Main();
  return viewportCamera;
}

void ViewportAnchor::Awake() {
  Locked = false;
  // The delay takes precedence: with delayOneFrame set, the position is corrected on the next
  // frame even if skipCorrectPositionOnAwake is set as well.
  if (delayOneFrame)
    StartRoutine(CorrectNextFrame(this));
  else if (!skipCorrectPositionOnAwake)
    CorrectPosition();
}

Routine ViewportAnchor::CorrectNextFrame(Ref<ViewportAnchor> self) {
  co_await NextFrame();
  self->CorrectPosition();
}

void ViewportAnchor::CorrectPosition() {
  const Ref<Camera> camera = GetViewportCamera();
  if (!camera) return;
  const Ref<GameObject> object = GetObject();
  const float z = object->Position().z;
  Vector2 offset;
  if (useSafeAreaInsets) {
    const Rect safe = Screen::SafeArea();
    const float width = static_cast<float>(Screen::Width()), height = static_cast<float>(Screen::Height());
    // The insets in the order top, left, bottom, right.
    const float top = height - safe.YMax(), left = safe.x, bottom = safe.y, right = width - safe.XMax();
    const Vector2 point{XAnchor == XAnchorEnum::Left    ? left
                        : XAnchor == XAnchorEnum::Right ? width - right
                                                        : 0,
                        YAnchor == YAnchorEnum::Bottom ? bottom
                        : YAnchor == YAnchorEnum::Top  ? height - top
                                                       : 0};
    // The offset is subtracted below. On a screen 2000 high with 100 pixels cut off at the top,
    // point.y is 1900, the viewport gives 0.95 and the offset is 0.05, so a top anchor moves from
    // 1 to 0.95.
    const Vector3 viewport = camera->ScreenToViewportPoint(Vector3(point, 0));
    offset = {(XAnchor == XAnchorEnum::Right ? 1.0f : 0.0f) - viewport.x,
              (YAnchor == YAnchorEnum::Top ? 1.0f : 0.0f) - viewport.y};
  }
  // Relies on the anchor enumerators being 0, 1 and 2, so that halving gives 0, 0.5 and 1.
  const Vector3 target(static_cast<float>(XAnchor) * 0.5f - offset.x, static_cast<float>(YAnchor) * 0.5f - offset.y, z);
  const Vector3 world = camera->ViewportToWorldPoint(target);
  Vector3 result(world.x + Anchor.x, world.y + Anchor.y, z);
  if (PixelCorrect) {
    const Vector3 screen = camera->WorldToScreenPoint(result);
    result = camera->ScreenToWorldPoint({std::floor(screen.x), std::floor(screen.y), screen.z}).WithZ(z);
  }
  object->SetPosition(result);
  // Set before the hook, so that code in OnCorrectedPosition already sees it.
  hasCorrectedPosition = true;
  OnCorrectedPosition();
}

void ViewportAnchor::UpdateAnchor() {
  const Ref<Camera> camera = GetViewportCamera();
  if (!camera) return;
  const Vector3 point =
      camera->ViewportToWorldPoint({static_cast<float>(XAnchor) * 0.5f, static_cast<float>(YAnchor) * 0.5f, 0});
  // The reverse of CorrectPosition: it takes the present position as the offset to keep. Safe area
  // insets and pixel rounding are not part of it, so the two agree when both are off.
  Anchor = (GetObject()->Position() - point).XY();
}

}  // namespace kivo
