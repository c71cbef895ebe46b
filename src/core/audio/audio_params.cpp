#include "core/audio/audio_params.h"

#include <tuple>
#include <utility>

#include "core/app/intro.h"
#include "core/audio/audio_manager.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/data/register.h"
#include "engine/data/resources.h"
#include "engine/graphics/camera.h"

namespace kivo {
namespace {

bool MayLoad(AudioImportance importance) { return !Intro::IsLowEndDevice || importance == AudioImportance::High; }

Ref<AudioClip> ClipOrLoaded(const Ref<AudioClip>& clip, const std::string& path) {
  if (path.empty()) return clip;
  const Ref<AudioClip> loaded = Resources::Load<AudioClip>(path);
  if (!loaded) Raise("failed to load {}", path);
  return loaded;
}

Ref<GameObject> EmitterOrCamera(const Ref<GameObject>& emitter) {
  if (emitter) return emitter;
  const Ref<Camera> camera = Camera::Main();
  return camera ? camera->GetObject() : nullptr;
}

// What a description takes alike from a record and from another description, each setting as its place in both.
constexpr std::tuple kSharedSettings{std::pair{&AudioParams::Volume, &AudioParameters::Volume},
                                     std::pair{&AudioParams::Force2D, &AudioParameters::Force2D},
                                     std::pair{&AudioParams::Loop, &AudioParameters::Loop},
                                     std::pair{&AudioParams::Delay, &AudioParameters::Delay},
                                     std::pair{&AudioParams::Pitch, &AudioParameters::Pitch},
                                     std::pair{&AudioParams::PitchVariation, &AudioParameters::PitchVariation},
                                     std::pair{&AudioParams::Pan, &AudioParameters::Pan},
                                     std::pair{&AudioParams::MaxDistance, &AudioParameters::MaxDistance},
                                     std::pair{&AudioParams::MinDistance, &AudioParameters::MinDistance},
                                     std::pair{&AudioParams::DopplerLevel, &AudioParameters::DopplerLevel},
                                     std::pair{&AudioParams::Spread, &AudioParameters::Spread},
                                     std::pair{&AudioParams::Category, &AudioParameters::Category}};

void CopySettings(AudioParams& to, const AudioParameters& from) {
  std::apply([&](auto... setting) { ((to.*setting.first = from.*setting.second), ...); }, kSharedSettings);
}

void CopySettings(AudioParams& to, const AudioParams& from) {
  std::apply([&](auto... setting) { ((to.*setting.first = from.*setting.first), ...); }, kSharedSettings);
}

}  // namespace

REGISTER_COMPONENT(AudioParams, Component, clip, AudioClipPath, SoundEvent, Force2D, Loop, Importance, Volume, Pitch,
                   PitchVariation, Delay, MaxDistance, MinDistance, Priority, Pan, DopplerLevel, Spread, SpatialBlend,
                   Category, Temp, Unload);

void AudioParams::Awake() {
  // The copy of a thing that was making a sound; nobody will play this one.
  if (Temp && !Emitter) return Destroy(this);
  if (!Emitter) Emitter = GetObject();
  Clip();
}

void AudioParams::OnDestroy() { AudioManager::TakeSourceBack(*this); }

Ref<AudioClip> AudioParams::Clip() {
  if (clip || AudioClipPath.empty() || !MayLoad(Importance)) return clip;
  clip = Resources::Load<AudioClip>(AudioClipPath);
  if (!clip) Raise("Failed to load {}", AudioClipPath);
  return clip;
}

bool AudioParams::IsPlaying() const { return Source && Source->IsPlaying(); }

Ref<AudioParams> AudioParams::AddTemporary(const Ref<GameObject>& host, const Ref<GameObject>& emitter,
                                           const Ref<AudioClip>& clip) {
  const Ref<AudioManager> manager = AudioManager::Instance();
  if (!host && !manager) return nullptr;
  const Ref<AudioParams> made = (host ? host : manager->GetObject())->AddComponent<AudioParams>();
  made->Emitter = emitter;
  made->clip = clip;
  made->Temp = true;
  return made;
}

Ref<AudioParams> AudioParams::Create(const Ref<AudioClip>& clip, const Ref<GameObject>& emitter,
                                     AudioParameters settings) {
  if (const Ref<GameObject> from = EmitterOrCamera(emitter); from && !clip && settings.AudioClipPath.empty()) {
    Log::Warning("{} created an AudioParams with a null AudioClip!", from->Name());
  }
  settings.Clip = clip;
  return Create(emitter, settings);
}

Ref<AudioParams> AudioParams::Create(const Ref<GameObject>& emitter, const AudioParameters& aparams) {
  if (!aparams.AudioClipPath.empty() && !MayLoad(aparams.Importance)) return nullptr;
  Ref<AudioParams> made =
      AddTemporary(emitter, EmitterOrCamera(emitter), ClipOrLoaded(aparams.Clip, aparams.AudioClipPath));
  if (!made) return nullptr;
  CopySettings(*made, aparams);
  made->Priority = aparams.Priority;
  made->Importance = aparams.Importance;
  return made;
}

Ref<AudioParams> AudioParams::CreateCopy(const Ref<AudioParams>& src) {
  const std::string& path = src->AudioClipPath;
  Ref<AudioParams> made =
      AddTemporary(src->Emitter, src->Emitter, path.empty() ? src->Clip() : Resources::Load<AudioClip>(path));
  if (!made) return nullptr;
  CopySettings(*made, *src);
  made->SpatialBlend = src->SpatialBlend;
  return made;
}

}  // namespace kivo
