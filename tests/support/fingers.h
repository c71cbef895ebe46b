#pragma once

#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "support/scene_fixture.h"

namespace kivo::test {

/// A main camera at the origin that shows 20 by 10 units, at 100 pixels to the unit.
inline Ref<GameObject> AddCamera() {
  Screen::SetSize(2000, 1000);
  return AddObjects("{name: Camera, tag: MainCamera, z: -20, Camera: {}, BehaviourUpdater: {}}");
}

// Each takes one frame. Points are counted in units from the middle of the screen, wherever the camera is.

inline Vector2 OnScreen(Vector2 point) { return point * 100 + Screen::Size() / 2; }

inline void FingerDown(int finger, Vector2 point) {
  InputFeed::FingerDown(finger, OnScreen(point));
  Step();
}

inline void FingerMove(int finger, Vector2 point) {
  InputFeed::FingerMove(finger, OnScreen(point));
  Step();
}

inline void FingerUp(int finger) {
  InputFeed::FingerUp(finger);
  Step();
}

inline void FingerCancel(int finger) {
  InputFeed::FingerCancel(finger);
  Step();
}

}  // namespace kivo::test
