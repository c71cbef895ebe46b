#pragma once

#include "core/objects/kivo_component.h"
#include "scenes/records/record_fwd.h"

namespace kivo {

class MeshAnimationAsset;
class MeshAnimator;
class TouchInputParser;
struct VTouch;

/// A little wheel of pictures with an up and a down button: the picture in its middle window is the choice. Held,
/// a button steps on and on, ever faster.
class ImageWheel : public KivoComponent {
 public:
  struct TripleInt {
    int top = 0;
    int center = 0;
    int bottom = 0;
    bool operator==(const TripleInt&) const = default;

    DECLARE_RECORD(TripleInt);
  };
  /// The wheel's place, as a part of its owner's record.
  struct SerializableImageWheel {
    TripleInt HairMachineIndex;

    DECLARE_KEPT_RECORD(SerializableImageWheel, ImageWheel);
    /// Also shows the pictures, so that a wheel loaded after its first frame does not show the old ones.
  };

  bool InverseScroll = false;
  Ref<TouchInputParser> ButtonUp;
  Ref<TouchInputParser> ButtonDown;
  Ref<MeshAnimationAsset> AllImages;
  Ref<MeshAnimator> TopAnimator;
  Ref<MeshAnimator> CenterAnimator;
  Ref<MeshAnimator> BottomAnimator;
  TripleInt curIndex;
  float holdTime = 0;
  float holdMetaTime = 0;
  float HoldScrollDelay = 0.4f;
  float ScrollDelayDecreaseTime = 3;
  float ScrollDelayTimeMod = 0.88f;
  float firstFrameDelay = 0.4f;

  int Count() const;
  void ScrollUp(const VTouch& touch, bool inside);
  void ScrollDown(const VTouch& touch, bool inside);
  void HoldScrollUp(const VTouch& touch, bool inside);
  void HoldScrollDown(const VTouch& touch, bool inside);
  void ResetScroll();
  /// A button shows itself pressed (its look's frame 1) from its pick on, and released (frame 0) again.
  void TapUpAnimation(const VTouch& touch, bool inside);
  void TapDownAnimation(const VTouch& touch, bool inside);
  void ResetUpAnimation(const VTouch& touch, bool inside);
  void ResetDownAnimation(const VTouch& touch, bool inside);
  void JumpToFrames();
  /// The wheel starts again at its first picture when it shows nothing yet or shows what it does not have.
  void StartAtFirstPictureIfNeeded();

  void OnOwnerEnable() override;
  void OnOwnerStart() override;

 private:
  void Step(int by);
  void Hold(int by);
  static void ShowLook(const Ref<TouchInputParser>& button, int frame);
};

}  // namespace kivo
