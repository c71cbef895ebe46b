/*
 * Turns a bare 32-bit hash back into an id. Each scene's ids start at the scene's own hash, so the
 * scene with the nearest start at or below the given hash is taken, and the difference is the
 * number within it.
 */
#include "scenes/migration/id_component_hashes_migration_helper.h"

#include "scenes/registry/playset_plugin.h"
#include "scenes/streams/utf16.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {
namespace {

struct SceneTitleAndHash {
  std::string SceneTitle;
  uint32_t SceneHash;
};

List<SceneTitleAndHash> BuildSceneHashes() {
  List<SceneTitleAndHash> hashes;
  const auto add = [&](const std::string& title) {
    hashes.Add({title, static_cast<uint32_t>(IDComponentHashesMigrationHelper::ComputeSceneHash(title))});
  };
  for (const PlaysetScene* scene : PlaysetPlugin::GetCurrentApp()->Scenes) add(scene->Title());
  // Also keeps the list from being empty, which dereferencing min_element's result requires.
  add(ZellSerialization::INSTANTIATED);
  return hashes;
}

}  // namespace

int32_t IDComponentHashesMigrationHelper::ComputeSceneHash(std::string_view sceneTitle) {
  constexpr uint32_t kPrime = IDcomponent::SECOND_HASH_PRIME;
  uint32_t hash = 0;
  for (const char16_t unit : ToUtf16(sceneTitle)) hash = hash * kPrime + unit;
  return static_cast<int32_t>((IDcomponent::FIRST_HASH_PRIME * kPrime + hash) * kPrime);
}

std::optional<IDcomponent> IDComponentHashesMigrationHelper::ReverseIDHash(int32_t hash) {
  static const List<SceneTitleAndHash> sceneHashes = BuildSceneHashes();
  if (hash == 0) return std::nullopt;
  // Unsigned subtraction wraps: for hash 5, a scene at 3 is 2 away, but one at 7 is 4294967294
  // away, so scenes above the hash lose.
  const auto distance = [&](const SceneTitleAndHash& entry) { return static_cast<uint32_t>(hash) - entry.SceneHash; };
  const SceneTitleAndHash& nearest = *std::ranges::min_element(sceneHashes, {}, distance);
  return IDcomponent(nearest.SceneTitle, distance(nearest));
}

}  // namespace kivo
