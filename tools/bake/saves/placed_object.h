#pragma once

#include <string>

#include "engine/data/class_info.h"
#include "engine/data/node.h"
#include "engine/scene/game_object.h"

namespace kivo::bake {

/// One object of a scene as the bake loaded it, beside the data that it was loaded from.
struct PlacedObject {
  Ref<GameObject> object;
  /// Points into the scene's data, which stays in place while the objects are visited.
  Node* node = nullptr;
  /// From the scene's root, such as "Counter/Surface".
  std::string path;
};

/// Every object of the open scene that its data describes, parents before their children.
/// What code made on its own while waking has no data, and is left out.
List<PlacedObject> PairWithData(Node& scene);

/// The data of the one component of this class or a derived one, or null.
Node* ComponentData(Node& object, const ClassInfo& info);

}  // namespace kivo::bake
