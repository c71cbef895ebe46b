/*
 * Passes each frame switch of another animator on to the one on its own object.
 */
#include "render/animation/sync_mesh_animator.h"

#include "engine/data/register.h"
#include "render/animation/mesh_animator.h"

namespace kivo {

REGISTER_COMPONENT(SyncMeshAnimator, Behaviour, AnimatorToSyncWith);

void SyncMeshAnimator::Awake() { thisAnimator = GetComponent<MeshAnimator>(); }
void SyncMeshAnimator::OnEnable() { Subscribed.To(AnimatorToSyncWith->OnSwitchFrame, this, &SyncMeshAnimator::Follow); }

// The running counter arrives here, and Jump clamps it to this animator's own loop.
void SyncMeshAnimator::Follow(int frame) { thisAnimator->Jump(frame); }

}  // namespace kivo
