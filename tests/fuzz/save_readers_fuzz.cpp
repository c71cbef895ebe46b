// Feeds arbitrary bytes to every reader of the saved world. None may crash, hang or take memory that the bytes do not
// account for; raising is how a reader refuses.
//
//   ninja -C build/dev fuzz_save_readers && build/dev/bin/fuzz_save_readers -max_total_time=60 [SEEDS]

#include <cstdint>
#include <string>

#include "engine/data/composer.h"
#include "engine/data/resources.h"
#include "engine/scene/scenes.h"
#include "scenes/records/serializable_internal_cc.h"
#include "scenes/registry/playset_scene.h"
#include "scenes/streams/save_data_reader.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {
namespace {

/// Old files name scenes by hash, and the reader looks the names up among the product's scenes.
void RegisterAProduct() {
  Resources::Provide("PlatformSettingsMultiplexer", Composer().Compose(Node::ParseYaml(R"(
name: PlatformSettingsMultiplexer
PlatformSettingsMultiplexer: {settingsTemplates: [./GooglePlay]}
children:
  - name: GooglePlay
    PlatformSettingsPrefab: {Platform: GooglePlay}
    GooglePlayProductInfo:
      ConfigurationId: fuzzworld
      DisplayName: Kivo Fuzz
      Identifier: com.kivovorn.dollhouse
      Scenes: [Locations/Home, Locations/Farm]
)",
                                                                                       "fuzz")));
  Resources::Provide("Data/Scenes/scene_metadata_hub",
                     Composer().Compose(Node::ParseYaml("{name: hub, PlaysetSceneMetadataHub: {}}", "fuzz")));
  for (const char* scene : {"Boot", "Locations/Home", "Locations/Farm"}) Scenes::AddToBuildList(scene, [] {});
}

template <class Read>
void Refused(Read read) {
  try {
    read();
  } catch (const std::exception&) {
  }
}

}  // namespace
}  // namespace kivo

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kivo::RegisterAProduct();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kivo;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  [[clang::no_destroy]] static PlaysetScene home("Locations/Home", nullptr);
  [[clang::no_destroy]] static PlaysetScene cache("CacheScene", nullptr);

  // A whole scene file, as shipped, as saved, and as the cache's with its cameras.
  for (const auto& [scene, original] : {std::pair{&home, true}, {&home, false}, {&cache, false}}) {
    Refused([&] {
      SaveDataReader reader(bytes, scene->Title());
      ZellSerialization::ReadAllObjects(reader, scene, original);
    });
  }
  ZellSerialization::CameraPositionsDict.clear();
  ZellSerialization::HighestIDDict.clear();

  // Every kind of record on its own, behind a header.
  for (const int type : RecordType::AllIds()) {
    Refused([&] {
      SaveDataReader reader(bytes, "Home");
      RecordType::Create(type)->Read(reader);
    });
  }
  return 0;
}
