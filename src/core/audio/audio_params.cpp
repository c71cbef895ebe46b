/*
 * Creates the sound descriptions that AudioManager plays, and loads their clips. Both Create forms
 * end in the one that takes a record; that one and CreateCopy build a temporary component with
 * AddTemporary, then copy just the settings marked for their route. When a description is
 * destroyed, it gives its source back to the manager.
 */
#include "core/audio/audio_params.h"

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
  // A path takes precedence over a clip given beside it.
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

// Each setting that the use names, from one shape into a description.
template <SoundSettingUse use, class From>
void CopySettings(AudioParams& to, const From& from) {
// Loop has the uses 1 | 2 | 4, so both routes copy it; Importance has only 1, so 1 & 2 gives 0 and
// CreateCopy skips it.
#define KIVO_COPY_SETTING(type, name, start, uses) \
  if constexpr (((uses) & use) != 0) to.name = from.name;
  KIVO_SOUND_SETTINGS(KIVO_COPY_SETTING)
#undef KIVO_COPY_SETTING
}

}  // namespace

REGISTER_COMPONENT(AudioParams, Component, clip, AudioClipPath KIVO_SOUND_SETTINGS(KIVO_SOUND_SETTING_NAME), Temp,
                   Unload);

void AudioParams::Awake() {
  // The copy of a thing that was making a sound; nobody will play this one.
  if (Temp && !Emitter) return Destroy(this);
  // A description that was not given an emitter sounds from its own object.
  if (!Emitter) Emitter = GetObject();
  Clip();
}

void AudioParams::OnDestroy() { AudioManager::TakeSourceBack(*this); }

Ref<AudioClip> AudioParams::Clip() {
  // On a low-end device a clip with a path stays null unless its importance is High, and a play of
  // it is then discarded.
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
  // Without a host the component is put on the manager's object.
  const Ref<AudioParams> made = (host ? host : manager->GetObject())->AddComponent<AudioParams>();
  // May be null, in which case the sound plays on the 2D sources.
  made->Emitter = emitter;
  made->clip = clip;
  // Lets Discard destroy the component once its sound has ended.
  made->Temp = true;
  return made;
}

Ref<AudioParams> AudioParams::Create(const Ref<AudioClip>& clip, const Ref<GameObject>& emitter,
                                     AudioParameters settings) {
  // This only warns; the description is still made, and playing it discards it.
  if (const Ref<GameObject> from = EmitterOrCamera(emitter); from && !clip && settings.AudioClipPath.empty()) {
    Log::Warning("{} created an AudioParams with a null AudioClip!", from->Name());
  }
  settings.Clip = clip;
  return Create(emitter, settings);
}

Ref<AudioParams> AudioParams::Create(const Ref<GameObject>& emitter, const AudioParameters& aparams) {
  // Checked before a component is added, so a refusal leaves nothing behind. Callers have to
  // expect null, which AudioManager::Play accepts.
  if (!aparams.AudioClipPath.empty() && !MayLoad(aparams.Importance)) return nullptr;
  // The camera stands in as emitter but not as host: without an emitter, the component lives on
  // the manager's object and sounds at the camera.
  Ref<AudioParams> made =
      AddTemporary(emitter, EmitterOrCamera(emitter), ClipOrLoaded(aparams.Clip, aparams.AudioClipPath));
  if (!made) return nullptr;
  CopySettings<kFromRecord>(*made, aparams);
  return made;
}

Ref<AudioParams> AudioParams::CreateCopy(const Ref<AudioParams>& src) {
  const std::string& path = src->AudioClipPath;
  Ref<AudioParams> made =
      AddTemporary(src->Emitter, src->Emitter, path.empty() ? src->Clip() : Resources::Load<AudioClip>(path));
  if (!made) return nullptr;
  // SoundEvent, Importance and Priority keep their start values, so a caller that wants a certain
  // priority sets it on the copy.
  CopySettings<kIntoCopy>(*made, *src);
  return made;
}

}  // namespace kivo
