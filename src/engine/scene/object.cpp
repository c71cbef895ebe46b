/*
 * Holds what game objects, components and assets share: class names, instance ids and the two ways
 * to destroy. Destroy only queues with Lifecycle, while DestroyImmediate calls the object's own
 * DestroyNow.
 */
#include "engine/scene/object.h"

#include <atomic>
#include <typeinfo>

#include "engine/base/strings.h"
#include "engine/scene/asset.h"
#include "engine/scene/lifecycle.h"

namespace kivo {

std::string Object::ClassName() const {
  const std::string name = Demangle(typeid(*this).name());
  // Without a colon, rfind gives npos, and adding 1 wraps to 0, which keeps the whole name.
  return name.substr(name.rfind(':') + 1);
}

void Object::RaiseDestroyed() const { Raise("Use of a destroyed {}", ClassName()); }

int Object::NextInstanceId() {
  static std::atomic<int> last = 0;
  return ++last;
}

void Destroy(const Ref<Object>& object, float delay) {
  if (object) Lifecycle::DestroyLater(object, delay);
}

void DestroyImmediate(const Ref<Object>& object) {
  // Holds its own reference, as the caller's may be changed by the destruction.
  if (const Ref<Object> held = object) held->DestroyNow();
}

Ref<Asset> Asset::Adopt(std::unique_ptr<Asset> asset) {
  Ref<Asset> first = asset.release();
  first->GetLife().counted = true;
  return first;
}

void Asset::DestroyNow() {
  OnDestroy();
  MarkDestroyed();
}

}  // namespace kivo
