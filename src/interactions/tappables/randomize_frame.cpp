/*
 * Picks a frame when the owner first starts and jumps the animator to it, then saves the number so
 * that later loads show the same frame.
 */
#include "interactions/tappables/randomize_frame.h"

#include "engine/data/register.h"
#include "engine/math/random.h"
#include "render/animation/mesh_animator.h"
#include "scenes/records/kept_fields.h"

namespace kivo {

REGISTER_SUBCOMPONENT(RandomizeFrame, KivoComponent, Animator, StartFrame);

void RandomizeFrame::OnOwnerStart() {
  if (!Enabled || !Animator) return;
  // Chosen once, then kept through every save.
  if (StartFrame == -1) {
    const Ref<MeshAnimationAsset>& animation = Animator->Animation();
    StartFrame = Random::Range(0, animation ? animation->frameReferences.Count() : 0);
  }
  Animator->Jump(StartFrame);
}

KEPT_RECORD_FIELDS(RandomizeFrame::SerializableRandomizeFrame, RandomizeFrame,
                   records::Kept(&_::SavedRandomFrame, &RandomizeFrame::StartFrame));

}  // namespace kivo
