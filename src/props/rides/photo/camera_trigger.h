#pragma once

#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class DrawSurfacePrintout;
class Item;
class MeshAnimator;
class Renderer;
class ScreenshotCamera;

/// The photo point of a ride or a photo machine: it has a camera take a picture, shows it on a screen, and lets a
/// printer print copies of it that keep the picture.
class CameraTrigger : public Behaviour {
 public:
  /// Several triggers may share one camera.
  Ref<ScreenshotCamera> screenshotCamera;
  Ref<DrawSurfacePrintout> pictureScreen;
  Ref<Item> picturePrinter;

  void TakePhoto();
  void TakePhoto(Vector3 position);
  void PicturePrinted(Ref<Item> item);
  void UpdateButton();
  void OnPhotoTaken(Ref<CameraTrigger> trigger);

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  /// The print button's animator, on the printer's stateless tappable; none without a printer.
  Ref<MeshAnimator> ButtonAnimator() const;

  Ref<Renderer> buttonRenderer;
};

}  // namespace kivo
