/*
 * Copies collision areas, animation assets and SVG paths from a template onto an object built
 * alike, matching parts by position and not by name. CaptureLooks and ApplyLooks both walk the
 * hierarchy through CollectParts, so the part at index k of one kind in the template belongs to
 * index k of that kind in the target. FindStructureMismatch tells whether two hierarchies allow
 * this pairing. MakeHolder and MakeBlank set up the parked objects, and CutRecordLinks separates
 * an object from its record.
 */
#include "characters/pools/pooled_looks.h"

#include "core/objects/component_container.h"
#include "engine/data/register.h"
#include "render/animation/mesh_animator.h"
#include "render/mesh/svg_mesh_component.h"
#include "render/mesh/svg_mesh_interface.h"
#include "scenes/records/serializable_internal_cc.h"

namespace kivo {

REGISTER_STRUCT(CollisionAreaValues, BoxRect, RadiusTestCircle, TestType);
REGISTER_STRUCT(PooledLooks, PrefabPath, Name, AllAreas, AllAnimationAssets, AllSVGFilePaths);

namespace {

/// Each object before its children, children in sibling order, inactive ones too.
void CollectDepthFirst(const Ref<GameObject>& object, List<Ref<GameObject>>& into) {
  // A root A with children B and C, where B has a child D, gives A, B, D, C.
  into.Add(object);
  for (const Ref<GameObject>& child : object->Children()) CollectDepthFirst(child, into);
}

/// What the pools copy, in the order in which they copy it.
struct Parts {
  List<Ref<CollisionArea>> areas;
  List<Ref<MeshAnimator>> animators;
  List<Ref<SvgMeshInterface>> meshes;
};

// Each kind is numbered by itself across the whole tree: one mesh on the root and two on its child
// become meshes 0, 1 and 2, however many areas lie between them.
Parts CollectParts(const Ref<GameObject>& root) {
  Parts parts;
  for (const Ref<GameObject>& object : DepthFirst(root)) {
    parts.areas.AddAll(object->GetComponents<CollisionArea>());
    parts.animators.AddAll(object->GetComponents<MeshAnimator>());
    parts.meshes.AddAll(object->GetComponents<SvgMeshInterface>());
  }
  return parts;
}

}  // namespace

List<Ref<GameObject>> DepthFirst(const Ref<GameObject>& root) {
  List<Ref<GameObject>> all;
  CollectDepthFirst(root, all);
  return all;
}

void PooledLooks::CaptureLooks(const Ref<GameObject>& root) {
  const Parts parts = CollectParts(root);
  // A second capture replaces the first. Without the clearing, new entries would land behind the
  // old ones and ApplyLooks would read the old.
  AllAreas.clear();
  AllAnimationAssets.clear();
  AllSVGFilePaths.clear();
  for (const Ref<CollisionArea>& area : parts.areas) {
    CollisionAreaValues values;
    values.SaveCollisionAreaValues(area);
    AllAreas.Add(values);
  }
  for (const Ref<MeshAnimator>& animator : parts.animators) AllAnimationAssets.Add(animator->AnimationAsset);
  for (const Ref<SvgMeshInterface>& mesh : parts.meshes) {
    SvgPathValues path;
    // A mesh without a component still adds a default path, so that the meshes after it keep their
    // index.
    if (const Ref<SVGMeshComponent> component = mesh->MeshComponent()) path.SaveSVGPathValues(component);
    AllSVGFilePaths.Add(path);
  }
}

void PooledLooks::ApplyLooks(const Ref<GameObject>& root) const {
  const Parts parts = CollectParts(root);
  // Each loop ends with the shorter list: with three stored areas and two on the object, 0 and 1
  // are applied and the third is ignored. Parts beyond the stored ones stay as they are.
  for (int k = 0; k < parts.areas.Count() && k < AllAreas.Count(); ++k)
    AllAreas[k].LoadCollisionAreaValues(parts.areas[k]);
  for (int k = 0; k < parts.animators.Count() && k < AllAnimationAssets.Count(); ++k) {
    // CaptureLooks reads this field, so capturing a dressed object finds the asset that it was
    // given.
    parts.animators[k]->AnimationAsset = AllAnimationAssets[k];
    parts.animators[k]->SetAnimation(AllAnimationAssets[k]);
  }
  for (int k = 0; k < parts.meshes.Count() && k < AllSVGFilePaths.Count(); ++k) {
    parts.meshes[k]->ClearMaterialOverrideDict();
    AllSVGFilePaths[k].LoadSVGPathValues(parts.meshes[k]);
    // The refresh follows the cleared overrides and the loaded path, so that it works from the new
    // values.
    parts.meshes[k]->RefreshMesh();
  }
}

std::string PooledName(std::string_view prefabPath) {
  // "a.b/Shirt.v2.prefab" gives "Shirt.v2": the dot is looked for only after the last slash, and
  // only the last ending goes. A path without slash or dot is kept whole.
  const std::size_t slash = prefabPath.find_last_of('/');
  std::string_view name = slash == prefabPath.npos ? prefabPath : prefabPath.substr(slash + 1);
  if (const std::size_t dot = name.find_last_of('.'); dot != name.npos) name = name.substr(0, dot);
  return std::string(name);
}

Ref<GameObject> MakeHolder(const char* name, const Ref<GameObject>& pool) {
  const Ref<GameObject> holder = GameObject::Create(name, pool);
  holder->SetActive(false);
  return holder;
}

Ref<GameObject> MakeBlank(const Ref<GameObject>& blankTemplate, const char* name, const Ref<GameObject>& holder) {
  // Made at the root, so that it wakes before it goes under the inactive holder.
  const Ref<GameObject> blank = Instantiate(blankTemplate);
  blank->SetName(name);
  for (const Ref<ComponentContainer>& container :
       blank->GetComponentsInChildren<ComponentContainer>(Inactive::Include)) {
    container->MySaveState.ignoreSerialize = false;
  }
  blank->KeepAcrossScenes();
  blank->SetParent(holder, Keep::LocalPose);
  return blank;
}

void CutRecordLinks(ComponentContainer& container) {
  // The record is reached through MySICC, so its link back must go before MySICC is cleared.
  if (container.MySICC) container.MySICC->MyCC = nullptr;
  container.MySICC = nullptr;
}

std::string FindStructureMismatch(const Ref<GameObject>& blank, const Ref<GameObject>& other) {
  const List<Ref<GameObject>> mine = DepthFirst(blank);
  const List<Ref<GameObject>> theirs = DepthFirst(other);
  // The loop below uses one index for both lists, so their lengths must agree first.
  if (mine.Count() != theirs.Count()) {
    return fmt::format("{} has {} objects where {} has {}", other->Name(), theirs.Count(), blank->Name(), mine.Count());
  }
  for (int i = 0; i < mine.Count(); ++i) {
    const auto differs = [&]<class T>(std::type_identity<T>, std::string_view what) -> std::string {
      // Only the number of parts on each object counts here; names may differ.
      const int expected = mine[i]->GetComponents<T>().Count();
      const int found = theirs[i]->GetComponents<T>().Count();
      if (expected == found) return "";
      return fmt::format("{} (object {} of {}) has {} {} where {} has {}", theirs[i]->HierarchyName(), i, other->Name(),
                         found, what, mine[i]->HierarchyName(), expected);
    };
    for (std::string found : {differs(std::type_identity<CollisionArea>(), "areas"),
                              differs(std::type_identity<MeshAnimator>(), "mesh animators"),
                              differs(std::type_identity<SvgMeshInterface>(), "meshes")}) {
      if (!found.empty()) return found;
    }
  }
  return "";
}

}  // namespace kivo
