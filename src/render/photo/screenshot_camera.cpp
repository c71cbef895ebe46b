#include "render/photo/screenshot_camera.h"

#include <cmath>

#include "engine/base/enum_name.h"
#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/texture.h"
#include "engine/input/screen.h"
#include "render/drawing/draw_surface_printout.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_COMPONENT(ScreenshotCamera, Behaviour, photoArea, currentFilter, delay, dpiMultiplier, flashObject,
                   CameraSound);

namespace {

constexpr Color kCyan{0, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};

}  // namespace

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
  finalTextureData = std::make_shared<List<uint8_t>>(4 * pixels.size());
  List<Color> colors = pixels;
  if (FilterUsesBlur(currentFilter)) Blur(colors, width, height);
  List<uint8_t>& bytes = *finalTextureData;
  for (int i = 0, x = 0, y = 0; i < colors.Count(); ++i) {
    const Color c = ApplyCurrentFilter(colors[i], x, y);
    bytes[4 * i] = static_cast<uint8_t>(static_cast<int>(Clamp01(c.r) * 255));
    bytes[4 * i + 1] = static_cast<uint8_t>(static_cast<int>(Clamp01(c.g) * 255));
    bytes[4 * i + 2] = static_cast<uint8_t>(static_cast<int>(Clamp01(c.b) * 255));
    // Photos are opaque.
    bytes[4 * i + 3] = 255;
    if (++x == width) {
      x = 0;
      ++y;
    }
  }
}

void ScreenshotCamera::Blur(List<Color>& pixels, int width, int height) {
  blurWidth_ = width;
  for (int i = 0, x = 0, y = 0; i < pixels.Count(); ++i) {
    const Color p = pixels[i];
    if (x >= 1) BlurPixel(pixels, x - 1, y, p);
    if (y >= 1) BlurPixel(pixels, x, y - 1, p);
    if (x + 1 < width) BlurPixel(pixels, x + 1, y, p);
    if (y + 1 < height) BlurPixel(pixels, x, y + 1, p);
    if (++x == width) {
      x = 0;
      ++y;
    }
  }
}

void ScreenshotCamera::BlurPixel(List<Color>& pixels, int x, int y, Color pixelApplyingBlur) const {
  Color& neighbour = pixels[GetPixelIndex(x, y, blurWidth_)];
  neighbour = (neighbour + pixelApplyingBlur) * 0.5f;
}

bool ScreenshotCamera::FilterUsesBlur(Filter filter) const {
  switch (filter) {
    case Filter::Normal:
    case Filter::Greyscale:
    case Filter::Sepia:
    case Filter::Inverted:
    case Filter::Gradient: return true;
    case Filter::RobotCafe:
    case Filter::Cartoon: return false;
  }
  Log::Error("{} hasn't been properly implemented yet!", EnumName(currentFilter));
  return false;
}

Color ScreenshotCamera::ApplyCurrentFilter(Color c, int x, int y) const {
  const float avg = (c.r + c.g + c.b) / 3;
  switch (currentFilter) {
    case Filter::Normal: return c;
    case Filter::Greyscale: return {avg, avg, avg, c.a};
    case Filter::Sepia: {
      const float red = avg * SEPIA_BRIGHTNESS;
      return {red, red * 0.75f, red * 0.5f, c.a};
    }
    case Filter::Inverted: return {1 - c.r, 1 - c.g, 1 - c.b, c.a};
    case Filter::Gradient: {
      const float t = static_cast<float>(x + cutoutHeightClamped - y) / (2.0f * cutoutWidthClamped);
      const Color overlay = Lerp(kCyan, kRed, t) * GRADIENT_STRENGTH;
      return c + overlay;
    }
    case Filter::RobotCafe:
      if (avg < 0.15f) return COLOR_BLACK;
      if (avg < 0.35f) return COLOR_DARKGREY;
      if (avg < 0.5f) return COLOR_GREY;
      if (avg < 0.6f) return COLOR_CYAN;
      if (avg < 0.9f) return COLOR_PINK;
      return COLOR_YELLOW;
    case Filter::Cartoon:
      if (avg < 0.1f) return {0, 0, 0, c.a};
      if (avg < 0.3f) return {0.5f, 0.5f, 0.5f, c.a};
      return {1, 1, 1, c.a};
  }
  Log::Error("{} hasn't been properly implemented yet!", EnumName(currentFilter));
  return c;
}

void ScreenshotCamera::NextFilter() {
  const int next = static_cast<int>(currentFilter) + 1;
  currentFilter = next == filterCount ? Filter::Normal : static_cast<Filter>(next);
}

void ScreenshotCamera::ApplyTextureToPrintout(const Ref<DrawSurfacePrintout>& printout) {
  printout->ApplyPixels(finalTextureData, cutoutWidthClamped, cutoutHeightClamped);
}

}  // namespace kivo
