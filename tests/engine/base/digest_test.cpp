/*
 * Compares Md5Hex with known sums and checks the form and the variety of RandomHex.
 */
#include "engine/base/digest.h"

#include <gtest/gtest.h>

#include <set>

namespace kivo {
namespace {

// RFC 1321's own cases, and lengths on each side of the blocks' edges.
TEST(Digest, Md5GivesTheKnownSums) {
  // MD5 works on blocks of 64 bytes and appends one byte of padding and eight of length. 55 bytes
  // are thus the most that fit one block, and 56 need a second; 119 and 120 are the same edge one
  // block later.
  const std::pair<std::string, const char*> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
      {std::string(55, 'x'), "04364420e25c512fd958a70738aa8f72"},
      {std::string(56, 'x'), "668a72d5ba17f08e62dabcafad6db14b"},
      {std::string(63, 'x'), "7dc2ca208106a2f703567bdff99d8981"},
      {std::string(64, 'x'), "c1bb4f81d892b2d57947682aeb252456"},
      {std::string(119, 'x'), "ab347a5f68c8a443cfcddc633f12c24f"},
      {std::string(120, 'x'), "fb98667f98096de92620b64f46e1c5b5"},
      {std::string(1'000'000, 'a'), "7707d6ae4e027c70eea2a935c2296f21"},
  };
  for (const auto& [bytes, sum] : cases) EXPECT_EQ(Md5Hex(bytes), sum) << bytes.size() << " bytes";
}

// Sixteen bytes give 32 lowercase digits. A set drops duplicates, so it reaches 100 entries only
// if no draw repeats.
TEST(Digest, RandomBytesComeAsTwoDigitsEachAndDoNotRepeat) {
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    const std::string random = RandomHex(16);
    EXPECT_EQ(random.size(), 32u);
    EXPECT_EQ(random.find_first_not_of("0123456789abcdef"), std::string::npos);
    seen.insert(random);
  }
  EXPECT_EQ(seen.size(), 100u);
  // No bytes asked for is a valid request with an empty answer.
  EXPECT_EQ(RandomHex(0), "");
}

}  // namespace
}  // namespace kivo
