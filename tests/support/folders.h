#pragma once

#include <filesystem>

namespace kivo::test {

/// The root of the checkout, for content/ and tests/data/.
std::filesystem::path SourceFolder();

/// A folder of this test's own, removed when it ends. The XDG folders point into it.
std::filesystem::path TemporaryFolder();

}  // namespace kivo::test
