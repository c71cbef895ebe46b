#pragma once

#include "core/audio/play_random_clip.h"
#include "core/objects/component_container.h"
#include "engine/math/color.h"

namespace kivo {

class Renderer;
class SvgMeshInterface;

/// The coloured light that a TV that is on throws into the room: it flickers in size and colour as a picture would.
class TVGlowSimulator : public ComponentContainer {
 public:
  float scaleFluxMod = 1;
  float timeMod = 1;
  List<Color32> lowPointColors;
  List<Color32> highPointColors;
  float playSoundChanceMod = 1;
  PlayRandomClip soundEffects;

  Vector3 scaleOriginal = Vector3::One();
  float pseudoTime = 0;
  float perlin = 0;
  float previousPerlin = 0;
  float previousPreviousPerlin = 0;
  float scaleMod = 0;
  Color32 currentLowPointColor;
  Color32 currentHighPointColor;

 protected:
  void Awake() override;

 private:
  void Update() override;

  Ref<SvgMeshInterface> svgMeshInterface;
  Ref<Renderer> renderer;
};

}  // namespace kivo
