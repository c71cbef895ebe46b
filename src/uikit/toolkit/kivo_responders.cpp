/*
 * Turns finger events into button taps and slider movement. Touch updates set the scale a button
 * wants; its frame update eases toward that and then falls back to the resting scale, so the
 * swelling lasts only while touch updates keep coming. A slider is gripped by its knob, which then
 * follows the finger within the padded track until the touch ends. Both call their listeners from
 * a copy of the list, so a listener may add or remove entries during the call.
 */
#include "uikit/toolkit/kivo_responders.h"

#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "uikit/toolkit/kivo_ui_touch_manager.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_COMPONENT(GenericKivoResponderView, KivoView, touchType);
REGISTER_COMPONENT(KivoButton, KivoView, _pressedScaleModifier, _scaleTransform, _wantsTouches, _editorListeners);
REGISTER_STATE(KivoButton, _normalScale, _targetScale);
REGISTER_COMPONENT(KivoSlider, KivoView, Knob, Track, TrackPadding);
REGISTER_STATE(KivoSlider, _touchOffset, _dragging);

namespace {

/// How fast a button swells and shrinks back, per second.
constexpr float kButtonScaleRate = 10;

Vector2 Scaled(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

void KivoButton::Awake() {
  KivoView::Awake();
  for (int i = 0; i < _editorListeners.Count(); ++i) {
    const Ref<GameObject>& entry = _editorListeners[i];
    if (!entry) {
      Log::Error("The specified listener is null. Listener index: {}", i);
      continue;
    }
    IKivoButtonListener* found = nullptr;
    // The first component on the object that implements the interface becomes the listener;
    // further ones on the same object are not added.
    for (const Ref<Component>& component : entry->GetComponents<Component>()) {
      if ((found = dynamic_cast<IKivoButtonListener*>(component.Get()))) break;
    }
    if (found)
      AddListener(found);
    else
      Log::Error("The specified listener does not implement the IKivoButtonListener interface. Object {} type {}",
                 entry->Name(), "GameObject");
  }
}

void KivoButton::Start() {
  KivoView::Start();
  // The flag is shared by all buttons and set by the first that finds no manager, so the error is
  // logged once rather than once per button.
  if (KivoUITouchManager::GetInstanceCount() == 0 && !std::exchange(_userHasBeenWarned, true))
    Log::Error("No KivoUITouchManager setup. Buttons will not be listening for touches.");
}

void KivoButton::Update() {
  KivoView::Update();
  // Zero means that no touch has recorded a resting scale yet, so an untouched button keeps the
  // scale it has.
  if (_targetScale != Vector2::Zero()) {
    const Ref<GameObject> scaled = GetScaleTransform();
    const Vector3 scale = scaled->LocalScale();
    // At 60 frames per second each frame covers 10 / 60, about a sixth, of the remaining way.
    const Vector2 next = Lerp(scale.XY(), _targetScale, Time::Delta() * kButtonScaleRate);
    scaled->SetLocalScale({next.x, next.y, scale.z});
  }
  _targetScale = _normalScale;
}

void KivoButton::AddListener(IKivoButtonListener* listener) {
  if (!listener) return;
  // A tracked listener is stored with a handle on its life, so a tap can skip it once it is dead.
  // Any other gets an empty handle, is called unconditionally, and must be removed before it dies.
  const auto* tracked = dynamic_cast<const Tracked*>(listener);
  _listeners.Add({listener, LifeHandle(tracked ? &tracked->GetLife() : nullptr)});
}

void KivoButton::RemoveListener(IKivoButtonListener* listener) {
  if (!listener) return;
  const auto first = std::ranges::find(_listeners, listener, &Listener::listener);
  if (first != _listeners.end()) _listeners.erase(first);
}

Ref<GameObject> KivoButton::GetScaleTransform() {
  if (!_scaleTransform) _scaleTransform = GetObject();
  return _scaleTransform;
}

void KivoButton::TouchBegan(const KivoInternalTouch& touch) {
  // Read on the first touch only: a later touch may begin while the button is still swollen, and
  // taking that scale as the resting one would make the button grow from tap to tap.
  if (_normalScale == Vector2::Zero()) _normalScale = GetScaleTransform()->LocalScale().XY();
}

void KivoButton::TouchUpdated(const KivoInternalTouch& touch) {
  _targetScale = HitTestScreenPosition(touch.screenPositionData.currentPosition)
                     ? Scaled(_normalScale, _pressedScaleModifier)
                     : _normalScale;
}

void KivoButton::TouchEnded(const KivoInternalTouch& touch) {
  // Comes before the hit test, so that a finger lifted outside also lets the button shrink, though
  // it makes no tap.
  EndTouch();
  if (!HitTestScreenPosition(touch.screenPositionData.currentPosition)) return;
  const Ref<KivoButton> self(this);
  // A listener may take itself or others off while it hears the tap.
  for (const Listener& entry : List(_listeners)) {
    if (!entry.life.Get() || entry.life.IsAlive()) entry.listener->ButtonTapped(self);
  }
  OnTapped(self);
}

std::pair<float, float> KivoSlider::TrackEnds() {
  const Bounds bounds = Track->rect->GetBounds();
  return {bounds.Min().x, bounds.Max().x};
}

float KivoSlider::GetValue() {
  const auto [left, right] = TrackEnds();
  // The knob's own conversions: the slider's would put the knob off by the slider's own offset in its parent.
  const float knob = Knob->TransformUIToWorldPosition(Knob->GetUIPosition()).x;
  // On a track from 0 to 10 with padding 1, a knob at 3 gives (3 - 1) / (9 - 1) = 0.25;
  // SetValue(0.25) leads back to 9 * 0.25 + 0.75 * 1 = 3.
  return (knob - (left + TrackPadding)) / ((right - TrackPadding) - (left + TrackPadding));
}

void KivoSlider::SetValue(float value) {
  const auto [left, right] = TrackEnds();
  const float x = (right - TrackPadding) * value + (1 - value) * (left + TrackPadding);
  Knob->SetUIPositionX(Knob->TransformWorldToUIPosition({x, 0, 0}).x);
}

Vector3 KivoSlider::WorldPointOf(const KivoInternalTouch& touch) {
  const Ref<Camera> camera = GetViewportCamera();
  return camera ? camera->ScreenToWorldPoint(touch.screenPositionData.currentPosition) : Vector3::Zero();
}

void KivoSlider::TouchBegan(const KivoInternalTouch& touch) {
  // A touch that begins during a drag must not replace the offset kept for that drag.
  if (_dragging || !Knob || !Knob->rect) return;
  const Vector3 point = WorldPointOf(touch);
  if (!Knob->rect->Contains(point)) return;
  // Keeps the knob from jumping to the finger: a knob at 5 gripped at 5.3 stores -0.3, so a finger
  // at 6.3 puts it at 6.
  _touchOffset = (Knob->GetObject()->Position() - point).XY();
  _dragging = true;
}

void KivoSlider::TouchUpdated(const KivoInternalTouch& touch) {
  if (!_dragging) return;
  const Vector3 q = WorldPointOf(touch) + Vector3(_touchOffset, 0);
  const auto [left, right] = TrackEnds();
  // Lowered last, so that a track too short for its padding puts the knob at the right.
  const float x = Min(Max(q.x, left + TrackPadding), right - TrackPadding);
  Knob->SetUIPositionX(Knob->TransformWorldToUIPosition({x, q.y, q.z}).x);
  const Ref<KivoSlider> self = this;
  for (IKivoSliderListener* listener : List(_listeners)) {
    if (const auto* object = dynamic_cast<const Object*>(listener); object && !object->IsAlive()) continue;
    listener->SliderMoved(self);
  }
}

}  // namespace kivo
