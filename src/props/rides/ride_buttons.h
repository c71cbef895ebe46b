#pragma once

#include "engine/base/ref.h"

namespace kivo {

class EffectObject;

/// A ride's play and pause buttons, which work as a pair: the one pressed stays down, the other comes up.
struct RideButtons {
  /// `pressed` takes no more touches, `other` takes them again and is switched off, aloud.
  static void Choose(const Ref<EffectObject>& pressed, const Ref<EffectObject>& other);
  /// A busy button still wins touches, but passes none on.
  static void SetBusy(const Ref<EffectObject>& button, bool busy);
};

}  // namespace kivo
