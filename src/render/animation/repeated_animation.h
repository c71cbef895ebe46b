#pragma once

#include <string>

#include "engine/base/ref.h"

namespace kivo {

class Animation;

/// Plays a clip again after a pause whenever nothing else plays: the wiggle that invites a first tap.
struct RepeatedAnimation {
  Ref<kivo::Animation> Animation;
  std::string AnimationName;
  float Delay = 3;
  float timeSinceLastPlay = 0;

  bool IsAnimationValid() const;
  /// The owner calls it once a frame.
  void Update();
};

}  // namespace kivo
