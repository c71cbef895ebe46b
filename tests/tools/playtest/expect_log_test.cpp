#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/folders.h"

namespace kivo {
namespace {

/// Whether kivo-playtest passes a script on a fresh world.
bool Passes(const std::string& script) {
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "kivo-playtest";
  static int worlds = 0;
  const std::filesystem::path world = test::TemporaryFolder() / ("world" + std::to_string(++worlds));
  FILE* run =
      popen(("printf '" + script + "' | " + program.string() + " --data-dir " + world.string() + " - > /dev/null 2>&1")
                .c_str(),
            "r");
  return pclose(run) == 0;
}

TEST(PlaytestExpectLog, TheWholeTextIsLookedFor) {
  // The game logs "RUNNING FOR THE FIRST TIME!" in a fresh world.
  EXPECT_TRUE(Passes("wait 4\\nexpect log RUNNING FOR THE FIRST TIME!\\n"));
  EXPECT_TRUE(Passes("wait 4\\nexpect log \"FOR THE FIRST\"\\n"));
  EXPECT_FALSE(Passes("wait 4\\nexpect log RUNNING FOR THE LAST TIME!\\n")) << "no line says so";
  EXPECT_TRUE(Passes("wait 4\\nexpect not log RUNNING FOR THE LAST TIME!\\n"));
  EXPECT_FALSE(Passes("wait 4\\nexpect not log RUNNING FOR THE FIRST\\n"));
}

}  // namespace
}  // namespace kivo
