#pragma once

#include "engine/scene/component.h"

namespace kivo {

class Item;

/// Lets several boxes share one stock: what is taken from one, or given back to one, counts for all.
class ObjectSpawnerNumberOfObjectsSync : public Component {
 public:
  struct SyncedSpawner {
    Ref<Item> Owner;
    /// -1 until the first frame.
    int PreviousNumberOfObjects = -1;
  };

  List<SyncedSpawner> Spawners;

 protected:
  void Start() override;

 private:
  void LateUpdate() override;
};

}  // namespace kivo
