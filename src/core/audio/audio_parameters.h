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

/// How the copies of a sound's settings use each: the record form of AudioParams::Create takes it from the record,
/// CreateCopy takes it from the description copied, and a play gives it to its source as it is. A setting that a copy
/// does not take keeps its start value; the pitch and the spatial blend reach the source by rules of their own.
enum SoundSettingUse : unsigned { kNotCopied = 0, kFromRecord = 1, kIntoCopy = 2, kToSource = 4 };

/// Every setting of a sound, each once: its type, name, start value and uses. Both shapes declare and register them
/// from here, in this order, which is also that of their files. The pitch variation is a range: a random amount
/// between its two ends is added to the pitch of each play.
#define KIVO_SOUND_SETTINGS(X)                                       \
  X(SoundEvents, SoundEvent, SoundEvents::Custom, kNotCopied)        \
  X(bool, Force2D, true, kFromRecord | kIntoCopy)                    \
  X(bool, Loop, false, kFromRecord | kIntoCopy | kToSource)          \
  X(AudioImportance, Importance, AudioImportance::None, kFromRecord) \
  X(float, Volume, 1, kFromRecord | kIntoCopy | kToSource)           \
  X(float, Pitch, 1, kFromRecord | kIntoCopy)                        \
  X(Vector2, PitchVariation, {}, kFromRecord | kIntoCopy)            \
  X(float, Delay, 0, kFromRecord | kIntoCopy)                        \
  X(float, MaxDistance, 60, kFromRecord | kIntoCopy | kToSource)     \
  X(float, MinDistance, 4, kFromRecord | kIntoCopy | kToSource)      \
  X(int, Priority, 127, kFromRecord | kToSource)                     \
  X(float, Pan, 0, kFromRecord | kIntoCopy | kToSource)              \
  X(float, DopplerLevel, 0, kFromRecord | kIntoCopy | kToSource)     \
  X(float, Spread, 113, kFromRecord | kIntoCopy | kToSource)         \
  X(float, SpatialBlend, 1, kIntoCopy)                               \
  X(std::string, Category, {}, kFromRecord | kIntoCopy)

/// A setting as a member: `KIVO_SOUND_SETTINGS(KIVO_SOUND_SETTING_MEMBER)`.
#define KIVO_SOUND_SETTING_MEMBER(type, name, start, uses) type name = start;
/// A setting as one more name of a register line: `..., AudioClipPath KIVO_SOUND_SETTINGS(KIVO_SOUND_SETTING_NAME)`.
#define KIVO_SOUND_SETTING_NAME(type, name, start, uses) , name

/// How a sound is to be played, as authored on a thing. AudioParams::Create turns it into one play.
struct AudioParameters {
  Ref<AudioClip> Clip;
  /// For a clip that is loaded only when it is needed.
  std::string AudioClipPath;
  KIVO_SOUND_SETTINGS(KIVO_SOUND_SETTING_MEMBER)
};

}  // namespace kivo
