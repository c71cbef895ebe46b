#include "interactions/tappables/randomize_frame.h"

#include "engine/data/register.h"
#include "engine/math/random.h"
#include "render/animation/mesh_animator.h"
#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"

namespace kivo {

REGISTER_SUBCOMPONENT(RandomizeFrame, KivoComponent, Animator, StartFrame);

void RandomizeFrame::Start() {
  if (!Enabled || !Animator) return;
  // Chosen once, then kept through every save.
  if (StartFrame == -1) {
    const Ref<MeshAnimationAsset>& animation = Animator->Animation();
    StartFrame = Random::Range(0, animation ? animation->frameReferences.Count() : 0);
  }
  Animator->Jump(StartFrame);
}

RandomizeFrame::SerializableRandomizeFrame RandomizeFrame::SerializableRandomizeFrame::Read(SaveDataReader& reader) {
  return {reader.ReadInt()};
}

void RandomizeFrame::SerializableRandomizeFrame::Write(SaveDataWriter& writer) const {
  writer.WriteInt(SavedRandomFrame);
}

}  // namespace kivo
