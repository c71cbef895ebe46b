/*
 * Registers the clip as an asset type and has .flac files read into clips through SoundData.
 */
#include "engine/audio/audio_clip.h"

#include "engine/data/register.h"
#include "engine/data/resources.h"

namespace kivo {
namespace {

Ref<Asset> ReadClip(const std::filesystem::path& file) { return MakeAsset<AudioClip>(SoundData(file)); }

const AssetFormat kFlac(typeid(AudioClip), ".flac", &ReadClip);

}  // namespace

REGISTER_ASSET(AudioClip, Asset);

}  // namespace kivo
