/*
 * Runs two photo machines, each started by the tap of a button. In PhotoBooth the tap starts
 * TakeScreenShot, which captures the camera into photoTexture, filters the pixels into
 * finalTextureData, shows them and, after spawnDelay, has the spawner make a print;
 * OnSpawnedPictureItem then puts finalTextureData on it. Awake has to size the texture before a
 * capture can use it. PhotoMachineZoziMall takes its photo through a camera trigger and counts a
 * timer down in Update before it prints.
 */
#include "props/machines/photo/photo_booth.h"

#include <cmath>

#include "core/items/item.h"
#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/texture.h"
#include "engine/input/screen.h"
#include "engine/scene/time.h"
#include "interactions/tappables/effect_object.h"
#include "props/rides/photo/camera_trigger.h"
#include "render/animation/mesh_animator.h"
#include "render/drawing/draw_surface_printout.h"
#include "render/photo/screenshot_camera.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_COMPONENT(PhotoBooth, Behaviour, pictureScreen, photoArea, photoSpawner, photoButton, nextFilterButton,
                   filterAnimator, currentFilter, spawnDelay, shouldUseBlur, onTakePictureSound, screenshotCamera);
REGISTER_COMPONENT(PhotoMachineZoziMall, Behaviour, photoButton, cameraTrigger, printer, printDelay);

namespace {

/// The picture's height as a share of the screen's.
constexpr float kPictureHeight = 0.2f;

}  // namespace

void PhotoBooth::Awake() {
  const Vector2 size = photoArea ? photoArea->GetLocalSize() : Vector2::One();
  const float screenHeight = static_cast<float>(Screen::Height());
  // The picture keeps the area's proportions: with a screen 1080 high and an area of 3 by 2, it is
  // 216 high and 324 wide. An area without height gives width 0 rather than a division by zero,
  // and the texture itself is at least 1 by 1.
  cutoutHeightClamped = static_cast<int>(std::floor(screenHeight * kPictureHeight));
  cutoutWidthClamped = size.y > 0 ? static_cast<int>(std::floor(size.x * (screenHeight * kPictureHeight) / size.y)) : 0;
  photoTexture = MakeAsset<Texture>(Max(cutoutWidthClamped, 1), Max(cutoutHeightClamped, 1));
}

void PhotoBooth::OnEnable() {
  if (photoButton) Subscribed.To(photoButton->StatelessTappable.OnTapped, this, &PhotoBooth::OnButtonPushed);
  if (photoSpawner)
    Subscribed.To(photoSpawner->SpawnerComponent.OnSpawnedItem, this, &PhotoBooth::OnSpawnedPictureItem);
  if (nextFilterButton) {
    Subscribed.To(nextFilterButton->StatelessTappable.OnTapped, this, &PhotoBooth::NextFilterButtonPushed);
  }
}

// Brings the filter display in line with the configured filter before the button is first used.
void PhotoBooth::Start() { SetCurrentFilter(currentFilter); }

void PhotoBooth::SetCurrentFilter(Filter filter) {
  currentFilter = filter;
  if (filterAnimator) filterAnimator->Jump(static_cast<int>(filter), 0);
}

void PhotoBooth::NextFilterButtonPushed() { SetCurrentFilter(PhotoFilters::Next(currentFilter)); }

void PhotoBooth::OnButtonPushed() {
  // No lock: every push takes its own picture and prints it.
  onTakePictureSound.Play();
  StartRoutine(TakeScreenShot());
}

void PhotoBooth::ApplyAndPostProcessPixels(const List<Color>& pixels, int width, int height) {
  // The filter is read at this moment, so one picked during the wait for the print does not alter
  // the picture already processed.
  finalTextureData = PhotoFilters::Process(pixels, width, height, currentFilter, shouldUseBlur);
}

Routine PhotoBooth::TakeScreenShot() {
  co_await EndOfFrame();
  if (screenshotCamera) {
    CapturePhoto(screenshotCamera, photoTexture);
    ApplyAndPostProcessPixels(PixelsOf(photoTexture), cutoutWidthClamped, cutoutHeightClamped);
    if (pictureScreen) pictureScreen->ApplyPixels(finalTextureData, cutoutWidthClamped, cutoutHeightClamped);
  }
  // Pushes may overlap here. With a spawnDelay of 1, pushes at 0 and 0.4 seconds print at about 1
  // and 1.4, and the first print already carries the second picture, because finalTextureData was
  // replaced in between.
  co_await Seconds(spawnDelay);
  if (photoSpawner) photoSpawner->SpawnerComponent.SpawnObject();
}

void PhotoBooth::OnSpawnedPictureItem(Ref<Item> item) {
  // Inactive children are searched too, so a printout that is switched off in the new item is
  // still found.
  const Ref<DrawSurfacePrintout> printout =
      item->GetObject()->GetComponentInChildren<DrawSurfacePrintout>(Inactive::Include);
  if (!printout) {
    Log::Error("{} was expected to contain a DrawSurfacePrintout-component, but did not!", item->GetObject()->Name());
    return;
  }
  // The latest finished picture, whichever push it came from.
  printout->ApplyPixels(finalTextureData, cutoutWidthClamped, cutoutHeightClamped);
}

void PhotoMachineZoziMall::OnEnable() {
  if (photoButton) Subscribed.To(photoButton->StatelessTappable.OnTapped, this, &PhotoMachineZoziMall::OnButtonPushed);
}

void PhotoMachineZoziMall::OnButtonPushed() {
  // A push while busy is dropped, so it neither takes another photo nor restarts the timer.
  if (isBusy) return;
  if (cameraTrigger) cameraTrigger->TakePhoto();
  isBusy = true;
  timer = printDelay;
}

void PhotoMachineZoziMall::Update() {
  if (!isBusy) return;
  timer -= Time::Delta();
  if (timer > 0) return;
  isBusy = false;
  timer = 0;
  // The camera point's own print handler puts the photo on the copy.
  if (printer) printer->SpawnerComponent.SpawnObject();
}

}  // namespace kivo
