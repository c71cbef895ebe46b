#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/bare/resident.h"
#include "engine/graphics/gl/context.h"
#include "engine/scene/application.h"
#include "engine/scene/scenes.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

// What a scene freed stays with the allocator, tuned as the game tunes it, until the scene change gives it back.
TEST(SceneChange, HandsWhatTheOldSceneFreedBackToTheSystem) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "the sanitizer has an allocator of its own";
#endif
#endif
  constexpr int kBlocks = 128 * 1024;
  constexpr size_t kBlockSize = 512;
  constexpr double kFreedMegabytes = kBlocks * kBlockSize / (1024.0 * 1024.0);
  gl::TuneAllocator();
  Scenes::AddToBuildList("Test/Nothing", [] {});
  Scenes::Load("Test/Nothing");
  test::Step();

  List<void*> blocks;
  blocks.reserve(kBlocks);
  for (int block = 0; block < kBlocks; ++block) blocks.Add(std::memset(std::malloc(kBlockSize), 1, kBlockSize));
  // Keeps the heap's top in place, as live objects do.
  void* const pin = std::malloc(kBlockSize);
  for (void* block : blocks) std::free(block);
  const double before = bare::ResidentMegabytes();

  Scenes::Load("Test/Nothing");
  test::Step();
  EXPECT_LT(bare::ResidentMegabytes(), before - kFreedMegabytes / 2);
  std::free(pin);
}

}  // namespace
}  // namespace kivo
