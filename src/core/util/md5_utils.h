/*
 * Hashes text to MD5 hex and compares.
 */
#pragma once

#include "engine/base/digest.h"
#include "engine/base/strings.h"

namespace kivo::MD5Utils {

inline std::string GetMd5Hash(std::string_view text) { return Md5Hex(text); }
// Lowering the given hash lets upper-case digits match Md5Hex's text.
inline bool VerifyMd5Hash(std::string_view text, std::string_view hash) { return Md5Hex(text) == ToLower(hash); }

}  // namespace kivo::MD5Utils
