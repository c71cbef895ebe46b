#pragma once

#include "engine/scene/component.h"

namespace kivo {

/// Stacks the rectangles of its active children from its top down, each as tall as it is and as wide as the column,
/// and grows or shrinks to hold them. It lays out at the end of each frame, or at once when asked.
class CanvasVerticalLayout : public Component {
 public:
  float spacing = 0.1f;
  float paddingLeft = 0;
  float paddingRight = 0;
  float paddingTop = 0;
  float paddingBottom = 0;
  /// Stretches every child to the column's width.
  bool controlChildWidth = true;
  /// Takes the height of what it holds.
  bool fitHeight = true;

  void LayOut();
  /// Lays out every layout of the open scenes now, the innermost first, so that a page just filled shows right
  /// in the same frame.
  static void ForceRefreshAll();

 protected:
  void LateUpdate() override { LayOut(); }
};

}  // namespace kivo
