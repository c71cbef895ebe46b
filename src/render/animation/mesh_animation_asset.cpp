/*
 * Fills in what data left out of an animation, and works out its pace from the frame rate or,
 * without one, from the duration.
 */
#include "render/animation/mesh_animation_asset.h"

#include "engine/data/register.h"

namespace kivo {

REGISTER_ASSET(MeshAnimationAsset, Asset, duration, FPS, frameReferences, Art);

Ref<MeshAnimationAsset> MeshAnimationAsset::FromArt(const SVGMeshResource::Reference& art, float fps) {
  const Ref<MeshAnimationAsset> animation = MakeAsset<MeshAnimationAsset>();
  animation->Art = art;
  animation->FPS = fps;
  animation->OnValidate();
  return animation;
}

void MeshAnimationAsset::OnValidate() {
  if (frameReferences.empty()) frameReferences = Art.AllFrames();
  if (Name().empty()) SetName(Art.Name);
  // Without a length of its own it lasts as long as its frames take.
  if (duration != kDefaultDuration) return;
  // Zero makes Duration count from the frames: 24 frames with no rate get the usual 12 and last 2
  // seconds. A length given in data returns above, so FPS may stay 0.
  duration = 0;
  if (FPS <= 0) FPS = kUsualFps;
}

float MeshAnimationAsset::Interval() const {
  if (FPS > 0) return 1 / FPS;
  return frameReferences.empty() ? 0 : duration / frameReferences.Count();
}

float MeshAnimationAsset::Duration() const {
  if (duration != 0) return duration;
  return FPS > 0 ? frameReferences.Count() / FPS : 0;
}

}  // namespace kivo
