#pragma once

#include "uikit/toolkit/kivo_touch.h"
#include "uikit/toolkit/kivo_view.h"

namespace kivo {

class KivoButton;
class KivoSlider;

/// A view that tells whoever listens of each finger it receives.
class GenericKivoResponderView : public KivoView, public IKivoResponder {
 public:
  using TouchEvent = Event<const KivoInternalTouch&>;

  /// TouchType bits.
  int touchType = static_cast<int>(TouchType::Tap);
  TouchEvent OnTouchBegan;
  TouchEvent OnTouchUpdated;
  TouchEvent OnTouchEnded;
  TouchEvent OnTouchCancelled;

  int GetRespondsToTouchTypesMask() override { return touchType; }
  bool WantsTouch(Vector3) override { return true; }
  bool ShouldDelayTouchesInSubviews() override { return false; }
  void TouchBegan(const KivoInternalTouch& touch) override { OnTouchBegan(touch); }
  void TouchUpdated(const KivoInternalTouch& touch) override { OnTouchUpdated(touch); }
  void TouchEnded(const KivoInternalTouch& touch) override { OnTouchEnded(touch); }
  void TouchCancelled(const KivoInternalTouch& touch) override { OnTouchCancelled(touch); }
  bool IsDestroyed() override { return !IsAlive(); }
};

/// Hears a button's taps.
class IKivoButtonListener {
 public:
  virtual ~IKivoButtonListener() = default;
  virtual void ButtonTapped(const Ref<KivoButton>& button) = 0;
};

/// Swells while a finger is on it, and tells its listeners when the finger lifts over it.
class KivoButton : public KivoView, public IKivoResponder {
 public:
  Vector2 _pressedScaleModifier{1.2f, 1.2f};
  /// The button's own object when not authored.
  Ref<GameObject> _scaleTransform;
  bool _wantsTouches = true;
  /// Objects with a listener component, which become listeners when the button wakes.
  List<Ref<GameObject>> _editorListeners;

  /// Each tap that lifts over it, after its listeners have heard it.
  Event<const Ref<KivoButton>&> OnTapped;

  /// Appended to `_listeners`: the same listener twice is called twice, and one that is gone hears nothing; null is
  /// ignored.
  void AddListener(IKivoButtonListener* listener);
  /// Takes its first place in `_listeners`; null, or one not there, is ignored.
  void RemoveListener(IKivoButtonListener* listener);
  void SetWantsTouches(bool wants) { _wantsTouches = wants; }
  Ref<GameObject> GetScaleTransform();
  /// Back to the resting scale.
  virtual void EndTouch() { _targetScale = _normalScale; }

  int GetRespondsToTouchTypesMask() override { return static_cast<int>(TouchType::Tap); }
  bool WantsTouch(Vector3) override { return _wantsTouches; }
  bool ShouldDelayTouchesInSubviews() override { return false; }
  void TouchBegan(const KivoInternalTouch& touch) override;
  void TouchUpdated(const KivoInternalTouch& touch) override;
  void TouchEnded(const KivoInternalTouch& touch) override;
  void TouchCancelled(const KivoInternalTouch& touch) override { EndTouch(); }
  bool IsDestroyed() override { return !IsAlive(); }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  struct Listener {
    IKivoButtonListener* listener;
    /// Set for a listener that can die before the button.
    LifeHandle life;
  };

  static inline bool _userHasBeenWarned = false;
  /// Told of each tap in this order.
  List<Listener> _listeners;
  Vector2 _normalScale;
  Vector2 _targetScale;
};

/// Hears a slider's knob move.
class IKivoSliderListener {
 public:
  virtual ~IKivoSliderListener() = default;
  virtual void SliderMoved(const Ref<KivoSlider>& slider) = 0;
};

/// A knob that a finger drags along a track.
class KivoSlider : public KivoView, public IKivoResponder {
 public:
  Ref<KivoView> Knob;
  Ref<KivoView> Track;
  /// Kept free at each end of the track.
  float TrackPadding = 0;

  void AddListener(IKivoSliderListener* listener) { _listeners.Add(listener); }
  void RemoveListener(IKivoSliderListener* listener) { _listeners.Remove(listener); }
  /// 0 at the padded left end, 1 at the padded right end; not clamped.
  float GetValue();
  /// Tells no listener.
  void SetValue(float value);
  bool IsDragging() const { return _dragging; }

  int GetRespondsToTouchTypesMask() override { return TouchType::HorizontalPan | TouchType::VerticalPan; }
  bool WantsTouch(Vector3) override { return true; }
  bool ShouldDelayTouchesInSubviews() override { return false; }
  void TouchBegan(const KivoInternalTouch& touch) override;
  void TouchUpdated(const KivoInternalTouch& touch) override;
  void TouchEnded(const KivoInternalTouch&) override { _dragging = false; }
  void TouchCancelled(const KivoInternalTouch&) override { _dragging = false; }
  bool IsDestroyed() override { return !IsAlive(); }

 private:
  /// The track's left and right ends in the world.
  std::pair<float, float> TrackEnds();
  Vector3 WorldPointOf(const KivoInternalTouch& touch);

  Vector2 _touchOffset;
  bool _dragging = false;
  List<IKivoSliderListener*> _listeners;
};

}  // namespace kivo
