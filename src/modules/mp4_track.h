#pragma once

// The pictures of an .mp4 file's first video track, read from the file's own index, so that the movie module needs
// no container library (and none of the network and disc libraries that FFmpeg's brings in).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kivo {

struct Mp4Sample {
  std::uint64_t offset = 0;
  std::uint32_t size = 0;
  /// In the track's ticks, with the edit list's start taken off, as the pictures are shown.
  std::int64_t decode_time = 0;
  std::int64_t show_time = 0;
  bool key = false;
};

struct Mp4Track {
  /// The codec's four letters as the file names it ("avc1" or "avc3") and its configuration ("avcC").
  std::string codec;
  std::vector<std::uint8_t> configuration;
  int width = 0;
  int height = 0;
  /// Ticks a second.
  std::uint32_t timescale = 0;
  /// In ticks.
  std::int64_t duration = 0;
  std::vector<Mp4Sample> samples;
  /// The file, whose bytes the samples point into.
  std::vector<std::uint8_t> bytes;

  /// Nothing where the file cannot be read, is no .mp4 file, or has no video track that can be shown.
  static std::optional<Mp4Track> Read(const std::filesystem::path& file);
  static std::optional<Mp4Track> Parse(std::vector<std::uint8_t> bytes);

  /// The sample to decode from to show the picture due at this tick: the last key sample at or before it, else the
  /// first.
  std::size_t KeyBefore(std::int64_t tick) const;
};

}  // namespace kivo
