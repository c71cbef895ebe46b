/*
 * Computes MD5 digests and draws random bytes, and writes both as lower-case hexadecimal. Md5Hex
 * passes the whole 64-byte blocks of its input straight to Digest, then builds the padded end in a
 * buffer of its own and passes that on too. Four state words carry the result from block to block,
 * so the blocks must go in order. RandomHex shares only the output format with this.
 */
#include "engine/base/digest.h"

#include <fmt/format.h>
#include <sys/random.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/base/error.h"

namespace kivo {
namespace {

// MD5 as RFC 1321 gives it, here so that the program needs no cryptography library for its names and sums.
constexpr std::array<int, 16> kShifts = {7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};

/// The integer part of 2^32 times |sin(i + 1)|, for each step.
const std::array<std::uint32_t, 64>& Sines() {
  static const std::array<std::uint32_t, 64> sines = [] {
    std::array<std::uint32_t, 64> made{};
    for (std::size_t i = 0; i < made.size(); ++i) {
      made[i] = static_cast<std::uint32_t>(std::floor(std::fabs(std::sin(static_cast<double>(i + 1))) * 4294967296.0));
    }
    return made;
  }();
  return sines;
}

void Digest(std::array<std::uint32_t, 4>& state, const unsigned char* block) {
  std::array<std::uint32_t, 16> words{};
  for (std::size_t i = 0; i < words.size(); ++i) {
    // The lowest byte comes first, whatever the machine's own order. The top byte is widened to
    // unsigned before its shift, since a promoted int could run into its sign bit.
    words[i] = block[4 * i] | block[4 * i + 1] << 8 | block[4 * i + 2] << 16 |
               static_cast<std::uint32_t>(block[4 * i + 3]) << 24;
  }
  auto [a, b, c, d] = state;
  for (int i = 0; i < 64; ++i) {
    std::uint32_t mixed = 0;
    int word = 0;
    // Each quarter of the 64 steps has its own mixing function and its own order of reading the
    // words: step 17 takes word (5 * 17 + 1) % 16 = 6.
    switch (i / 16) {
      case 0: mixed = (b & c) | (~b & d), word = i; break;
      case 1: mixed = (d & b) | (~d & c), word = (5 * i + 1) % 16; break;
      case 2: mixed = b ^ c ^ d, word = (3 * i + 5) % 16; break;
      default: mixed = c ^ (b | ~d), word = (7 * i) % 16; break;
    }
    mixed += a + Sines()[static_cast<std::size_t>(i)] + words[static_cast<std::size_t>(word)];
    a = d;
    d = c;
    c = b;
    // Each quarter cycles through four shifts of its own: step 21 is in quarter 1 at place 1, so
    // it takes kShifts[5], which is 9. The sums wrap at 2^32, as the algorithm needs.
    b += std::rotl(mixed, kShifts[static_cast<std::size_t>(i / 16) * 4 + static_cast<std::size_t>(i % 4)]);
  }
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
}

}  // namespace

std::string Md5Hex(std::string_view bytes) {
  std::array<std::uint32_t, 4> state = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t whole = bytes.size() / 64 * 64;
  for (std::size_t at = 0; at < whole; at += 64) Digest(state, data + at);
  // The rest, a one bit, zeros, and the length in bits: one block or two.
  std::array<unsigned char, 128> tail{};
  const std::size_t rest = bytes.size() - whole;
  std::copy_n(data + whole, rest, tail.begin());
  tail[rest] = 0x80;
  // The 0x80 byte and the eight length bytes need nine bytes after the rest: 55 left over still
  // fit in one block, 56 take a second.
  const std::size_t tail_size = rest < 56 ? 64 : 128;
  const std::uint64_t bits = static_cast<std::uint64_t>(bytes.size()) * 8;
  for (int i = 0; i < 8; ++i)
    tail[tail_size - 8 + static_cast<std::size_t>(i)] = static_cast<unsigned char>(bits >> (8 * i));
  for (std::size_t at = 0; at < tail_size; at += 64) Digest(state, tail.data() + at);

  std::array<unsigned char, 16> digest{};
  for (std::size_t i = 0; i < digest.size(); ++i) digest[i] = static_cast<unsigned char>(state[i / 4] >> (8 * (i % 4)));
  return fmt::format("{:02x}", fmt::join(digest, ""));
}

std::string RandomHex(int bytes) {
  // A negative count becomes zero, which skips the loop and gives empty text.
  std::vector<unsigned char> random(static_cast<std::size_t>(std::max(bytes, 0)));
  // The kernel's own generator, which also seeds every cryptography library's.
  for (std::size_t got = 0; got < random.size();) {
    // The kernel may hand over fewer bytes than asked for, so each round continues behind what has
    // arrived. An interruption by a signal is tried again; any other failure raises.
    const ssize_t read = getrandom(random.data() + got, random.size() - got, 0);
    if (read < 0 && errno == EINTR) continue;
    if (read <= 0) Raise("There are no random bytes");
    got += static_cast<std::size_t>(read);
  }
  return fmt::format("{:02x}", fmt::join(random, ""));
}

}  // namespace kivo
