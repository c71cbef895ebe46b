#pragma once

#include <memory>

#include "core/audio/play_random_clip.h"
#include "engine/base/event.h"
#include "engine/math/color.h"
#include "engine/scene/behaviour.h"
#include "render/photo/photo_filters.h"

namespace kivo {

class Camera;
class CameraTrigger;
class CollisionArea;
class DrawSurfacePrintout;
class Texture;

/// Renders what the camera frames into the texture, at the end of a frame; the camera is left off.
void CapturePhoto(const Ref<Camera>& camera, const Ref<Texture>& into);
/// The texture's pixels, rows from the bottom up.
List<Color> PixelsOf(const Ref<Texture>& texture);

/// Takes a photo of a bit of the place, through one of seven filters, for a picture to show.
class ScreenshotCamera : public Behaviour {
 public:
  using Filter = PhotoFilters::Filter;
  using ScreenshotDelegate = Event<Ref<CameraTrigger>>;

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
  void Blur(List<Color>& pixels, int width, int height) const { PhotoFilters::Blur(pixels, width, height); }
  Color ApplyCurrentFilter(Color c, int x, int y) const;
  static bool FilterUsesBlur(Filter filter) { return PhotoFilters::FilterUsesBlur(filter); }
  void NextFilter() { currentFilter = PhotoFilters::Next(currentFilter); }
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
  int cutoutWidthClamped = 0;
  int cutoutHeightClamped = 0;
  Ref<Texture> photoTexture;
  std::shared_ptr<List<uint8_t>> finalTextureData;
};

}  // namespace kivo
