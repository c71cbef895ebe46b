#pragma once

#include "engine/base/list.h"
#include "engine/base/ref.h"
#include "engine/math/random.h"

namespace kivo {

/// Takes a random entry out of a parade's list; none from an empty one.
template <class T>
Ref<T> TakeRandom(List<Ref<T>>& from) {
  if (from.empty()) return nullptr;
  const int index = Random::Range(0, std::ssize(from));
  Ref<T> taken = from[index];
  from.RemoveAt(index);
  return taken;
}

}  // namespace kivo
