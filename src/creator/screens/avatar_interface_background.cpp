/*
 * Fits the creator's background to the screen. LookUp finds the nine-slice's view and base height,
 * on validation and again on waking, and AdaptToScreenSize builds the mesh's new area from them.
 */
#include "creator/screens/avatar_interface_background.h"

#include "engine/data/register.h"
#include "render/mesh/nine_slice_svg_mesh.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_COMPONENT(AvatarInterfaceBackground, KivoView, BackgroundNineSlice);
REGISTER_STATE(AvatarInterfaceBackground, backgroundView, floorBaseHeight);

void AvatarInterfaceBackground::OnValidate() { LookUp(); }

void AvatarInterfaceBackground::Awake() {
  LookUp();
  KivoView::Awake();
}

void AvatarInterfaceBackground::LookUp() {
  backgroundView = BackgroundNineSlice ? BackgroundNineSlice->GetComponent<KivoView>() : nullptr;
  // The view's own rectangle, which the view itself finds only when it wakes.
  const Ref<CollisionArea> area = backgroundView ? backgroundView->GetComponent<CollisionArea>() : nullptr;
  if (area) floorBaseHeight = area->GetLocalSize().y;
}

void AvatarInterfaceBackground::AdaptToScreenSize(Rect interfaceRect, Rect screenRect) {
  const float inset = interfaceRect.YMin() - screenRect.YMin();
  SetUIPositionY(inset);
  const Ref<CollisionArea> rectangle = backgroundView ? backgroundView->GetComponent<CollisionArea>() : nullptr;
  if (!BackgroundNineSlice || !rectangle) return;
  Bounds area = rectangle->GetBounds();
  // Extends the area downwards only. With a base height of 5 and an inset of 2, the height becomes
  // 7 and the centre drops by 1, so the top edge stays put relative to the view.
  area.center.y -= inset / 2;
  area.size = {screenRect.width, floorBaseHeight + inset, 0};
  BackgroundNineSlice->ResizeMesh(area);
}

}  // namespace kivo
