/*
 * Declares the component that gives graphics a day and a night look. The static part receives the
 * turn of the sun and passes it to the enabled controllers; the rest holds what one controller
 * shows and whether a switch is still due.
 */
#pragma once

#include "engine/math/color.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class AnimationCurve;
class ComponentContainer;
class MeshAnimator;
class SvgMeshInterface;

/// Shows, hides, recolours or lights up graphics as night falls, each at a moment of its own.
class SunStateRendererController : public Behaviour {
 public:
  enum class RendererState { None, EnabledDayOnly, EnabledNightOnly, LerpBetweenDayNight };
  // None and Never differ: the first does not touch the light shader, the second sets it to lit.
  enum class GlowInTheDarkSetting { None, Never, GlowDuringNight, GlowDuringDay, Always };

  RendererState state = RendererState::None;
  GlowInTheDarkSetting glowInTheDarkSetting = GlowInTheDarkSetting::None;
  /// When empty, its own object.
  List<Ref<GameObject>> svgTransforms;
  // Shown when the graphics above are hidden, and blended in the reverse direction.
  List<Ref<GameObject>> svgTransformsToSetOppositeState;
  List<Ref<MeshAnimator>> animatorsToWaitFor;
  Color lerpColorDay = Color::White();
  Color lerpColorNight = Color::White();
  bool useColorModifier = false;
  Color colorModifier = Color::White();

  static void TrySetStateGlobal(bool isTurningToNight, float rotationProgress, const AnimationCurve& distribution);
  void PrepareSetState(bool isTurningToNight);
  void SetState();

 protected:
  void OnValidate() override;
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void ApplyGlow();

  static inline List<Ref<SunStateRendererController>> allSunStateRendererControllers;
  // Last progress reported by the sun, from 0 to 1, read by blending controllers.
  static inline float sunRotationProgress = 0;
  Ref<ComponentContainer> componentContainer;
  List<Ref<SvgMeshInterface>> svgMeshInterfaces;
  List<Ref<SvgMeshInterface>> svgMeshInterfacesOpposite;
  // Set by PrepareSetState and cleared by SetState, for a blend only when the turn is complete.
  bool shouldSetState = false;
  bool shouldSetEnabled = false;
};

}  // namespace kivo
