#include "engine/base/digest.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <vector>

#include "engine/base/error.h"

namespace kivo {

std::string Md5Hex(std::string_view bytes) {
  std::array<unsigned char, 16> digest{};
  if (!EVP_Digest(bytes.data(), bytes.size(), digest.data(), nullptr, EVP_md5(), nullptr))
    Raise("MD5 is not available");
  return fmt::format("{:02x}", fmt::join(digest, ""));
}

std::string RandomHex(int bytes) {
  std::vector<unsigned char> random(bytes);
  if (RAND_bytes(random.data(), bytes) != 1) Raise("There are no random bytes");
  return fmt::format("{:02x}", fmt::join(random, ""));
}

}  // namespace kivo
