#pragma once

#include "engine/math/vector.h"

namespace kivo {

/// The kinds of touch a responder handles, as bits.
enum class TouchType : int { Tap = 1, HorizontalPan = 2, VerticalPan = 4 };
constexpr int operator|(TouchType a, TouchType b) { return static_cast<int>(a) | static_cast<int>(b); }

enum class KivoTouchState { Began, Updated, Ended, Cancelled };

/// Where a finger started, is and was a move ago.
struct KivoPositionData {
  Vector3 startPosition;
  Vector3 currentPosition;
  Vector3 previousPosition;

  void Start(Vector3 position) { startPosition = currentPosition = previousPosition = position; }
  void Update(Vector3 position) {
    previousPosition = currentPosition;
    currentPosition = position;
  }
  Vector3 GetTotalTranslation() const { return currentPosition - startPosition; }
  Vector3 GetTranslation() const { return currentPosition - previousPosition; }
};

/// A finger as a responder sees it, in screen pixels.
struct KivoInternalTouch {
  KivoPositionData screenPositionData;
  float startTime = 0;
  int touchID = 0;
  KivoTouchState state = KivoTouchState::Began;
  /// Set once the finger has moved far enough not to be a tap; never cleared.
  bool hasMovedOutsideTapThreshold = false;
  /// Of the movement when it stopped being a tap.
  Vector2 startPanDirection;

  void Start(Vector3 position, KivoTouchState state, int touchID);
  void Update(Vector3 position, KivoTouchState state);
};

/// A dragging finger with positions of the caller's own besides the screen's, for velocities.
struct KivoTransformedTouch {
  KivoPositionData screenPositionData;
  KivoPositionData transformedPositionData;
  float startTime = 0;
  bool hasMovedOutsideTapThreshold = false;

  void Start(Vector3 screenPosition, Vector3 transformedPosition);
  void Update(Vector3 screenPosition, Vector3 transformedPosition);
  /// The last step of the transformed positions over the time since the touch began.
  Vector3 GetTransformedVelocity() const;
};

/// Tells a tap from a drag, in pixels scaled to the screen's density.
class KivoTouchUtils {
 public:
  /// How far a finger may move, in pixels, and still tap.
  static constexpr float kTapMovementThreshold = 30;
  /// The dpi that positions are scaled to.
  static constexpr float kReferenceDpi = 160;

  static bool IsOutsideTapMovementThreshold(Vector3 start, Vector3 current);
  static Vector2 DPIIndependentPosition(Vector3 screenPosition);
};

/// What receives the fingers that the interface takes.
class IKivoResponder {
 public:
  virtual ~IKivoResponder() = default;
  /// TouchType bits.
  virtual int GetRespondsToTouchTypesMask() = 0;
  virtual bool WantsTouch(Vector3 touchPosition) = 0;
  /// Whether tap-only responders inside it wait for a moment, so that it can take a pan first.
  virtual bool ShouldDelayTouchesInSubviews() = 0;
  virtual void TouchBegan(const KivoInternalTouch& touch) = 0;
  virtual void TouchUpdated(const KivoInternalTouch& touch) = 0;
  virtual void TouchEnded(const KivoInternalTouch& touch) = 0;
  virtual void TouchCancelled(const KivoInternalTouch& touch) = 0;
  virtual bool IsDestroyed() = 0;
};

}  // namespace kivo
