/*
 * Reacts to a thing being attached to the owner by measuring it, fitting the slicers and the
 * collision area to the same widened box, and then rebuilding the flat copy of its looks.
 */
#include "render/mesh/nine_slice_on_attach_item.h"

#include "core/items/item.h"
#include "core/util/extensions.h"
#include "engine/data/register.h"
#include "render/mesh/nine_slice_svg_mesh.h"
#include "scenes/world/zell_extensions.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_COMPONENT(NineSliceOnAttachItem, Behaviour, owner, slicersToScale, visualCopyParent, dynamicCollisionArea,
                   margin);

namespace {

constexpr float kCopyDepthScale = 0.01f;

}  // namespace

void NineSliceOnAttachItem::OnEnable() {
  Subscribed.To(owner->DepthSorting.OnAttachPost, this, &NineSliceOnAttachItem::OnAttachPost);
}

void NineSliceOnAttachItem::OnAttachPost(Ref<ComponentContainer> attached) {
  const Ref<GameObject> thing = attached->GetObject();
  // The rotation is cleared before measuring, so the box fits the thing as it will lie, not as it
  // was held.
  thing->SetRotation({});
  Bounds box = RecursiveAdditions::TotalBounds(thing, false, false);
  box.Expand(margin);
  for (const Ref<NineSliceSVGMesh>& slicer : slicersToScale) slicer->ResizeMesh(box);
  dynamicCollisionArea->SetSizeToBounds(box);

  const Vector3 place = visualCopyParent->Position();
  // The parent stands at the thing's depth only while the copy is made, then returns to its own
  // place. The depth scale is set, not multiplied, so repeated attaching does not flatten it
  // further.
  visualCopyParent->SetPosition(place.WithZ(thing->Position().z));
  ZellExtensions::MakeVisualCopy(visualCopyParent, thing, true);
  visualCopyParent->SetPosition(place);
  visualCopyParent->SetLocalScale(visualCopyParent->LocalScale().WithZ(kCopyDepthScale));
  visualCopyParent->GetComponent<ComponentContainer>()->DepthSorting.CalculateBaseThickness();
}

}  // namespace kivo
