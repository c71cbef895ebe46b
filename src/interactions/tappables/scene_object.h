#pragma once

#include "core/audio/play_random_clip.h"
#include "core/dragging/draggable.h"
#include "core/objects/component_container.h"
#include "interactions/relays/remote_controlled.h"
#include "interactions/tappables/stateless_tappable_object.h"
#include "interactions/tappables/tappable_object.h"
#include "scenes/records/record_fwd.h"
#include "scenes/records/serializable_base_cc.h"
#include "world/collision/scene_blocker.h"

namespace kivo {

class TouchInputParser;
struct VTouch;

/// A piece of the scenery that may be tapped, and pulled within limits like a curtain.
class SceneObject : public ComponentContainer {
 public:
  class SerializableSceneObject;

  SceneBlocker Blocker;
  Draggable Drag;
  TappableObject Tappable;
  StatelessTappableObject StatelessTappable;
  RemoteControlled RemoteControl;
  PlayRandomClip OnTouchSound;
  PlayRandomClip OnTapSound;
  PlayRandomClip OnReleaseSound;
  PlayRandomClip OnMoveStartSound;

  /// The one on the same object.
  Ref<TouchInputParser> TouchParser;
  Ref<TouchInputParser> JudgesTapsThrough() const override { return TouchParser; }

  /// The longest hold that still counts as a tap, in seconds.
  static constexpr float kTapSeconds = 0.2f;

  /// Lets a drag that starts on a prop that does not move scroll the scene.
  void RegisterFallthrough();

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void OnPick(const VTouch& touch, bool insideTouchArea);
  void OnHold(const VTouch& touch, bool insideTouchArea);
  void OnMove(const VTouch& touch, bool insideTouchArea);
  void OnRelease(const VTouch& touch, bool insideTouchArea);

  bool hasMovedSinceTouch = false;
  bool hasRunStart = false;
};

/// The switch and the drag of a scene object, saved together.
class SceneObject::SerializableSceneObject : public kivo::SerializableBaseCC {
 public:
  DECLARE_KEPT_OBJECT_RECORD();

  SerializableTappableObject serializableTappableObject;
  Draggable::SerializableDraggable serializableDraggable;
};

}  // namespace kivo
