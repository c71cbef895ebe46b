#include "creator/screens/avatar_interface_background.h"

#include "engine/data/register.h"
#include "render/mesh/nine_slice_svg_mesh.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_COMPONENT(AvatarInterfaceBackground, KivoView, BackgroundNineSlice);
REGISTER_STATE(AvatarInterfaceBackground, backgroundView, floorBaseHeight);

void AvatarInterfaceBackground::Awake() {
  LookUp();
  KivoView::Awake();
}

void AvatarInterfaceBackground::OnValidate() { LookUp(); }

void AvatarInterfaceBackground::LookUp() {
  backgroundView = BackgroundNineSlice ? BackgroundNineSlice->GetComponent<KivoView>() : nullptr;
  if (backgroundView && backgroundView->rect) floorBaseHeight = backgroundView->rect->GetWorldSize().y;
}

void AvatarInterfaceBackground::AdaptToScreenSize(Rect interfaceRect, Rect screenRect) {
  const float inset = interfaceRect.YMin() - screenRect.YMin();
  SetUIPositionY(inset);
  if (!BackgroundNineSlice || !backgroundView || !backgroundView->rect) return;
  Bounds area = backgroundView->rect->GetBounds();
  area.center.y -= inset / 2;
  area.size = {screenRect.width, floorBaseHeight + inset, 0};
  BackgroundNineSlice->ResizeMesh(area);
}

}  // namespace kivo
