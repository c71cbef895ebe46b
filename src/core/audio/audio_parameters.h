#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/math/vector.h"

namespace kivo {

class AudioClip;

enum class SoundEvents { Pickup, DropDown, Tap, ToggleOn, ToggleOff, ToggleOnOff, Custom };
enum class AudioImportance { None = 0, Low = 1, High = 1000 };

class Node;
void FromNode(const Node& node, AudioImportance& value);
Node ToNode(const AudioImportance& value);

/// How a sound is to be played, as authored on a thing. AudioParams::Create turns it into one play.
struct AudioParameters {
  Ref<AudioClip> Clip;
  /// For a clip that is loaded only when it is needed.
  std::string AudioClipPath;
  SoundEvents SoundEvent = SoundEvents::Custom;
  bool Force2D = true;
  bool Loop = false;
  AudioImportance Importance = AudioImportance::None;
  float Volume = 1;
  float Pitch = 1;
  Vector2 PitchVariation;
  float Delay = 0;
  float MaxDistance = 60;
  float MinDistance = 4;
  int Priority = 127;
  float Pan = 0;
  float DopplerLevel = 0;
  float Spread = 113;
  float SpatialBlend = 1;
  std::string Category;
};

}  // namespace kivo
