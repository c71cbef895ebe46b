#pragma once

#include <cstdint>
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

  void WriteBool(bool value) { Write<uint8_t>(value ? 1 : 0); }
  void WriteByte(uint8_t value) { Write(value); }
  void WriteInt(int32_t value) { Write(value); }
  void WriteUInt(uint32_t value) { Write(value); }
  void WriteFloat(float value) { Write(value); }
  void WriteDouble(double value) { Write(value); }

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
  uint8_t ReadByte() { return Read<uint8_t>(); }
  int32_t ReadInt() { return Read<int32_t>(); }
  uint32_t ReadUInt() { return Read<uint32_t>(); }
  float ReadFloat() { return Read<float>(); }
  double ReadDouble() { return Read<double>(); }
  /// A count of entries that take at least `bytes_each` each; one that is negative or cannot fit is refused.
  int ReadCount(int bytes_each = 1) {
    const int32_t count = ReadInt();
    if (count < 0 || static_cast<uint64_t>(count) * bytes_each > left_.size()) {
      Raise("A count of {} does not fit before the end of the stream", count);
    }
    return count;
  }

 private:
  std::string_view left_;
};

}  // namespace kivo
