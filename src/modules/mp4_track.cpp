/*
 * Turns the bytes of an .mp4 file into a list of samples with offsets, sizes, times and key marks
 * for one video track. Read loads the file and hands it to Parse, which walks the boxes below
 * "moov" with BoxesIn, Child and Find and takes the first video track that it can read in full.
 * ReadSamples joins the separate sample tables into one list, and Parse then shifts the times by
 * what EditStart returns. Box spans and sample offsets count from the start of the one buffer, so
 * they still hold after Parse moves it into the track as its last step.
 */
#include "modules/mp4_track.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string_view>

namespace kivo {
namespace {

/// Larger files are refused: the game's movies are a few kilobytes.
constexpr std::uintmax_t kMostBytes = 256u << 20;

/// A span of the file, read big-endian; every read past its end gives zeros and marks it spoilt.
class Reader {
 public:
  // The end is cut to the buffer, so a span that claims more cannot lead a read outside it. A
  // begin past the end is allowed: Left then gives 0.
  Reader(const std::vector<std::uint8_t>& bytes, std::size_t begin, std::size_t end)
      : bytes_(bytes), at_(begin), end_(std::min(end, bytes.size())) {}

  bool Ok() const { return ok_; }
  bool AtEnd() const { return at_ >= end_; }
  std::size_t At() const { return at_; }
  std::size_t End() const { return end_; }
  std::size_t Left() const { return end_ > at_ ? end_ - at_ : 0; }

  // Checks the full width first, so a number is never put together from part of its bytes: with 3
  // bytes left, Number(4) gives 0, moves to the end and clears Ok.
  std::uint64_t Number(int width) {
    if (Left() < static_cast<std::size_t>(width)) {
      ok_ = false;
      at_ = end_;
      return 0;
    }
    std::uint64_t number = 0;
    for (int i = 0; i < width; ++i) number = number << 8 | bytes_[at_++];
    return number;
  }
  std::uint32_t U32() { return static_cast<std::uint32_t>(Number(4)); }
  std::uint16_t U16() { return static_cast<std::uint16_t>(Number(2)); }
  std::uint8_t U8() { return static_cast<std::uint8_t>(Number(1)); }
  // Stops at the end and clears Ok when too little is left, so callers can skip and read several
  // fields and test Ok once afterwards.
  void Skip(std::size_t count) {
    if (Left() < count) ok_ = false;
    at_ = std::min(at_ + count, end_);
  }

 private:
  const std::vector<std::uint8_t>& bytes_;
  std::size_t at_;
  std::size_t end_;
  bool ok_ = true;
};

struct Box {
  std::string type;
  /// The box's content, after its header.
  std::size_t begin = 0;
  std::size_t end = 0;
};

/// The boxes within a span, in order; nothing more once one is malformed.
std::vector<Box> BoxesIn(const std::vector<std::uint8_t>& bytes, std::size_t begin, std::size_t end) {
  std::vector<Box> boxes;
  Reader reader(bytes, begin, end);
  while (reader.Left() >= 8) {
    const std::size_t start = reader.At();
    std::uint64_t size = reader.U32();
    const std::uint32_t type = reader.U32();
    // A size of 1 means that the real size follows in 8 bytes, which makes the header 16 bytes
    // long instead of 8. A size of 0 means that the box runs to the end of the span.
    if (size == 1) size = reader.Number(8);
    if (size == 0) size = reader.End() - start;
    const std::size_t header = reader.At() - start;
    // The size includes the header, so a smaller one is malformed; refusing it also keeps the loop
    // moving forward. A box at 100 with size 24 has its content from 108 to 124.
    if (!reader.Ok() || size < header || size > reader.End() - start) break;
    const char name[4] = {static_cast<char>(type >> 24), static_cast<char>(type >> 16), static_cast<char>(type >> 8),
                          static_cast<char>(type)};
    boxes.push_back({std::string(name, 4), start + header, start + static_cast<std::size_t>(size)});
    reader.Skip(static_cast<std::size_t>(size) - header);
  }
  return boxes;
}

// Gives the first match among the direct children; boxes deeper down are not searched.
std::optional<Box> Child(const std::vector<std::uint8_t>& bytes, const Box& parent, std::string_view type) {
  for (const Box& box : BoxesIn(bytes, parent.begin, parent.end)) {
    if (box.type == type) return box;
  }
  return std::nullopt;
}

/// The box at the end of a path of types below `parent`.
std::optional<Box> Find(const std::vector<std::uint8_t>& bytes, Box parent,
                        std::initializer_list<std::string_view> path) {
  for (std::string_view type : path) {
    const std::optional<Box> child = Child(bytes, parent, type);
    if (!child) return std::nullopt;
    parent = *child;
  }
  return parent;
}

/// A full box's entries: after its version and flags, a count, then that many entries. Zero where the count cannot
/// be right.
std::uint32_t Entries(Reader& reader, std::size_t entry_bytes, std::uint8_t* version = nullptr) {
  const std::uint8_t read_version = reader.U8();
  if (version) *version = read_version;
  reader.Skip(3);
  const std::uint32_t count = reader.U32();
  // Dividing what is left avoids the overflow that multiplying the count could bring. With 40
  // bytes left and entries of 8, a count of 5 is accepted and 6 gives 0, so the caller's loop does
  // not run.
  return reader.Ok() && count <= reader.Left() / entry_bytes ? count : 0;
}

/// Reads the sample table of a video track; false where it is not whole.
bool ReadSamples(const std::vector<std::uint8_t>& bytes, const Box& table, Mp4Track& track) {
  const auto box = [&](std::string_view type) { return Child(bytes, table, type); };
  const std::optional<Box> sizes = box("stsz"), times = box("stts"), chunks = box("stsc");
  std::optional<Box> offsets = box("stco");
  const bool wide_offsets = !offsets;
  if (!offsets) offsets = box("co64");
  if (!sizes || !times || !chunks || !offsets) return false;

  Reader size_reader(bytes, sizes->begin, sizes->end);
  size_reader.Skip(4);
  const std::uint32_t same_size = size_reader.U32();
  const std::uint32_t count = size_reader.U32();
  // A shared size other than zero means that no size table follows; otherwise 4 bytes per sample
  // have to be there.
  if (!size_reader.Ok() || count == 0 || (same_size == 0 && count > size_reader.Left() / 4)) return false;
  // With a shared size no table limits the count, so the file's length does, before resize
  // allocates for it.
  if (count > bytes.size()) return false;
  track.samples.resize(count);
  for (Mp4Sample& sample : track.samples) sample.size = same_size ? same_size : size_reader.U32();

  // Each run of samples lasts so many ticks; the composition offsets say when each is shown.
  Reader time_reader(bytes, times->begin, times->end);
  std::int64_t tick = 0;
  std::size_t index = 0;
  for (std::uint32_t run = 0, runs = Entries(time_reader, 8); run < runs; ++run) {
    // The tick carries on from run to run: 3 samples of 10 ticks and 2 of 20 get the times 0, 10,
    // 20, 30 and 50. Runs that go beyond count are cut off, and too few fail the check after the
    // loop.
    const std::uint32_t run_count = time_reader.U32(), delta = time_reader.U32();
    for (std::uint32_t i = 0; i < run_count && index < count; ++i, tick += delta) {
      track.samples[index++].decode_time = tick;
    }
  }
  if (index != count) return false;
  for (Mp4Sample& sample : track.samples) sample.show_time = sample.decode_time;
  if (const std::optional<Box> shifts = box("ctts")) {
    Reader shift_reader(bytes, shifts->begin, shifts->end);
    std::uint8_t version = 0;
    index = 0;
    for (std::uint32_t run = 0, runs = Entries(shift_reader, 8, &version); run < runs; ++run) {
      const std::uint32_t run_count = shift_reader.U32(), raw = shift_reader.U32();
      // Version 0 holds unsigned shifts, other versions signed ones, where 0xFFFFFFFF means one
      // tick earlier. Samples that no run reaches keep their decode time.
      const std::int64_t shift = version == 0 ? static_cast<std::int64_t>(raw) : static_cast<std::int32_t>(raw);
      for (std::uint32_t i = 0; i < run_count && index < count; ++i) track.samples[index++].show_time += shift;
    }
  }

  std::vector<std::uint64_t> chunk_offsets;
  Reader offset_reader(bytes, offsets->begin, offsets->end);
  for (std::uint32_t i = 0, all = Entries(offset_reader, wide_offsets ? 8 : 4); i < all; ++i) {
    chunk_offsets.push_back(offset_reader.Number(wide_offsets ? 8 : 4));
  }
  // Runs of chunks that hold so many samples each, from a first chunk (counted from 1) to the next run's.
  Reader chunk_reader(bytes, chunks->begin, chunks->end);
  struct Run {
    std::uint32_t first, samples;
  };
  std::vector<Run> runs;
  for (std::uint32_t i = 0, all = Entries(chunk_reader, 12); i < all; ++i) {
    const std::uint32_t first = chunk_reader.U32(), samples = chunk_reader.U32();
    chunk_reader.Skip(4);
    // Starting at 1 or above keeps first - 1 from wrapping, and the rising order lets each run end
    // where the next begins.
    if (first == 0 || (!runs.empty() && first <= runs.back().first)) return false;
    runs.push_back({first, samples});
  }
  index = 0;
  for (std::size_t run = 0; run < runs.size() && index < count; ++run) {
    // With runs {1, 3} and {4, 2} and 5 chunks, last is 3 for the first run: chunks 0 to 2 hold 3
    // samples each, chunks 3 and 4 hold 2 each, 13 in all.
    const std::size_t last = run + 1 < runs.size() ? runs[run + 1].first - 1 : chunk_offsets.size();
    for (std::size_t chunk = runs[run].first - 1; chunk < last && chunk < chunk_offsets.size(); ++chunk) {
      std::uint64_t offset = chunk_offsets[chunk];
      for (std::uint32_t i = 0; i < runs[run].samples && index < count; ++i) {
        Mp4Sample& sample = track.samples[index++];
        sample.offset = offset;
        offset += sample.size;
        // Samples lie back to back in a chunk. The offset is tested first, as the subtraction
        // would wrap if it lay past the end of the file.
        if (sample.offset > bytes.size() || sample.size > bytes.size() - sample.offset) return false;
      }
    }
  }
  if (index != count) return false;

  // Without a list of key samples, every sample is one.
  if (const std::optional<Box> keys = box("stss")) {
    Reader key_reader(bytes, keys->begin, keys->end);
    for (std::uint32_t i = 0, all = Entries(key_reader, 4); i < all; ++i) {
      const std::uint32_t number = key_reader.U32();
      // Key samples are numbered from 1; numbers outside the list are ignored.
      if (number >= 1 && number <= count) track.samples[number - 1].key = true;
    }
  } else {
    for (Mp4Sample& sample : track.samples) sample.key = true;
  }
  return true;
}

/// The media time at which the track's first edit starts showing it: the pictures held back for reordering.
std::int64_t EditStart(const std::vector<std::uint8_t>& bytes, const Box& track) {
  const std::optional<Box> edits = Find(bytes, track, {"edts", "elst"});
  if (!edits) return 0;
  Reader reader(bytes, edits->begin, edits->end);
  // The version is looked at ahead of Entries because it decides the entry size that Entries
  // needs: 8 + 8 + 4 bytes for version 1, 4 + 4 + 4 otherwise.
  const std::uint8_t version = edits->end > edits->begin ? bytes[edits->begin] : 0;
  const std::uint32_t count = edits->end > edits->begin ? Entries(reader, version == 1 ? 20 : 12) : 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    reader.Number(version == 1 ? 8 : 4);
    // The conditional yields an unsigned 64-bit value, so a 32-bit -1 becomes all ones and the
    // outer cast makes it -1 again. Without the inner cast it would be 4294967295 and pass for a
    // start time.
    const auto start =
        static_cast<std::int64_t>(version == 1 ? reader.Number(8) : static_cast<std::int32_t>(reader.U32()));
    reader.Skip(4);
    // An empty edit (-1) only delays the track; the first that shows media says where it starts.
    if (start >= 0) return start;
  }
  return 0;
}

}  // namespace

std::optional<Mp4Track> Mp4Track::Read(const std::filesystem::path& file) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size > kMostBytes) return std::nullopt;
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  return Parse(std::move(bytes));
}

std::optional<Mp4Track> Mp4Track::Parse(std::vector<std::uint8_t> bytes) {
  // A made-up box around the whole buffer lets Child search the top level like any other.
  const Box file{"file", 0, bytes.size()};
  const std::optional<Box> movie = Child(bytes, file, "moov");
  if (!movie) return std::nullopt;
  for (const Box& box : BoxesIn(bytes, movie->begin, movie->end)) {
    if (box.type != "trak") continue;
    const std::optional<Box> handler = Find(bytes, box, {"mdia", "hdlr"});
    const std::optional<Box> header = Find(bytes, box, {"mdia", "mdhd"});
    const std::optional<Box> table = Find(bytes, box, {"mdia", "minf", "stbl"});
    if (!handler || !header || !table) continue;
    Reader handler_reader(bytes, handler->begin, handler->end);
    handler_reader.Skip(8);
    if (handler_reader.U32() != 0x76696465) continue;  // "vide"

    Mp4Track track;
    Reader header_reader(bytes, header->begin, header->end);
    const std::uint8_t version = header_reader.U8();
    // Flags and two dates come before the timescale: 3 + 8 + 8 bytes in version 1, 3 + 4 + 4
    // otherwise.
    header_reader.Skip(version == 1 ? 19 : 11);
    track.timescale = header_reader.U32();
    track.duration = static_cast<std::int64_t>(header_reader.Number(version == 1 ? 8 : 4));
    if (!header_reader.Ok() || track.timescale == 0) continue;

    // The first sample description: a visual one, with the codec's configuration among its boxes.
    const std::optional<Box> descriptions = Child(bytes, *table, "stsd");
    if (!descriptions) continue;
    // Skips version, flags and the entry count. If the box is shorter than that, the span is empty
    // and so is the list.
    const std::vector<Box> entries = BoxesIn(bytes, descriptions->begin + 8, descriptions->end);
    if (entries.empty()) continue;
    const Box& entry = entries.front();
    Reader entry_reader(bytes, entry.begin, entry.end);
    entry_reader.Skip(24);
    track.width = entry_reader.U16();
    track.height = entry_reader.U16();
    constexpr std::size_t kVisualEntryBytes = 78;
    if (!entry_reader.Ok() || entry.end - entry.begin < kVisualEntryBytes) continue;
    const std::optional<Box> configuration =
        Child(bytes, {entry.type, entry.begin + kVisualEntryBytes, entry.end}, "avcC");
    if ((entry.type != "avc1" && entry.type != "avc3") || !configuration) continue;
    track.codec = entry.type;
    track.configuration.assign(bytes.begin() + static_cast<std::ptrdiff_t>(configuration->begin),
                               bytes.begin() + static_cast<std::ptrdiff_t>(configuration->end));
    // On failure the half-filled track is dropped and the next one tried; bytes is still whole,
    // since it is moved away just before the return.
    if (!ReadSamples(bytes, *table, track)) continue;

    const std::int64_t start = EditStart(bytes, box);
    // Decode times can become negative here: with a start of 1024, a sample decoded at 0 and shown
    // at 1024 gets -1024 and 0.
    for (Mp4Sample& sample : track.samples) {
      sample.decode_time -= start;
      sample.show_time -= start;
    }
    track.bytes = std::move(bytes);
    return track;
  }
  return std::nullopt;
}

// Stops at the first sample decoded after the tick, which needs decode times in rising order, as
// ReadSamples writes them. With key samples decoded at 0 and 300, tick 299 finds the first and 300
// the second. With no match or no samples the result is 0.
std::size_t Mp4Track::KeyBefore(std::int64_t tick) const {
  std::size_t found = 0;
  for (std::size_t i = 0; i < samples.size() && samples[i].decode_time <= tick; ++i) {
    if (samples[i].key) found = i;
  }
  return found;
}

}  // namespace kivo
