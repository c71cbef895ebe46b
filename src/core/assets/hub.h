#pragma once

#include "engine/scene/asset.h"

namespace kivo {

/// A list of all assets of one kind, in which code finds them by number or name.
class BaseHub : public Asset {};

/// Register a derived class with BaseHub as its base, and `items` among its fields.
template <class T>
class TypedHub : public BaseHub {
 public:
  List<Ref<T>> items;
};

}  // namespace kivo
