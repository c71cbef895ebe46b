#pragma once

#include "engine/text/font.h"
#include "support/fingers.h"
#include "uikit/toolkit/kivo_ui_manager.h"
#include "uikit/toolkit/kivo_view.h"
#include "world/collision/collision_area.h"

namespace kivo::test {

/// A screen of 20 by 10 units with the toolkit's manager and its bridge from the world's touches.
inline void AddInterface() {
  Font::SetFolder("/usr/share/fonts");
  AddCamera();
  AddObjects(R"(
    - {name: UI, KivoUIManager: {}}
    - {name: Touches, z: -10, CollisionArea: {TestType: NONE}, ZellUITouchInputParser: {}, ZellUITouches: {}}
  )");
}

template <class T = KivoView>
Ref<T> ViewAt(std::string_view path) {
  return ComponentAt<T>(path);
}

inline Rectangle Box(std::string_view path) { return ComponentAt<CollisionArea>(path)->BoxTestRect; }

}  // namespace kivo::test
