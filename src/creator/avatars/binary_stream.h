#pragma once

#include <cstring>
#include <string>
#include <string_view>

#include "engine/base/error.h"

namespace kivo {

/// Writes plain little-endian values into a buffer that starts at 256 bytes and doubles.
class BinaryWriter {
 public:
  template <class T>
    requires std::is_trivially_copyable_v<T>
  void Write(const T& value) {
    while (buffer_.size() < length_ + sizeof value) buffer_.resize(buffer_.size() * 2);
    std::memcpy(buffer_.data() + length_, &value, sizeof value);
    length_ += sizeof value;
  }

  std::string_view Written() const { return {buffer_.data(), length_}; }
  /// With the zeros that follow what was written.
  const std::string& WholeBuffer() const { return buffer_; }

 private:
  static constexpr std::size_t kFirstCapacity = 256;

  std::string buffer_ = std::string(kFirstCapacity, '\0');
  std::size_t length_ = 0;
};

/// Reads what a BinaryWriter wrote, and raises at the end of the bytes.
class BinaryReader {
 public:
  explicit BinaryReader(std::string_view bytes) : left_(bytes) {}

  template <class T>
    requires(std::is_trivially_copyable_v<T> && !std::is_same_v<T, bool>)
  T Read() {
    T value;
    if (left_.size() < sizeof value) Raise("Unable to read beyond the end of the stream");
    std::memcpy(&value, left_.data(), sizeof value);
    left_.remove_prefix(sizeof value);
    return value;
  }
  bool ReadBool() { return Read<unsigned char>() != 0; }

 private:
  std::string_view left_;
};

}  // namespace kivo
