#pragma once

#include <map>

#include "engine/data/class_info.h"
#include "engine/scene/component.h"

namespace kivo {

class Asset;

/// Turns composed data (no inheritance left in it) into objects. A mistake raises with its file and line.
class Loader {
 public:
  /// Whether a candidate is of the class that a reference wants.
  using Fits = bool (*)(Tracked*);
  /// Hears of the new object before its references are followed, so that templates can refer to each other.
  using Announce = std::function<void(const Ref<Object>&)>;

  static Ref<GameObject> LoadTemplate(const Node& node, const std::string& path, const Announce& announce);
  static Ref<Asset> LoadAsset(const Node& node, const std::string& path, const Announce& announce);
  /// Makes the node's children as dormant root objects.
  static List<Ref<GameObject>> LoadRoots(const Node& scene);
  /// The same, awake: for adding to the open scene.
  static List<Ref<GameObject>> AddToScene(const Node& scene);

  void LoadFields(const std::type_info& type, void* instance, const Node& node);

  /// ".", "./Child", "../Sibling" or "/Root" name an object of this tree, and anything else a resource. "#label" picks
  /// one of several components, ":Field" a member. A map is an asset written in place.
  Ref<Tracked> Resolve(const Node& node, const std::type_info& type, Fits fits);

 private:
  struct Pending {
    Component* component;
    const Node* fields;
    std::string label;
  };

  Ref<GameObject> MakeTree(const Node& node, const Ref<GameObject>& parent, bool is_template);
  void MakeComponent(GameObject& object, const std::string& key, const Node& fields);
  void LoadComponents();
  void Adopt(const ClassInfo& info, void* instance);
  Ref<Asset> MakeAssetOf(const ClassInfo& info, const Node& fields, const std::string& name, const Announce& announce);
  Ref<GameObject> FindObject(const Node& node, std::string_view path) const;
  Tracked* FindOn(GameObject& object, std::string_view label, std::string_view member, Fits fits) const;

  List<Ref<GameObject>> roots_;
  bool is_scene_ = false;
  List<Pending> pending_;
  /// The component or asset whose fields are being loaded, and the object that relative paths start from.
  Object* current_ = nullptr;
  Ref<GameObject> here_;
};

}  // namespace kivo
