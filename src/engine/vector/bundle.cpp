#include "engine/vector/bundle.h"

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

Bundle::Bundle(std::string bytes) : bytes_(std::move(bytes)) {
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
  drawings_start_ = bytes_.size() - unpack.bytes.size();
}

std::optional<Drawing> Bundle::Find(uint32_t name_crc) const {
  const auto found = offsets_.find(name_crc);
  if (found == offsets_.end()) return std::nullopt;
  Unpacker unpack{std::string_view(bytes_).substr(std::min(drawings_start_ + found->second, bytes_.size()))};
  Drawing drawing;
  TransferDrawing(unpack, drawing);
  return drawing;
}

void BundleWriter::Add(uint32_t name_crc, const Drawing& drawing) {
  Packer pack;
  TransferDrawing(pack, drawing);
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
