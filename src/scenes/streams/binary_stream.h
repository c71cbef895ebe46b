#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/base/error.h"

namespace kivo {

// Values are copied as the machine holds them, which is the files' order on every machine that the game is built for.
static_assert(std::endian::native == std::endian::little, "The binary files are little-endian");

/// Writes plain little-endian values into a buffer that starts at 256 bytes and doubles.
class BinaryWriter {
 public:
  template <class T>
    requires std::is_trivially_copyable_v<T>
  void Write(const T& value) {
    Append(&value, sizeof value);
  }

  void WriteBool(bool value) { Write<uint8_t>(value ? 1 : 0); }
  void WriteByte(uint8_t value) { Write(value); }
  void WriteInt(int32_t value) { Write(value); }
  void WriteUInt(uint32_t value) { Write(value); }
  void WriteFloat(float value) { Write(value); }
  void WriteDouble(double value) { Write(value); }
  /// The bytes of the text alone, without its length.
  void WriteChars(std::string_view text) { Append(text.data(), text.size()); }

  std::string_view Written() const { return {buffer_.data(), length_}; }
  /// With the zeros that follow what was written.
  const std::string& WholeBuffer() const { return buffer_; }

 private:
  void Append(const void* bytes, std::size_t count) {
    while (buffer_.size() < length_ + count) buffer_.resize(buffer_.size() * 2);
    std::memcpy(buffer_.data() + length_, bytes, count);
    length_ += count;
  }

  static constexpr std::size_t kFirstCapacity = 256;

  std::string buffer_ = std::string(kFirstCapacity, '\0');
  std::size_t length_ = 0;
};

/// Reads what a BinaryWriter wrote, and raises at the end of the bytes, saying where.
class BinaryReader {
 public:
  explicit BinaryReader(std::string_view bytes) : left_(bytes), size_(bytes.size()) {}

  template <class T>
    requires(std::is_trivially_copyable_v<T> && !std::is_same_v<T, bool>)
  T Read() {
    T value;
    if (left_.size() < sizeof value) RaiseAtEnd();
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
  /// The next `count` bytes, which must all be there.
  std::string_view ReadChars(uint64_t count) {
    if (left_.size() < count) RaiseAtEnd();
    const std::string_view chars = left_.substr(0, count);
    left_.remove_prefix(count);
    return chars;
  }
  /// A count of entries that take at least `bytes_each` each; one that is negative or cannot fit is refused.
  int ReadCount(int bytes_each = 1) {
    const int32_t count = ReadInt();
    if (count < 0 || static_cast<uint64_t>(count) * bytes_each > left_.size()) {
      Raise("A count of {} at byte {} does not fit before the end of the stream", count, Position() - sizeof count);
    }
    return count;
  }
  /// How many bytes have been read.
  std::size_t Position() const { return size_ - left_.size(); }

 private:
  [[noreturn]] void RaiseAtEnd() const {
    Raise("Unable to read beyond the end of the stream at byte {} of {}", Position(), size_);
  }

  std::string_view left_;
  std::size_t size_;
};

}  // namespace kivo
