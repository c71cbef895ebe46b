#pragma once

#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class AudioClip;
class ComponentContainer;
class EffectObject;
class MeshAnimator;
class MeshRenderer;
class ParticleSystem;
class SceneObject;
class TappableObject;
class WorldSurface;

/// Things that are there only by day, or only by night, with a sound as the sky turns.
class ToggleDependingOnSunState : public Behaviour {
 public:
  static constexpr float kVolume = 0.3f;
  static constexpr float kMaxDistance = 20;
  static constexpr float kMinDistance = 1;

  List<Ref<GameObject>> affectedObjects;
  bool affectOnlyMeshRenderer = false;
  List<Ref<ParticleSystem>> affectedParticleSystems;
  bool onDuringDay = true;
  Ref<AudioClip> playOnSwithToDay;
  Ref<AudioClip> playOnSwithToNight;
  Ref<GameObject> soundTransfrom;
  bool waitForSunTransitionDay = false;
  bool waitForSunTransitionNight = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  bool Target() const;
  void SetParticles(bool on) const;
  void PlaySwitchSound(bool day) const;

  List<Ref<MeshRenderer>> meshRenderers;
  bool previousSunState = true;
};

/// A solar panel whose pinwheel turns while the sun is up and whose lamp is lit then.
class TreehouseSolarPanel : public Behaviour {
 public:
  Ref<MeshAnimator> animator;
  Ref<MeshAnimator> light;

 protected:
  void Update() override;
};

/// Shows (or hides) containers while the movable prop that carries it stands at one exact spot.
class ToggleObjectWhenAtPosition : public Behaviour {
 public:
  static constexpr float kTolerance = 0.03f;
  static constexpr float kAfterLoad = 0.05f;

  Vector2 LocalPosition;
  List<Ref<ComponentContainer>> ToggleObject;
  bool On = true;

 protected:
  void LateUpdate() override;
};

/// Moves containers out of view while the prop that carries it stands at one exact spot, and back elsewhere; they
/// stay active, so whoever is inside is never switched off.
class ToggleWhenAtPositionCharacterProof : public Behaviour {
 public:
  static constexpr float kOutOfViewBeyond = 450;
  static inline const Vector3 kOutOfView{500, 500, 0};

  Vector2 LocalPosition;
  List<Ref<ComponentContainer>> ToggleObjects;

 protected:
  void LateUpdate() override;
};

/// A switch that opens another scroll area of the place, and lets its floor take what is dropped there.
class ToggleScrollingAreasOnTap : public Behaviour {
 public:
  enum class HowToDoStuff { UseAlternativeAreasWhenTurnedOn, UseAlternativeAreasWhenTurnedOff };
  /// Takes no drops.
  static constexpr int kClosedLayer = 2;

  Ref<WorldSurface> toggleSurface;
  HowToDoStuff howToDoStuff = HowToDoStuff::UseAlternativeAreasWhenTurnedOff;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  TappableObject* Tappable() const;
  void OnTurnedOn();
  void OnTurnedOff();
  void UseAlternativeAreas(bool use);

  Ref<SceneObject> sceneObject;
  Ref<EffectObject> effectObject;
  int toggleSurfaceOriginalLayer = 0;
};

}  // namespace kivo
