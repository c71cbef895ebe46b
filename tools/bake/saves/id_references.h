#pragma once

#include <functional>
#include <string>

#include "bake/saves/placed_object.h"
#include "engine/data/node.h"

namespace kivo {
struct ClassInfo;
}

namespace kivo::bake {

/// Saved ids that a scene's data names by their object's path, as references do (`target: ../Buoy`, `/Harbour/Buoy`):
/// the paths come out of the data before the scene loads, and the ids that the ledger gives those objects go in.
class IdReferences {
 public:
  using Fail = std::function<void(const Node& where, const std::string& message)>;

  /// Finds every such path in the scene, and leaves an empty id in its place while the scene loads.
  IdReferences(Node& scene, const std::string& title, const Fail& fail);

  /// Once ids are given: writes each into the data and into the loaded component.
  void Resolve(const List<PlacedObject>& placed) const;

 private:
  struct Reference {
    Node* value;
    /// The object whose component holds the id, and where in it: "target" or "Tappable.target".
    Node* object;
    /// Its key in the object's data, such as "Doorbell" or "Doorbell#second".
    std::string component;
    std::string field;
    std::string written;
    /// From the scene's root.
    std::string target;
  };

  void Scan(Node& object, const std::string& path);
  void ScanFields(Node& object, const std::string& path, const std::string& component, const ClassInfo& info,
                  Node& fields, const std::string& above);
  /// The path from the scene's root to where `value` leads from the object at `from`; empty, with a fault, when it
  /// leads nowhere.
  std::string Follow(const Node& value, const std::string& from) const;

  Node& scene_;
  std::string title_;
  Fail fail_;
  List<Reference> references_;
};

}  // namespace kivo::bake
