/*
 * Converts a guid between 32 hexadecimal digits and two 64-bit halves, the first 16 digits going
 * to GUIDPart1. Both ways in check IsValid first, so ParseHalf need not handle errors.
 */
#include "core/identity/guid_struct.h"

#include <charconv>

#include "engine/data/node.h"

namespace kivo {

namespace {

int64_t ParseHalf(std::string_view digits) {
  // Parsed as unsigned, since halves from 8000000000000000 upwards do not fit int64_t; sixteen Fs
  // become -1.
  uint64_t bits = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), bits, 16);
  return static_cast<int64_t>(bits);
}

}  // namespace

GUIDStruct::GUIDStruct(std::string_view text) {
  if (!IsValid(text)) Raise("{} is not a valid guid!", text);
  GUIDPart1 = ParseHalf(text.substr(0, GUID_LENGTH / 2));
  GUIDPart2 = ParseHalf(text.substr(GUID_LENGTH / 2));
}

bool GUIDStruct::IsValid(std::string_view text) {
  return text.size() == GUID_LENGTH && text.find_first_not_of("0123456789abcdefABCDEF") == text.npos;
}

std::string GUIDStruct::GetGUID() const {
  return fmt::format("{:016X}{:016X}", static_cast<uint64_t>(GUIDPart1), static_cast<uint64_t>(GUIDPart2));
}

int32_t GUIDStruct::GetHashCode() const {
  const int64_t both = GUIDPart1 ^ GUIDPart2;
  // Folds the upper 32 bits into the lower: parts 0x100000002 and 0 give 2 ^ 1 = 3.
  return static_cast<int32_t>(both ^ (both >> 32));
}

void FromNode(const Node& node, GUIDStruct& value) {
  if (!GUIDStruct::IsValid(node.Text())) node.Fail("expected 32 hexadecimal digits");
  value = GUIDStruct(node.Text());
}

Node ToNode(const GUIDStruct& value) { return Node::FromText(value.GetGUID()); }

}  // namespace kivo
