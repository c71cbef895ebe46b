#include "engine/base/digest.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <array>

#include "engine/base/error.h"

namespace kivo {

std::string Md5Hex(std::string_view bytes) {
  std::array<unsigned char, 16> digest{};
  if (!EVP_Digest(bytes.data(), bytes.size(), digest.data(), nullptr, EVP_md5(), nullptr))
    Raise("MD5 is not available");
  return fmt::format("{:02x}", fmt::join(digest, ""));
}

}  // namespace kivo
