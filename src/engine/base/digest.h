#pragma once

#include <string>
#include <string_view>

namespace kivo {

/// As 32 lower-case hexadecimal digits. For naming things, not for securing them.
std::string Md5Hex(std::string_view bytes);

/// As many unpredictable bytes, as two lower-case hexadecimal digits each: fit for a secret.
std::string RandomHex(int bytes);

}  // namespace kivo
