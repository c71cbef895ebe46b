#pragma once

#include "core/audio/play_random_clip.h"
#include "render/animation/mesh_animator_delegate.h"
#include "world/collision/scene_blocker.h"
#include "world/touch/v_touch.h"

namespace kivo {

class MeshAnimator;
class TouchInputParser;

/// The harbour's statue: tap its starfish, shell and hat in the right order and it rises on a hidden shelf; a tap on
/// the shelf's edge lowers it again.
class SightseeingStatue : public MeshAnimatorDelegate {
 public:
  struct TouchPoint {
    Ref<TouchInputParser> _touchParser;
    PlayRandomClip _sound;
  };
  enum class State : unsigned char { CLOSED, TRANSITION_TO_CLOSED, TRANSITION_TO_OPEN, OPEN };

  List<int> _tapOrder;
  List<TouchPoint> _touchPoints;
  /// The first reports its end.
  List<Ref<MeshAnimator>> _animators;
  Ref<TouchInputParser> _closeArea;
  SceneBlocker _shelfBlocker;
  Ref<GameObject> _shelfBlockerParent;
  PlayRandomClip _openSound;
  PlayRandomClip _closeSound;
  int _tapAmount = 0;
  State _state = State::CLOSED;
  Ref<TouchInputParser> _shelfTouchBlocker;

  void TouchPointTapped(int index);
  void CloseAreaTapped(const VTouch& touch, bool insideTouchArea);
  void OnMeshAnimatorStop(MeshAnimator& animator) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  /// The shelf's touch blocker takes this many fingers at once.
  static constexpr int kBlockedTouches = 11;

  void RestartSound(TouchPoint& point);
  void SetShelfOpen(bool open);
};

}  // namespace kivo
