#pragma once

#include <string>

#include "engine/base/ref.h"

namespace kivo {

class GameObject;
class Node;

/// Names a template by its identifier, and loads it on first use. In data it is the template's resource path.
class KivoPrefabReference {
 public:
  static constexpr const char* GUID_ATTRIBUTE_NAME = "KivoPrefabGUID";

  static KivoPrefabReference FromPath(std::string path);

  /// 32 hexadecimal digits; empty when the reference names nothing.
  std::string KivoPrefabGUID;

  bool HasReference() const { return !KivoPrefabGUID.empty(); }
  /// Empty when there is none.
  const std::string& GetPath() const;
  Ref<GameObject> GetPrefab() const;
  bool HasValidCache() const { return cacheGUID == KivoPrefabGUID; }

 private:
  friend Node ToNode(const KivoPrefabReference& value);

  mutable std::string cacheGUID;
  mutable std::string templatePath;
  mutable Ref<GameObject> template_;
};

void FromNode(const Node& node, KivoPrefabReference& value);
Node ToNode(const KivoPrefabReference& value);

}  // namespace kivo
