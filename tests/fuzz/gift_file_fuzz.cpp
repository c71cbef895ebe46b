// Feeds arbitrary bytes to the reader of the gift file; what it reads must write back as it was read.
//
//   ninja -C build/fuzz fuzz_gift_file && build/fuzz/bin/fuzz_gift_file -max_total_time=60

#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "online/gifts/gift_serialization_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kivo;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fuzz::Refused([&] {
    const GiftsSaveData read = GiftSerializationManager::Deserialize(bytes);
    const std::string written = GiftSerializationManager::Serialize(read);
    if (GiftSerializationManager::Serialize(GiftSerializationManager::Deserialize(written)) != written)
      __builtin_trap();
  });
  return 0;
}
