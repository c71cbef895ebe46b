/*
 * Measures the box a sorter takes up by itself, before anything is laid out inside it. Looks finds
 * the object's mesh, sprite and animator once and remembers what was shown at the last measuring,
 * so that most sorters are measured again only after a change. An animated object counts with its
 * deepest frame, which keeps its box steady while frames change. The result goes into
 * selfThickness, and every call copies it to accumulatedSize as the start for growing.
 */
#include "engine/graphics/mesh.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_renderer.h"
#include "render/animation/mesh_animator.h"
#include "render/mesh/svg_mesh_component.h"
#include "render/mesh/svg_mesh_interface.h"
#include "render/vector/svg_mesh.h"
#include "render/vector/svg_runtime.h"
#include "world/collision/collision_area.h"
#include "world/depth/depth_sort.h"

namespace kivo {

namespace {

using ResourceID = SVGMeshResource::ResourceID;

// Added to the depth of a sprite's own bounds.
constexpr float kSpriteDepth = 0.1f;

std::optional<Bounds> MeshBounds(const std::optional<ResourceID>& id) {
  // No valid id gives no box at all, while a valid id without a mesh gives an empty one.
  if (!id || !id->IsValid()) return std::nullopt;
  const std::shared_ptr<SVGMesh> mesh = SVGMeshResource::Instance().AcquireResource(*id);
  // Copied before the release, since the mesh may not outlast it.
  const Bounds bounds = mesh && mesh->Mesh() ? mesh->Mesh()->GetBounds() : Bounds();
  SVGMeshResource::Instance().ReleaseResource(*id);
  return bounds;
}

}  // namespace

/// What the object shows, and what that was when it was last measured.
struct DepthSort::Looks {
  explicit Looks(const GameObject& object) : svg(object.GetComponent<SvgMeshInterface>()) {
    if (svg && !svg->HasInit()) svg->RefreshMesh();
    meshComponent = object.GetComponent<SVGMeshComponent>();
    spriteRenderer = object.GetComponent<SpriteRenderer>();
    meshAnimator = object.GetComponent<MeshAnimator>();
  }

  Ref<MeshAnimationAsset> Animation() const {
    if (!meshAnimator) return nullptr;
    return meshAnimator->Animation() ? meshAnimator->Animation() : meshAnimator->AnimationAsset;
  }

  bool HasChanged() const {
    if (!meshComponent) return false;
    // With an animation, just a switch to another one counts; a new frame of the same one does
    // not. Without one, the mesh id decides.
    return Animation() != sizeAnimation || (!sizeAnimation && meshComponent->SVGResourceID() != meshResourceId);
  }

  Bounds Measure() {
    if (meshComponent) {
      const Ref<MeshAnimationAsset> animation = Animation();
      // The same animation keeps the box found earlier instead of going through its frames again.
      if (animation && animation != sizeAnimation) MeasureDeepestFrame(*animation);
      sizeAnimation = animation;
      if (animation) return deepest_frame;
      if (svg) svg->RefreshMesh();
      meshResourceId = meshComponent->SVGResourceID();
      return MeshBounds(meshResourceId).value_or(Bounds());
    }
    if (!spriteRenderer) return {};
    Bounds box = spriteRenderer->Sprite ? spriteRenderer->Sprite->GetBounds() : Bounds();
    box.size.z += kSpriteDepth;
    return box;
  }

  // Straight from the cache, so that the animator and those who listen to it notice nothing.
  void MeasureDeepestFrame(const MeshAnimationAsset& animation) {
    if (animation.frameReferences.empty()) {
      Log::Error("{} has zero frames! This will break depthsorting (should fix that...) and other things!",
                 animation.Name());
    }
    deepest_frame = {};
    const ResourceID shown = meshComponent->SVGResourceID().value_or(ResourceID());
    for (const SVGMeshResource::Reference& frame : animation.frameReferences) {
      // Each frame is looked up with the tolerance, material and masking of the mesh now shown.
      const ResourceID id = frame.ToResourceID(shown.ToleranceLevel, shown.OverrideMaterial, shown.IsMasked);
      const std::optional<Bounds> box = MeshBounds(id);
      // Among equally deep frames the later one wins: depths 0.2, 0.5, 0.5, 0.3 leave the third.
      if (!box || box->size.z < deepest_frame.size.z) continue;
      deepest_frame = *box;
      meshResourceId = id;
    }
  }

  Ref<SvgMeshInterface> svg;
  Ref<SVGMeshComponent> meshComponent;
  Ref<SpriteRenderer> spriteRenderer;
  Ref<MeshAnimator> meshAnimator;
  std::optional<ResourceID> meshResourceId;
  Ref<MeshAnimationAsset> sizeAnimation;
  Bounds deepest_frame;
};

void DepthSort::CalculateInstanceThickness() {
  if (!looks_) looks_ = std::make_shared<Looks>(*MyTransform);
  // A base is measured on every call, other sorters the first time and when their looks have
  // changed.
  if (IsBase() || !hasInit || looks_->HasChanged()) {
    Bounds box = looks_->Measure();
    // -1 keeps the measured depth; any other count replaces it, with the padding still added
    // below.
    if (OverrideThicknessWithPathCount != -1)
      box.size.z = static_cast<float>(OverrideThicknessWithPathCount) * SVGRuntime::ZOffset();
    box.Expand(Padding);
    if (SortArea) {
      // The sort area sets width and height, while the depth stays as measured.
      box.SetMinMax({SortArea->GetLocalBottomLeft(), box.Min().z}, {SortArea->GetLocalTopRight(), box.Max().z});
    }
    selfThickness = box;
    hasInit = true;
  }
  // Also needed when nothing was measured, because growing has enlarged accumulatedSize since.
  accumulatedSize = selfThickness;
}

}  // namespace kivo
