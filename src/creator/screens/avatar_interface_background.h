#pragma once

#include "engine/math/geometry.h"
#include "uikit/toolkit/kivo_view.h"

namespace kivo {

class NineSliceSVGMesh;

/// The creator's floor and back wall, stretched to the screen.
class AvatarInterfaceBackground : public KivoView {
 public:
  Ref<NineSliceSVGMesh> BackgroundNineSlice;
  /// Looked up when the scene loads.
  Ref<KivoView> backgroundView;
  float floorBaseHeight = 0;

  /// Stands on the top of the unsafe strip at the screen's bottom, and fills the screen's width.
  void AdaptToScreenSize(Rect interfaceRect, Rect screenRect);

 protected:
  void OnValidate() override;
  void Awake() override;

 private:
  void LookUp();
};

}  // namespace kivo
