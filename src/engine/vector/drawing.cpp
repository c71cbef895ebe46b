/*
 * Leaves the checksum to zlib, seeded with 0; no bytes give 0.
 */
#include "engine/vector/drawing.h"

#include <zlib.h>

namespace kivo::svg {

uint32_t Crc32(std::string_view bytes) {
  return static_cast<uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

}  // namespace kivo::svg
