#pragma once

#include "engine/base/event.h"
#include "engine/base/list.h"
#include "engine/scene/game_object.h"

namespace kivo {

class ComponentContainer;

/// One ability of a world object: a plain member of its container, which wakes it.
class KivoComponent : public Tracked {
 public:
  /// The owner's object, once woken.
  Ref<GameObject> MyTransform;
  /// Woken after this one, first to last.
  List<Ref<KivoComponent>> SubComponents;

  /// Overrides call this first.
  virtual void Awake(const Ref<ComponentContainer>& owner);
};

}  // namespace kivo
