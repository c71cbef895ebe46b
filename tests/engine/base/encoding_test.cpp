/*
 * Checks that Base64 survives a round trip and refuses malformed text, and that percent encoding
 * leaves no character that could end a path segment.
 */
#include <gtest/gtest.h>

#include "engine/base/encoding.h"

namespace kivo {
namespace {

TEST(Base64, RoundTripsEveryByteAndRefusesWhatIsNotBase64) {
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  // The lengths 1, 2 and 3 go through each amount of padding, and 256 includes the zero byte.
  for (size_t length : {0, 1, 2, 3, 4, 256}) {
    const std::string bytes = all.substr(0, length);
    EXPECT_EQ(Base64Decode(Base64Encode(bytes)), bytes) << length;
  }
  EXPECT_EQ(Base64Encode("Kivo"), "S2l2bw==");
  EXPECT_EQ(Base64Decode("S2l2bw=="), "Kivo");
  for (const char* bad : {"S2l2bw=", "S2l2b*==", "S2=vbw==", "S2l2b=w=", "====", "not base64!"})
    EXPECT_FALSE(Base64Decode(bad)) << bad;
}

TEST(PercentEncoding, KeepsAnIdInsideItsOneSegment) {
  EXPECT_EQ(PercentEncodePathSegment("a1B2-._~"), "a1B2-._~");
  EXPECT_EQ(PercentEncodePathSegment("clear/"), "clear%2F");
  EXPECT_EQ(PercentEncodePathSegment("remove/X"), "remove%2FX");
  EXPECT_EQ(PercentEncodePathSegment("a b?c#d%"), "a%20b%3Fc%23d%25");
  // Dots stay as they are inside an ID, but this segment alone would mean the parent folder.
  EXPECT_EQ(PercentEncodePathSegment(".."), "%2E%2E");
  EXPECT_EQ(PercentEncodePathSegment("\xC3\xA4"), "%C3%A4");
}

}  // namespace
}  // namespace kivo
