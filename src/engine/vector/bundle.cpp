/*
 * Packs drawings into one string of bytes and finds them again. BundleWriter collects packed
 * drawings and their offsets, and Bytes puts a checksummed header and the index before them.
 * Bundle checks the whole once on construction, keeps just the index unpacked, and lets Find
 * unpack a single drawing. The same Transfer functions serve writer and reader, so a change to one
 * changes the format on both sides.
 */
#include "engine/vector/bundle.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/vector/packing.h"

namespace kivo::svg {

namespace {

constexpr uint32_t kMagic = 0x4756534b;  // "KSVG"
constexpr uint32_t kVersion = 1;

// Each layout is written once and serves both packing and unpacking.
void TransferIndex(auto& transfer, auto& index) {
  transfer.Count(index);
  for (auto& [name_crc, offset] : index) transfer(name_crc, offset);
}

void TransferDrawing(auto& transfer, auto& drawing) {
  transfer.Count(drawing);
  for (auto& shape : drawing) {
    auto& [a, b, c, d, e, f] = shape.transform;
    transfer(a, b, c, d, e, f, shape.fill_rule, shape.user_type, shape.hides, shape.stroke.width);
    // The width goes first because it decides whether these three follow; a fill leaves them out
    // and comes back with the defaults.
    if (shape.stroke.width > 0) transfer(shape.stroke.cap, shape.stroke.join, shape.stroke.miter_limit);

    auto& paint = shape.paint;
    transfer(paint.kind, paint.translucent, paint.color.r, paint.color.g, paint.color.b, paint.color.a);
    if (paint.kind != PaintKind::Solid) {
      transfer(paint.gradient_hash);
      for (auto& parameter : paint.parameters) transfer(parameter);
    }

    transfer.Count(shape.contours);
    for (auto& contour : shape.contours) {
      transfer(contour.closed);
      transfer.Count(contour.points);
      for (auto& point : contour.points) transfer(point.x, point.y);
    }
  }
}

}  // namespace

Bundle::Bundle(std::string bytes) {
  // The string sits on the heap under shared ownership, so the view into it stays valid when the
  // bundle is copied or moved.
  const auto held = std::make_shared<const std::string>(std::move(bytes));
  storage_ = held;
  bytes_ = *held;
  ReadIndex();
}

Bundle::Bundle(std::shared_ptr<const void> storage, std::string_view bytes)
    : storage_(std::move(storage)), bytes_(bytes) {
  ReadIndex();
}

void Bundle::ReadIndex() {
  Unpacker unpack{bytes_};
  uint32_t magic = 0;
  uint32_t version = 0;
  uint32_t checksum = 0;
  unpack(magic, version, checksum);
  if (magic != kMagic || version != kVersion) throw DamagedData("not a bundle of this version");
  if (checksum != Crc32(unpack.bytes)) throw DamagedData("the checksum is wrong");
  std::vector<std::pair<uint32_t, uint32_t>> index;
  TransferIndex(unpack, index);
  offsets_.insert(index.begin(), index.end());
  // Offsets count from here, the first byte after the index. With two entries that is 12 + 4 + 2 *
  // 8 = 32.
  drawings_start_ = bytes_.size() - unpack.bytes.size();
}

Bundle Bundle::Map(const std::filesystem::path& file) {
  const auto fail = [&](int error, const char* what) {
    return std::system_error(error, std::generic_category(), std::string("Cannot ") + what + " " + file.string());
  };
  const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) throw fail(errno, "open");
  struct stat facts{};
  const bool known = fstat(descriptor, &facts) == 0;
  const auto size = known ? static_cast<size_t>(facts.st_size) : 0;
  void* start = size == 0 ? MAP_FAILED : mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
  // Saved before close, which may set errno itself.
  const int error = errno;
  close(descriptor);
  if (!known) throw fail(error, "read");
  // An empty file cannot be mapped; without a header, the constructor throws DamagedData for it.
  if (size == 0) return Bundle(std::string());
  if (start == MAP_FAILED) throw fail(error, "map");
  // The pointer owns the mapping before the index is read, so a bad checksum still unmaps it.
  Bundle bundle(std::shared_ptr<const void>(start, [size](const void* at) { munmap(const_cast<void*>(at), size); }),
                {static_cast<const char*>(start), size});
  // Checking the sum brought in every page; each drawing is read again from the file when it is asked for.
  madvise(start, size, MADV_DONTNEED);
  bundle.mapped_ = true;
  return bundle;
}

std::optional<Drawing> Bundle::Find(uint32_t name_crc) const {
  const auto found = offsets_.find(name_crc);
  if (found == offsets_.end()) return std::nullopt;
  // Clamped so that an offset past the end leaves no bytes and Unpacker throws DamagedData, where
  // substr would throw std::out_of_range.
  const size_t start = std::min(drawings_start_ + found->second, bytes_.size());
  Unpacker unpack{bytes_.substr(start)};
  Drawing drawing;
  TransferDrawing(unpack, drawing);
  if (mapped_) HandBack(start, bytes_.size() - unpack.bytes.size());
  return drawing;
}

void Bundle::HandBack(size_t start, size_t end) const {
  // Reading a page of a mapped file brings in its neighbours too, up to this many bytes around it.
  constexpr size_t kBroughtAround = 64 * 1024;
  const auto base = reinterpret_cast<uintptr_t>(bytes_.data());
  // Rounded outwards to whole blocks but held inside the mapping, since a block may begin before
  // it. With a base that is a multiple of 64 KiB, bytes 70000 to 80000 of a large file give back
  // 65536 to 131072.
  const uintptr_t from = std::max((base + start) / kBroughtAround * kBroughtAround, base);
  const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t to = std::min((base + end + kBroughtAround - 1) / kBroughtAround * kBroughtAround,
                                (base + bytes_.size() + page - 1) / page * page);
  if (from < to) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}

void BundleWriter::Add(uint32_t name_crc, const Drawing& drawing) {
  Packer pack;
  TransferDrawing(pack, drawing);
  // The packed bytes are the key. After two different drawings of 40 bytes each, at 0 and 40, a
  // third that equals the first gets 0 again.
  const auto [stored, is_new] = stored_.try_emplace(pack.bytes, static_cast<uint32_t>(drawings_.size()));
  if (is_new) drawings_ += pack.bytes;
  offsets_[name_crc] = stored->second;
}

std::string BundleWriter::Bytes() const {
  Packer body;
  TransferIndex(body, offsets_);
  body.bytes += drawings_;
  Packer header;
  header(kMagic, kVersion, Crc32(body.bytes));
  return header.bytes + body.bytes;
}

}  // namespace kivo::svg
