#pragma once

#include "engine/scene/game_object.h"
#include "render/mesh/svg_path_values.h"
#include "world/collision/collision_area.h"

namespace kivo {

class ComponentContainer;
class MeshAnimationAsset;

/// The areas and the art of a template, in the order of its hierarchy, to be copied onto an object built alike.
struct PooledLooks {
  std::string PrefabPath;
  /// The last piece of the path.
  std::string Name;
  List<CollisionAreaValues> AllAreas;
  List<Ref<MeshAnimationAsset>> AllAnimationAssets;
  List<SvgPathValues> AllSVGFilePaths;

  void CaptureLooks(const Ref<GameObject>& root);
  void ApplyLooks(const Ref<GameObject>& root) const;
};

/// Each object before its children, inactive ones too: the order in which the pools copy.
List<Ref<GameObject>> DepthFirst(const Ref<GameObject>& root);
/// The name under which an object of this template is parked.
std::string PooledName(std::string_view prefabPath);
/// An inactive child of a pool.
Ref<GameObject> MakeHolder(const char* name, const Ref<GameObject>& pool);
/// A copy that has woken, is parked, and outlives scenes.
Ref<GameObject> MakeBlank(const Ref<GameObject>& blankTemplate, const char* name, const Ref<GameObject>& holder);
/// Parts an object from its record, in both directions.
void CutRecordLinks(ComponentContainer& container);
/// Empty when both have the same objects, with areas, animators and meshes in the same places; else what differs.
std::string FindStructureMismatch(const Ref<GameObject>& blank, const Ref<GameObject>& other);

}  // namespace kivo
