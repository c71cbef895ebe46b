#include "characters/rig/own_objects.h"

#include "core/playset_object/playset_object.h"

namespace kivo {

namespace {

void Collect(const Ref<GameObject>& object, List<Ref<GameObject>>& objects) {
  objects.Add(object);
  for (const Ref<GameObject>& child : object->Children()) {
    // Anything movable below the rig was put there: a worn garment, a held toy, a baby in a hand.
    if (child->GetComponent<PlaysetObject>()) continue;
    Collect(child, objects);
  }
}

}  // namespace

List<Ref<GameObject>> OwnObjectsOf(const Ref<GameObject>& root) {
  List<Ref<GameObject>> objects;
  if (root) Collect(root, objects);
  return objects;
}

}  // namespace kivo
