#pragma once

#include "render/vector/svg_mesh_resource.h"

namespace kivo {

/// The frames of one animation, and their pace. In data: `{Art: kitchen/mug, FPS: 8}`.
class MeshAnimationAsset : public Asset {
 public:
  static constexpr float kDefaultDuration = 0.01f;
  static constexpr float kUsualFps = 12;

  float duration = kDefaultDuration;
  /// At 0 or less the pace comes from the duration.
  float FPS = 0;
  List<SVGMeshResource::Reference> frameReferences;
  /// In data, stands for all the frames of that drawing.
  SVGMeshResource::Reference Art;
  std::string Path;

  static Ref<MeshAnimationAsset> FromArt(const SVGMeshResource::Reference& art, float fps = kUsualFps);

  /// Seconds for each frame.
  float Interval() const;
  float Duration() const;
  void SetDuration(float d) { duration = d; }

 protected:
  void OnValidate() override;
};

}  // namespace kivo
