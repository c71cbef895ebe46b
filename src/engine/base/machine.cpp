#include "engine/base/machine.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

namespace kivo {

int SystemMemoryMegabytes() { return static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> 20); }

size_t HandBackUnchangedFilePages(const void* start, size_t size) {
  const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t from = reinterpret_cast<uintptr_t>(start) / page * page;
  const uintptr_t to = (reinterpret_cast<uintptr_t>(start) + size + page - 1) / page * page;
  if (from >= to) return 0;
  const int map = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
  if (map < 0) return 0;
  // One word a page: bit 63 says it is in memory, bit 61 that it is a file's page (not the process's own copy).
  constexpr uint64_t kPresent = uint64_t{1} << 63, kFilePage = uint64_t{1} << 61;
  std::vector<uint64_t> words((to - from) / page);
  const auto wanted = static_cast<ssize_t>(words.size() * sizeof(uint64_t));
  const bool read = pread(map, words.data(), static_cast<size_t>(wanted),
                          static_cast<off_t>(from / page * sizeof(uint64_t))) == wanted;
  close(map);
  if (!read) return 0;
  size_t handed = 0;
  for (size_t at = 0; at < words.size();) {
    const auto unchanged = [&](size_t index) {
      return (words[index] & (kPresent | kFilePage)) == (kPresent | kFilePage);
    };
    if (!unchanged(at)) {
      ++at;
      continue;
    }
    size_t end = at;
    while (end < words.size() && unchanged(end)) ++end;
    if (madvise(reinterpret_cast<void*>(from + at * page), (end - at) * page, MADV_DONTNEED) == 0) {
      handed += (end - at) * page;
    }
    at = end;
  }
  return handed;
}

}  // namespace kivo
