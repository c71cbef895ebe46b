#pragma once

#include <bit>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace kivo::svg {

static_assert(std::endian::native == std::endian::little, "Bundles are little-endian");

/// A bundle or gradient table that is cut short or is not one at all.
struct DamagedData : std::runtime_error {
  using std::runtime_error::runtime_error;
};

template <class T>
concept Scalar = std::is_arithmetic_v<T> || std::is_enum_v<T>;

/// Appends numbers to a string of bytes.
struct Packer {
  std::string bytes;

  void operator()(const Scalar auto&... values) {
    (bytes.append(reinterpret_cast<const char*>(&values), sizeof values), ...);
  }
  void Count(const auto& list) { (*this)(static_cast<uint32_t>(list.size())); }
};

/// Reads back what a Packer wrote, and throws DamagedData rather than read past the end.
struct Unpacker {
  std::string_view bytes;

  void operator()(Scalar auto&... values) { (Read(values), ...); }

  /// Sizes the list. Every element takes at least a byte, which bounds what a damaged count can allocate.
  void Count(auto& list) {
    uint32_t count = 0;
    Read(count);
    Require(count);
    list.resize(count);
  }

 private:
  void Require(size_t size) const {
    if (size > bytes.size()) throw DamagedData("the data ends too early");
  }
  void Read(bool& value) {
    uint8_t byte = 0;
    Read(byte);
    value = byte != 0;
  }
  void Read(auto& value) {
    Require(sizeof value);
    std::memcpy(&value, bytes.data(), sizeof value);
    bytes.remove_prefix(sizeof value);
  }
};

}  // namespace kivo::svg
