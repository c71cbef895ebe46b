/*
 * Registers clips for data and measures their length as the latest curve end or call time, 0 for
 * an empty clip.
 */
#include "engine/animation/animation_clip.h"

#include "engine/data/register.h"

namespace kivo {

REGISTER_STRUCT(AnimationClip::Call, Time, Method, Argument);
REGISTER_ASSET(AnimationClip, Asset, Tracks, Calls, Loop);

float AnimationClip::Length() const {
  float length = 0;
  for (const auto& [property, curve] : Tracks) length = Max(length, curve.Duration());
  for (const Call& call : Calls) length = Max(length, call.Time);
  return length;
}

}  // namespace kivo
