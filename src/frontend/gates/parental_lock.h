#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/platform/tools.h"
#include "engine/base/ordered_map.h"
#include "engine/math/color.h"
#include "engine/scene/behaviour.h"
#include "engine/text/font.h"
#include "frontend/gates/two_finger_swipe.h"

namespace kivo {

class Overlay;
class Texture;

enum class ParentalLockSize { Small = 0, Medium = 1, Large = 2 };

/// Dims the whole screen behind a gate, drawn over the picture.
class FullscreenOverlay : public Behaviour {
 public:
  int GUIDepth = 0;

  Color GetColor() const { return color_; }
  void SetColor(Color color);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Color color_ = Color::White();
  Ref<Texture> texture_;
  std::unique_ptr<Overlay> overlay_;
};

/// The second gate before grown-up things: swipe with two fingers the way the words say.
class ParentalLock : public Behaviour {
 public:
  using ParentalLockDelegate = std::function<void(bool success)>;
  using Direction = TwoFingerSwipe::Direction;

  /// A swipe gate is on screen.
  static inline bool visible = false;
  /// The resources the gate is made of.
  static constexpr const char* kTemplatePath = "ParentalLock";
  static constexpr const char* kGestureSetupPath = "TwoFingerGestures";
  static constexpr const char* kTextTablePath = "localization";
  static constexpr const char* kBackgroundPath = "parental_lock";

  Font titleFont;
  Font messageFont;
  int fontPadding = 0;
  Ref<Texture> background;
  DisplayMetricsUtil::ResolutionType resolution = DisplayMetricsUtil::ResolutionType::mdpi;
  bool guiActive = true;
  ParentalLockDelegate OnComplete;
  Direction direction = Direction::Right;
  bool result = false;
  OrderedMap<std::string, std::string> language;
  float startTime = 0;
  int fingersDown = 0;

  /// Nothing happens, and the callback never comes, while another swipe gate is on screen.
  static void Show(ParentalLockDelegate onComplete);
  static ParentalLockSize SizeFor(DisplayMetricsUtil::ResolutionType resolution, int width, int height);
  /// The direction's words, with the colours filled in.
  std::string Message() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  struct Sizes {
    const char* suffix;
    float contentScale;
    int titleFontSize;
    int messageFontSize;
  };
  static Sizes SizesOf(ParentalLockSize size);

  void OnSwipe(Direction swiped);
  void OnFingerDown();
  void OnFingerUp(float heldSeconds);
  Routine HideRoutine();
  void Draw(class OverlayPainter& painter);

  Ref<TwoFingerSwipe> gestures_;
  bool hiding_ = false;
  /// The language of the texts runs right to left.
  bool rightToLeft_ = false;
  std::unique_ptr<Overlay> drawing_;
};

}  // namespace kivo
