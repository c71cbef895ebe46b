#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class TouchInputParser;

/// Keeps a prop from being touched while anything lies in one of its places: a lid cannot open on a full drawer.
class LockTouchparserWhenAnyHasChildren : public Behaviour {
 public:
  Ref<TouchInputParser> TouchParser;
  List<Ref<GameObject>> Transforms;
  /// Whether a watched place held something in the last frame.
  bool bingbing = false;

 private:
  void LateUpdate() override;
};

}  // namespace kivo
