#include "render/photo/screenshot_camera.h"

#include <cmath>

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
  cutoutWidthClamped = size.y > 0 ? static_cast<int>(std::floor(size.x * dpiMultiplier * screenHeight / size.y)) : 0;
  photoTexture = MakeAsset<Texture>(std::max(cutoutWidthClamped, 1), std::max(cutoutHeightClamped, 1));
}

Routine ScreenshotCamera::TakeScreenShot(Ref<CameraTrigger> trigger) {
  CameraSound.Play();
  if (flashObject) flashObject->SetActive(true);
  co_await EndOfFrame();
  if (screenshotCamera) {
    const Ref<RenderTexture> target = MakeAsset<RenderTexture>(cutoutWidthClamped, cutoutHeightClamped);
    if (const Ref<Camera> main = Camera::Main()) {
      const Vector3 own = screenshotCamera->GetObject()->Position();
      screenshotCamera->GetObject()->SetPosition({own.x, own.y, main->GetObject()->Position().z});
      screenshotCamera->NearClipPlane = main->NearClipPlane;
      screenshotCamera->FarClipPlane = main->FarClipPlane;
    }
    screenshotCamera->TargetTexture = target;
    screenshotCamera->Render();
    photoTexture->ReadPixels(*target);
    LimitScreenshotToPhotoArea();
    screenshotCamera->SetEnabled(false);
    screenshotCamera->TargetTexture = nullptr;
    Destroy(target);
  }
  co_await Seconds(delay);
  if (flashObject) flashObject->SetActive(false);
  ScreenshotTaken(trigger);
}

void ScreenshotCamera::LimitScreenshotToPhotoArea() {
  const Image& image = photoTexture->GetImage();
  List<Color> pixels;
  pixels.reserve(image.Pixels.size());
  for (const Color32 pixel : image.Pixels) pixels.Add(pixel);
  ApplyAndPostProcessPixels(pixels, image.Width, image.Height);
}

void ScreenshotCamera::ApplyAndPostProcessPixels(const List<Color>& pixels, int width, int height) {
  finalTextureData = PhotoFilters::Process(pixels, width, height, currentFilter, true);
}

Color ScreenshotCamera::ApplyCurrentFilter(Color c, int x, int y) const {
  return PhotoFilters::ApplyFilter(currentFilter, c, x, y, cutoutWidthClamped, cutoutHeightClamped);
}

void ScreenshotCamera::ApplyTextureToPrintout(const Ref<DrawSurfacePrintout>& printout) {
  printout->ApplyPixels(finalTextureData, cutoutWidthClamped, cutoutHeightClamped);
}

}  // namespace kivo
