#pragma once

#include <memory>

#include "core/audio/play_random_clip.h"
#include "engine/scene/behaviour.h"
#include "render/photo/photo_filters.h"

namespace kivo {

class Camera;
class CollisionArea;
class DrawSurfacePrintout;
class EffectObject;
class Item;
class MeshAnimator;
class Texture;

/// The photo booth: a button takes a picture of whoever sits inside, through the filter that the other button picks,
/// shows it on the screen and prints it.
class PhotoBooth : public Behaviour {
 public:
  using Filter = PhotoFilters::Filter;

  Ref<DrawSurfacePrintout> pictureScreen;
  /// Only its proportions count.
  Ref<CollisionArea> photoArea;
  Ref<Item> photoSpawner;
  Ref<EffectObject> photoButton;
  Ref<EffectObject> nextFilterButton;
  /// Shows the filter: frame = the filter's value.
  Ref<MeshAnimator> filterAnimator;
  Filter currentFilter = Filter::Normal;
  float spawnDelay = 1;
  bool shouldUseBlur = true;
  PlayRandomClip onTakePictureSound;
  Ref<Camera> screenshotCamera;

  void OnButtonPushed();
  void NextFilterButtonPushed();
  void OnSpawnedPictureItem(Ref<Item> item);
  Filter GetCurrentFilter() const { return currentFilter; }
  void SetCurrentFilter(Filter filter);
  static bool FilterUsesBlur(Filter filter) { return PhotoFilters::FilterUsesBlur(filter); }
  void ApplyAndPostProcessPixels(const List<Color>& pixels, int width, int height);

  int Width() const { return cutoutWidthClamped; }
  int Height() const { return cutoutHeightClamped; }
  const std::shared_ptr<List<uint8_t>>& FinalTextureData() const { return finalTextureData; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  Routine TakeScreenShot();

  int cutoutWidthClamped = 0;
  int cutoutHeightClamped = 0;
  Ref<Texture> photoTexture;
  std::shared_ptr<List<uint8_t>> finalTextureData;
};

/// The mall's photo machine: a push takes a photo through its camera point and, a moment later, prints a copy.
class PhotoMachineZoziMall : public Behaviour {
 public:
  Ref<EffectObject> photoButton;
  Ref<class CameraTrigger> cameraTrigger;
  Ref<Item> printer;
  float printDelay = 1.5f;

  void OnButtonPushed();
  bool IsBusy() const { return isBusy; }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  bool isBusy = false;
  float timer = 0;
};

}  // namespace kivo
