#pragma once

#include "engine/math/vector.h"

namespace kivo {

enum class MirrorDirection { Nope, OnMoveLeft, OnMoveRight };
enum class HorizontalDirection { None, Right, Left };

/// Scrolls the scene under a thing that is dragged to the screen's edge. Only one does so at a time.
class AutoScrolling {
 public:
  /// The width of the edge zone.
  static constexpr float AUTO_SCROLL_OFFSET_DEFAULT = 3.0f;
  static constexpr float AUTO_SCROLL_OFFSET_FAST = 6.5f;

  bool ShouldUseFastScrolling = false;

  ~AutoScrolling() { UnsetIfController(); }

  float GetAutoScrollOffset() const {
    return ShouldUseFastScrolling ? AUTO_SCROLL_OFFSET_FAST : AUTO_SCROLL_OFFSET_DEFAULT;
  }
  /// Once a frame during a drag; returns where the thing must go to stay under the finger.
  Vector3 AutoScroll(Vector3 targetPos, MirrorDirection MirrorInDragDirection, HorizontalDirection horizontalDirection);
  void SetMovingBackground();
  /// The background glides on.
  void StopAutoScrolling();
  void UnsetIfController();
  static void ClearController() { AutoScrollController = nullptr; }

 private:
  static inline AutoScrolling* AutoScrollController = nullptr;

  float movingSpeed = 0;
  bool movingBackground = false;
};

}  // namespace kivo
