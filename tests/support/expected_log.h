#pragma once

#include <string>

namespace kivo::test {

/// Any logged error or exception fails a test. This allows those that contain `text`, and demands that at least one
/// message (of any level) containing it is logged before the test ends.
void ExpectLog(std::string text);

}  // namespace kivo::test
