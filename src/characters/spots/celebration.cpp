/*
 * Shows a short sparkle effect and plays a sound at a point in the scene, unless the scene has
 * only just loaded.
 */
#include "characters/spots/celebration.h"

#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/resource_packages/resource_package_general.h"
#include "engine/base/strings.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"

namespace kivo {
namespace {

constexpr float kQuietAfterLoad = 1;
/// In front of the animal.
constexpr float kSparklesZ = -5;

}  // namespace

void CelebrateOnAnimal(Vector3 at) {
  // A time of exactly 1 still counts as quiet, and "Start" may stand anywhere in the title.
  if (Time::SinceSceneLoad() <= kQuietAfterLoad || Contains(Scenes::ActiveTitle(), "Start")) return;
  const Ref<ResourcePackageGeneral> package = ResourcePackageGeneral::Instance();
  if (!package) return;
  // The sparkles are optional; the sound plays without them.
  if (package->Pfx_SparkleQuickGold) Instantiate(package->Pfx_SparkleQuickGold, at + Vector3(0, 0, kSparklesZ));
  AudioManager::Play(AudioParams::Create(package->Sfx_PartyPopper));
}

}  // namespace kivo
