#pragma once

#include "render/animation/mesh_animator.h"

namespace kivo {

/// Puts an animation on an animator. Without one the animator keeps what it shows: emptying it would make the prop
/// vanish, and many props have no animation for one of their states.
inline void ShowAnimation(MeshAnimator& animator, const Ref<MeshAnimationAsset>& animation) {
  if (animation) animator.SetAnimation(animation);
}

}  // namespace kivo
