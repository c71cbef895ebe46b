#include "core/audio/audio_parameters.h"

#include "engine/audio/audio_clip.h"
#include "engine/data/register.h"

namespace kivo {

REGISTER_STRUCT(AudioParameters, Clip, AudioClipPath KIVO_SOUND_SETTINGS(KIVO_SOUND_SETTING_NAME));

// High lies beyond the values whose names the engine finds by itself.
void FromNode(const Node& node, AudioImportance& value) {
  value = node.Text() == "High" ? AudioImportance::High
                                : static_cast<AudioImportance>(ReadEnum(node, NamesOf<AudioImportance>()));
}

Node ToNode(const AudioImportance& value) {
  return Node::FromText(value == AudioImportance::High ? "High" : EnumName(value));
}

}  // namespace kivo
