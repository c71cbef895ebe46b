/*
 * Links a camera, a screen and a printer through events. TakePhoto starts the camera's routine and
 * hands it this trigger; the ScreenshotTaken event brings a trigger back, and OnPhotoTaken then
 * fills the screen and reveals the printer if it is this one. A printed item gets the screen's
 * pixels, and spawner events keep the print button in step with the remaining paper.
 */
#include "props/rides/photo/camera_trigger.h"

#include "core/items/item.h"
#include "engine/data/register.h"
#include "engine/graphics/renderer.h"
#include "render/animation/mesh_animator.h"
#include "render/drawing/draw_surface_printout.h"
#include "render/photo/screenshot_camera.h"

namespace kivo {

REGISTER_COMPONENT(CameraTrigger, Behaviour, screenshotCamera, pictureScreen, picturePrinter);

namespace {

/// The print button shows this frame before the first photo, and the other one after it.
constexpr int kNoPhotoFrame = 1;
constexpr int kPhotoFrame = 0;

}  // namespace

void CameraTrigger::OnEnable() {
  if (screenshotCamera) Subscribed.To(screenshotCamera->ScreenshotTaken, this, &CameraTrigger::OnPhotoTaken);
  if (picturePrinter) {
    ObjectSpawner& spawner = picturePrinter->SpawnerComponent;
    Subscribed.To(spawner.OnSpawnedItem, this, &CameraTrigger::PicturePrinted);
    Subscribed.To(spawner.OnRestockedItem, this, &CameraTrigger::UpdateButton);
    Subscribed.To(spawner.OnLoadedObjectSpawner, this, &CameraTrigger::UpdateButton);
  }
}

void CameraTrigger::Start() {
  // A screen restored with a photo keeps all as it was saved.
  if (!pictureScreen || pictureScreen->HasTexture()) return;
  // Until the first photo arrives, screen and printer stay hidden; OnPhotoTaken shows them again.
  pictureScreen->GetObject()->SetActive(false);
  if (picturePrinter) picturePrinter->GetObject()->SetActive(false);
  if (const Ref<MeshAnimator> animator = ButtonAnimator()) {
    animator->Jump(kNoPhotoFrame, 0);
    buttonRenderer = animator->GetComponent<Renderer>();
  }
}

Ref<MeshAnimator> CameraTrigger::ButtonAnimator() const {
  return picturePrinter ? picturePrinter->StatelessTappable.Animator : nullptr;
}

void CameraTrigger::TakePhoto() {
  if (screenshotCamera) StartRoutine(screenshotCamera->TakeScreenShot(Ref<CameraTrigger>(this)));
}

void CameraTrigger::TakePhoto(Vector3 position) {
  // Nothing here moves the camera back, so a later TakePhoto without a position shoots from this
  // place too, also for another trigger that shares the camera.
  if (screenshotCamera) screenshotCamera->GetObject()->SetPosition(position);
  TakePhoto();
}

void CameraTrigger::OnPhotoTaken(Ref<CameraTrigger> trigger) {
  // Every trigger that shares the camera hears of every photo.
  if (!trigger || trigger.Get() != this || !pictureScreen) return;
  pictureScreen->GetObject()->SetActive(true);
  if (picturePrinter) picturePrinter->GetObject()->SetActive(true);
  screenshotCamera->ApplyTextureToPrintout(pictureScreen);
  if (const Ref<MeshAnimator> animator = ButtonAnimator()) animator->Jump(kPhotoFrame, 0);
}

void CameraTrigger::PicturePrinted(Ref<Item> item) {
  const Ref<DrawSurfacePrintout> printout =
      item->GetObject()->GetComponentInChildren<DrawSurfacePrintout>(Inactive::Include);
  if (!printout) {
    Log::Error("{} was expected to contain a DrawSurfacePrintout-component, but did not!", item->GetObject()->Name());
    return;
  }
  if (pictureScreen) {
    const Vector2 size = pictureScreen->GetDimensions();
    // The bytes are shared: a new photo always brings a new buffer.
    printout->ApplyPixels(pictureScreen->GetPixels(), static_cast<int>(size.x), static_cast<int>(size.y));
  }
  UpdateButton();
}

void CameraTrigger::UpdateButton() {
  // Start leaves buttonRenderer unset when the screen came back with a photo, so it is looked up
  // here on demand.
  if (!buttonRenderer) {
    if (const Ref<MeshAnimator> animator = ButtonAnimator()) buttonRenderer = animator->GetComponent<Renderer>();
  }
  if (!buttonRenderer) return;
  // One sheet left keeps the button visible and its tap sounds on; at zero both go off, while the
  // button's object itself is not deactivated.
  const bool hasPaper = picturePrinter->SpawnerComponent.GetRemainingSpawnCount() >= 1;
  buttonRenderer->SetEnabled(hasPaper);
  picturePrinter->StatelessTappable.TapSounds.Enabled = hasPaper;
}

}  // namespace kivo
