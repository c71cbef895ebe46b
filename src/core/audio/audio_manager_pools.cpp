#include "core/audio/audio_manager.h"
#include "engine/audio/audio_source.h"

namespace kivo {
namespace {

constexpr int kSources2D = 4;
constexpr int kSources3D = 15;
constexpr int kNoPriority = 1000;
constexpr float kMinDistance = 4;
constexpr float kMaxDistance = 60;

Ref<AudioSource> AddSource(GameObject& object) {
  const Ref<AudioSource> source = object.AddComponent<AudioSource>();
  source->PlayOnAwake = false;
  source->MinDistance = kMinDistance;
  source->MaxDistance = kMaxDistance;
  return source;
}

Ref<AudioSource> FirstSilent(const List<Ref<AudioSource>>& pool) {
  const auto found = std::ranges::find_if(pool, [](const auto& source) { return source && !source->IsPlaying(); });
  return found == pool.end() ? nullptr : *found;
}

}  // namespace

void AudioManager::Awake() {
  instance_ = this;
  MUTE = Mute;
  sources = GetComponents<AudioSource>();
  if (sources.empty()) {
    for (int i = 0; i < kSources2D; ++i) sources.Add(AddSource(*GetObject()));
  }
  for (int i = 0; i < kSources3D; ++i) sources3D.Add(MakeSource3D(i));
}

Ref<AudioSource> AudioManager::MakeSource3D(int index) {
  return AddSource(*GameObject::Create(fmt::format("3D audio{}", index + 1), GetObject()));
}

void AudioManager::Update() {
  EndOrphanedSounds();
  for (const Ref<AudioSource>& source : sources3D) {
    // Its description went without a stop.
    if (!source->Clip && source->GetObject()->Parent() != GetObject()) {
      source->GetObject()->SetParent(GetObject(), Keep::LocalPose);
    }
    // Most stand in the plane already, and putting one there again through its parent's inverse could only move it
    // by a rounding.
    if (const Vector3 position = source->Position(); position.z != 0) source->SetPosition(position.WithZ(0));
  }
}

// A lent source is destroyed with its emitter: whatever is eaten or trashed while it sounds takes one along.
void AudioManager::EndOrphanedSounds() {
  List<Ref<AudioParams>>& active = AudioParams::AllActiveParams;
  active.RemoveIf([](const Ref<AudioParams>& ap) { return !ap; });
  for (int i = active.Count() - 1; i >= 0; --i) {
    if (!active[i]->Source) End(Ref(active[i]));
  }
  for (int i = 0; i < sources3D.Count(); ++i) {
    if (!sources3D[i]) sources3D[i] = MakeSource3D(i);
  }
}

// Also a silent source may still be held by a description, whose later stop would cut off the successor.
void AudioManager::EndSoundsOn(const Ref<AudioSource>& source, AudioParams& successor) {
  for (const Ref<AudioParams>& ap : List(AudioParams::AllActiveParams)) {
    if (!ap || ap->Source != source) continue;
    ap == &successor ? TakeSourceBack(successor) : End(ap);
  }
  source->Stop();
}

Ref<AudioSource> AudioManager::GetIdleAudioSource3D(AudioParams& ap) {
  EndOrphanedSounds();
  Ref<AudioSource> chosen = FirstSilent(sources3D);
  for (const bool even_loops : {false, true}) {
    if (chosen) break;
    int best = kNoPriority;
    for (const Ref<AudioSource>& source : sources3D) {
      if ((source->Loop && !even_loops) || source->Priority < ap.Priority || source->Priority > best) continue;
      best = source->Priority;
      chosen = source;
    }
  }
  if (chosen) EndSoundsOn(chosen, ap);
  return chosen;
}

Ref<AudioSource> AudioManager::GetIdleAudioSource(AudioParams& ap) {
  Ref<AudioSource> chosen = FirstSilent(sources);
  if (!chosen) {
    int best = kNoPriority;
    for (const Ref<AudioSource>& source : sources) {
      if (!source || source->Loop || source->Priority >= best) continue;
      best = source->Priority;
      chosen = source;
    }
  }
  if (chosen) {
    EndSoundsOn(chosen, ap);
    return chosen;
  }
  if (sources.empty() || !sources.back()) return nullptr;
  sources.back()->Stop();
  return sources.back();
}

}  // namespace kivo
