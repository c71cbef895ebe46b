#pragma once

#include <gmock/gmock.h>

#include "bake/bake.h"
#include "bake/files.h"
#include "support/folders.h"

namespace kivo::bake {

/// A content folder and a package folder of the test's own.
class BakeFixture : public testing::Test {
 protected:
  void Put(const std::string& name, std::string_view text) const { WriteBytes(options_.content / name, text); }
  bool Has(const std::string& output) const { return std::filesystem::exists(options_.out / output); }

  /// Runs one registered step, or any function, as a bake of its own.
  bool Run(const Step& step) { return bake_.emplace(options_).Run({&step, 1}); }
  bool Run(std::string_view name) { return Run(*std::ranges::find(RegisteredSteps(), name, &Step::name)); }

  Options options_{.content = test::TemporaryFolder() / "content",
                   .out = test::TemporaryFolder() / "out",
                   .cache = test::TemporaryFolder() / "bake-cache",
                   .threads = 2,
                   .quiet = true};
  std::optional<Bake> bake_;
};

}  // namespace kivo::bake
