/*
 * Holds a world's lock in the test's own process while kivo-playtest is started on that world,
 * then lets go and starts it again.
 */
#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/storage/instance_lock.h"
#include "support/folders.h"

namespace kivo {
namespace {

/// What kivo-playtest prints for a script on a world, and whether it passed.
std::pair<bool, std::string> Play(const std::filesystem::path& world, const std::string& script) {
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "kivo-playtest";
  FILE* run =
      popen(("echo '" + script + "' | " + program.string() + " --data-dir " + world.string() + " - 2>&1").c_str(), "r");
  std::string printed;
  char chunk[4096];
  // The output is read to its end before pclose, as a program with a full pipe would wait for a
  // reader.
  size_t count = 0;
  while ((count = fread(chunk, 1, sizeof chunk, run)) > 0) printed.append(chunk, count);
  return {pclose(run) == 0, printed};
}

TEST(PlaytestLock, AWorldOpenElsewhereIsNotPlayed) {
  const std::filesystem::path world = test::TemporaryFolder() / "world";
  {
    // As the game, or another playtest, holds it.
    const InstanceLock game(world);
    // The lock must be this test's own, or the refusal below would prove nothing.
    ASSERT_FALSE(game.IsHeldByAnother());
    const auto [passed, printed] = Play(world, "scenes");
    EXPECT_FALSE(passed);
    EXPECT_THAT(printed, testing::HasSubstr("is open in another window"));
    EXPECT_FALSE(std::filesystem::exists(world / "settings.txt")) << "nothing was saved beside the game";
  }
  // The lock went with the block above, so the same world now opens.
  EXPECT_TRUE(Play(world, "scenes").first) << "once the game is closed";
}

}  // namespace
}  // namespace kivo
