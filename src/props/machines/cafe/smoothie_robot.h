#pragma once

#include "engine/math/color.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class ComponentContainer;
class EffectObject;
class FaceAnimator;
class Item;
class MeshAnimator;
class Renderer;
class ShakeBehaviour;
class SvgMeshInterface;
class TouchInputParser;
struct VTouch;

/// The café's smoothie robot: its round button picks a flavour, its blend button makes the jugs swirl in that colour
/// while it shakes and looks surprised, then it hands out the smoothie through its door with a smile.
class SmoothieRobot : public Behaviour {
 public:
  Ref<Item> spawner;
  Ref<EffectObject> selectionButton;
  Ref<TouchInputParser> spawnButton;
  List<Ref<MeshAnimator>> blenderAnimators;
  Ref<FaceAnimator> faceAnimator;
  List<Ref<ShakeBehaviour>> shakeBehaviours;
  Ref<MeshAnimator> doorAnimator;
  List<Color> smoothieColors;
  Ref<ComponentContainer> emptyScreen;

  List<Ref<SvgMeshInterface>> blenderMeshes;
  Ref<SvgMeshInterface> selectionIndicatorMesh;
  Ref<Renderer> emptyScreenRenderer;
  bool mixingSmoothie = false;
  float animationTimer = 0;
  float closeDoorTimer = 0;
  float returnFaceTimer = 0;
  float blinkTimer = 0;

  void SpawnButtonDown(const VTouch& touch, bool insideTouchArea);
  void SpawnObject(const VTouch& touch, bool insideTouchArea);
  void LookUp();
  void OnSpawnedItem(Ref<Item> spawned);
  void NeutralFace();
  void BlinkOnTimer();

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  int SelectedFlavour() const;
  int Remaining() const;
  void SetSelectorLocked(bool locked);
  void ShowEmpty(bool empty);
  void SetSpawnButtonShown(bool shown);
  void ColourJugs();
  Routine CheckEmptyNextFrame();
};

}  // namespace kivo
