/*
 * Gathers sounds of one key in a shared group and starts a newcomer at the position of the longest
 * clip still playing there. OnAudioStart needs the source that playing lends, so it belongs after
 * the play.
 */
#include "core/audio/synced_audio.h"

#include "core/audio/audio_params.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/data/register.h"

namespace kivo {

REGISTER_STRUCT(SyncedAudio, enabled, key, SyncKey);

void SyncedAudio::OnAudioStart(const Ref<AudioParams>& ap) {
  if (!enabled) return;
  if (key.empty()) {
    key = std::to_string(SyncKey);
    Log::Warning("{} is using SyncKey, which is deprecated!", ap->Emitter ? ap->Emitter->HierarchyName() : "");
  }
  audioParams = ap;

  List<Ref<AudioParams>>& group = AllSyncs[key];
  // Drops silent members first, since the leader's source is read below without a test.
  group.RemoveIf([](const Ref<AudioParams>& member) { return !member || !member->IsPlaying(); });
  const auto leader =
      std::ranges::max_element(group, {}, [](const Ref<AudioParams>& member) { return member->Clip()->Length(); });
  if (leader != group.end() && ap->Source) {
    // With the leader at 45 seconds and a new clip of 30, the position is held to 30.
    ap->Source->SetPlayTime(Clamp((*leader)->Source->PlayTime(), 0, ap->Clip()->Length()));
  }
  group.AddOnce(ap);
}

void SyncedAudio::OnAudioStop() {
  if (!enabled || !audioParams) return;
  if (audioParams->Source) audioParams->Source->SetPlayTime(0);
  if (auto* group = AllSyncs.Find(key)) group->Remove(audioParams);
}

}  // namespace kivo
