#pragma once

#include <memory>

#include "core/audio/play_random_clip.h"
#include "engine/base/event.h"
#include "engine/math/color.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class Camera;
class CameraTrigger;
class CollisionArea;
class DrawSurfacePrintout;
class Texture;

/// Takes a photo of a bit of the place, through one of seven filters, for a picture to show.
class ScreenshotCamera : public Behaviour {
 public:
  enum class Filter { Normal = 0, Greyscale = 1, Sepia = 2, Inverted = 3, Gradient = 4, RobotCafe = 5, Cartoon = 6 };
  using ScreenshotDelegate = Event<Ref<CameraTrigger>>;

  static constexpr float SEPIA_BRIGHTNESS = 1.25f;
  static constexpr float GRADIENT_STRENGTH = 0.75f;
  static constexpr Color COLOR_BLACK{0.04f, 0.06f, 0.1f, 1};
  static constexpr Color COLOR_DARKGREY{0.14f, 0.2f, 0.4f, 1};
  static constexpr Color COLOR_GREY{0.39f, 0.48f, 0.74f, 1};
  static constexpr Color COLOR_CYAN{0.57f, 0.94f, 0.96f, 1};
  static constexpr Color COLOR_PINK{0.95f, 0.55f, 0.94f, 1};
  static constexpr Color COLOR_YELLOW{0.93f, 0.93f, 0.4f, 1};

  /// Only its proportions count.
  Ref<CollisionArea> photoArea;
  Filter currentFilter = Filter::Normal;
  float delay = 0;
  /// The photo's height as a share of the screen's.
  float dpiMultiplier = 0.2f;
  Ref<GameObject> flashObject;
  PlayRandomClip CameraSound;

  ScreenshotDelegate ScreenshotTaken;

  /// For the requester to run as a routine of its own.
  Routine TakeScreenShot(Ref<CameraTrigger> trigger);
  void LimitScreenshotToPhotoArea();
  void ApplyAndPostProcessPixels(const List<Color>& pixels, int width, int height);
  void Blur(List<Color>& pixels, int width, int height);
  void BlurPixel(List<Color>& pixels, int x, int y, Color pixelApplyingBlur) const;
  Color ApplyCurrentFilter(Color c, int x, int y) const;
  bool FilterUsesBlur(Filter filter) const;
  static int GetPixelIndex(int x, int y, int width) { return x + y * width; }
  void NextFilter();
  void SetCurrentFilter(Filter filter) { currentFilter = filter; }
  Filter GetCurrentFilter() const { return currentFilter; }
  void ApplyTextureToPrintout(const Ref<DrawSurfacePrintout>& printout);

  int Width() const { return cutoutWidthClamped; }
  int Height() const { return cutoutHeightClamped; }
  const std::shared_ptr<List<uint8_t>>& FinalTextureData() const { return finalTextureData; }

 protected:
  void Awake() override;

 private:
  Ref<Camera> screenshotCamera;
  int filterCount = 7;
  int cutoutWidthClamped = 0;
  int cutoutHeightClamped = 0;
  Ref<Texture> photoTexture;
  std::shared_ptr<List<uint8_t>> finalTextureData;
  /// The width of the picture being blurred.
  int blurWidth_ = 1;
};

}  // namespace kivo
