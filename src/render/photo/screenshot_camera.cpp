/*
 * Takes a photo with a camera of its own and keeps it as filtered bytes. Awake fixes the photo's
 * size and makes its texture; TakeScreenShot renders into that texture, filters its pixels, and
 * tells listeners once the flash is over. The bytes stay until the next photo, and
 * ApplyTextureToPrintout passes them on, so it belongs after ScreenshotTaken.
 */
#include "render/photo/screenshot_camera.h"

#include <cmath>
#include <tuple>

#include "engine/data/field_pairs.h"
#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/texture.h"
#include "engine/input/screen.h"
#include "render/drawing/draw_surface_printout.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_COMPONENT(ScreenshotCamera, Behaviour, photoArea, currentFilter, delay, dpiMultiplier, flashObject,
                   CameraSound);

void ScreenshotCamera::Awake() {
  screenshotCamera = GetComponent<Camera>();
  const Vector2 size = photoArea ? photoArea->GetLocalSize() : Vector2::One();
  const float screenHeight = static_cast<float>(Screen::Height());
  cutoutHeightClamped = static_cast<int>(std::floor(dpiMultiplier * screenHeight));
  // The height comes from the screen and the width follows the area's proportions: on a screen
  // 1080 high, at 0.2, an area of 4 by 3 gives 288 by 216. An area without height gives 0 instead
  // of a division by zero.
  cutoutWidthClamped = size.y > 0 ? static_cast<int>(std::floor(size.x * dpiMultiplier * screenHeight / size.y)) : 0;
  // At least one pixel each way, even where the size came out as 0.
  photoTexture = MakeAsset<Texture>(std::max(cutoutWidthClamped, 1), std::max(cutoutHeightClamped, 1));
}

void CapturePhoto(const Ref<Camera>& camera, const Ref<Texture>& into) {
  const Ref<RenderTexture> target = MakeAsset<RenderTexture>(into->Width(), into->Height());
  // Its own x and y, the main camera's depth and clip planes.
  if (const Ref<Camera> main = Camera::Main()) {
    const Vector3 own = camera->GetObject()->Position();
    // This move stays after the photo; x and y are its own, so only the depth changes.
    camera->GetObject()->SetPosition({own.x, own.y, main->GetObject()->Position().z});
    CopyInto(*camera, *main, std::tuple{&Camera::NearClipPlane, &Camera::FarClipPlane});
  }
  camera->TargetTexture = target;
  camera->Render();
  // Pixels are read before the target is let go, and the camera drops the target before it is
  // destroyed, so it never points at a dead one.
  into->ReadPixels(*target);
  camera->SetEnabled(false);
  camera->TargetTexture = nullptr;
  Destroy(target);
}

List<Color> PixelsOf(const Ref<Texture>& texture) {
  const Image& image = texture->GetImage();
  List<Color> pixels;
  pixels.reserve(image.Pixels.size());
  for (const Color32 pixel : image.Pixels) pixels.Add(pixel);
  return pixels;
}

// The trigger is taken by value because the routine outlives the call that started it.
Routine ScreenshotCamera::TakeScreenShot(Ref<CameraTrigger> trigger) {
  CameraSound.Play();
  if (flashObject) flashObject->SetActive(true);
  co_await EndOfFrame();
  // Without a camera there is no new photo, but the flash still ends and listeners are still told,
  // so whoever waits for the event is not left hanging.
  if (screenshotCamera) {
    CapturePhoto(screenshotCamera, photoTexture);
    LimitScreenshotToPhotoArea();
  }
  co_await Seconds(delay);
  if (flashObject) flashObject->SetActive(false);
  ScreenshotTaken(trigger);
}

void ScreenshotCamera::LimitScreenshotToPhotoArea() {
  ApplyAndPostProcessPixels(PixelsOf(photoTexture), photoTexture->GetImage().Width, photoTexture->GetImage().Height);
}

void ScreenshotCamera::ApplyAndPostProcessPixels(const List<Color>& pixels, int width, int height) {
  // Process makes a new list each time, so anyone still holding the last photo's bytes keeps them
  // unchanged.
  finalTextureData = PhotoFilters::Process(pixels, width, height, currentFilter, true);
}

Color ScreenshotCamera::ApplyCurrentFilter(Color c, int x, int y) const {
  return PhotoFilters::ApplyFilter(currentFilter, c, x, y, cutoutWidthClamped, cutoutHeightClamped);
}

void ScreenshotCamera::ApplyTextureToPrintout(const Ref<DrawSurfacePrintout>& printout) {
  printout->ApplyPixels(finalTextureData, cutoutWidthClamped, cutoutHeightClamped);
}

}  // namespace kivo
