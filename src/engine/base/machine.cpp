/*
 * Lowers the process's resident memory and steers the heap's page size through Linux's /proc and
 * /sys files and madvise. HandBackLoadedCode and HandBackMappedFiles only choose address ranges,
 * from the loader's list and from the process's map; both leave the work to
 * HandBackUnchangedFilePages. The two heap functions share the state in `heap`:
 * AskLargePagesForHeap sets it up and moves its end along, and SettleHeapPages does nothing until
 * that has happened.
 */
#include "engine/base/machine.h"

#include <fcntl.h>
#include <link.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace kivo {
namespace {

/// The heap as AskLargePagesForHeap saw it: where it began (0 before it first looked, 1 where it does nothing) and
/// where it ended.
struct {
  uintptr_t from = 0;
  uintptr_t seen_to = 0;
} heap;

// The file lists every mode with the current one in brackets, as in "always [madvise] never". When
// it can't be read the text is empty and the answer is false.
bool LargePagesOnlyWhenAsked() {
  std::ifstream mode("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string modes((std::istreambuf_iterator<char>(mode)), std::istreambuf_iterator<char>());
  return modes.find("[madvise]") != std::string::npos;
}

}  // namespace

// The product is taken in long before the shift: 4194304 pages of 4096 bytes give 16384.
int SystemMemoryMegabytes() { return static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> 20); }

size_t HandBackUnchangedFilePages(const void* start, size_t size) {
  const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  // Rounds outward to whole pages. With pages of 4096, start 5000 and size 100 give 4096 to 8192,
  // one page.
  const uintptr_t from = reinterpret_cast<uintptr_t>(start) / page * page;
  const uintptr_t to = (reinterpret_cast<uintptr_t>(start) + size + page - 1) / page * page;
  if (from >= to) return 0;
  const int map = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
  if (map < 0) return 0;
  // One word a page: bit 63 says it is in memory, bit 61 that it is a file's page (not the process's own copy).
  constexpr uint64_t kPresent = uint64_t{1} << 63, kFilePage = uint64_t{1} << 61;
  std::vector<uint64_t> words((to - from) / page);
  const auto wanted = static_cast<ssize_t>(words.size() * sizeof(uint64_t));
  // The words are indexed by page number, 8 bytes each: address 12288 is page 3, at offset 24. A
  // short read counts as a failure, since the words it left at zero would say nothing about their
  // pages.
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
    // Joins neighbouring unchanged pages into one call. If pages 0, 1 and 3 are unchanged and 2 is
    // not, there are two calls, for 8192 and 4096 bytes.
    size_t end = at;
    while (end < words.size() && unchanged(end)) ++end;
    if (madvise(reinterpret_cast<void*>(from + at * page), (end - at) * page, MADV_DONTNEED) == 0) {
      handed += (end - at) * page;
    }
    at = end;
  }
  return handed;
}

size_t HandBackLoadedCode(const std::function<bool(std::string_view path, uintptr_t base)>& which) {
  struct Walk {
    const std::function<bool(std::string_view, uintptr_t)>& which;
    size_t handed = 0;
  } walk{which};
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        auto& walk = *static_cast<Walk*>(data);
        const std::string_view path = info->dlpi_name ? info->dlpi_name : "";
        // The kernel's own page of calls is not a file's.
        if (path.find("linux-vdso") != path.npos || !walk.which(path, info->dlpi_addr)) return 0;
        for (int at = 0; at < info->dlpi_phnum; ++at) {
          const ElfW(Phdr)& segment = info->dlpi_phdr[at];
          // Writable segments are passed over whole; code and read-only data lie in the others.
          if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W) != 0) continue;
          walk.handed += HandBackUnchangedFilePages(reinterpret_cast<const void*>(info->dlpi_addr + segment.p_vaddr),
                                                    segment.p_memsz);
        }
        // Zero carries the walk on to the next object; any other value would end it.
        return 0;
      },
      &walk);
  return walk.handed;
}

size_t HandBackMappedFiles(const std::function<bool(std::string_view path)>& which) {
  std::ifstream maps("/proc/self/maps");
  size_t handed = 0;
  // "start-end perms offset device inode path", the path alone for a file's mapping.
  for (std::string line; std::getline(maps, line);) {
    std::istringstream fields(line);
    std::string range, perms, offset, device, inode, path;
    fields >> range >> perms >> offset >> device >> inode;
    // Takes the rest of the line, so a path with spaces stays whole. An anonymous mapping leaves
    // it empty, and names such as "[heap]" fail the test for a leading slash below.
    std::getline(fields >> std::ws, path);
    // Of perms, the second letter is the write right and the fourth tells private from shared:
    // "r-xp" passes, "rw-p" and "r--s" do not.
    if (path.empty() || path.front() != '/' || perms.size() < 4 || perms[1] == 'w' || perms[3] != 'p' || !which(path)) {
      continue;
    }
    const size_t dash = range.find('-');
    if (dash == range.npos) continue;
    const uintptr_t from = std::stoull(range.substr(0, dash), nullptr, 16);
    const uintptr_t to = std::stoull(range.substr(dash + 1), nullptr, 16);
    if (from < to) handed += HandBackUnchangedFilePages(reinterpret_cast<const void*>(from), to - from);
  }
  return handed;
}

void AskLargePagesForHeap() {
  constexpr int kGrowth = 32 << 20;
  if (heap.from == 1) return;
  if (heap.from == 0) {
    // mallopt answers 0 when it fails. Either way the 1 is final, so later calls return at once.
    if (!LargePagesOnlyWhenAsked() || mallopt(M_TOP_PAD, kGrowth) == 0) {
      heap.from = 1;
      return;
    }
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    heap.from = heap.seen_to = reinterpret_cast<uintptr_t>(sbrk(0)) / page * page;
  }
  // Without a heap of its own (under a sanitizer, say) the end never moves.
  const auto end = reinterpret_cast<uintptr_t>(sbrk(0));
  // The end is stored even when the heap shrank, so that memory it regrows is asked for again:
  // seen at 100 MB, then trimmed to 80, then grown to 112, the last call asks for 80 to 112.
  const uintptr_t grown_from = std::exchange(heap.seen_to, end);
  if (end <= grown_from) return;
  // Of what it grew by, only the allocation that asked for it is written yet.
  const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  // madvise refuses a start that is not on a page boundary, and the heap's end need not be on one.
  const uintptr_t start = grown_from / page * page;
  madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

void SettleHeapPages() {
  if (heap.from <= 1) return;
  // Moves the mark to the present end, so that the next AskLargePagesForHeap asks only for later
  // growth and doesn't undo this.
  heap.seen_to = reinterpret_cast<uintptr_t>(sbrk(0));
  if (heap.seen_to > heap.from) madvise(reinterpret_cast<void*>(heap.from), heap.seen_to - heap.from, MADV_NOHUGEPAGE);
}

bool IsPlatformLibrary(std::string_view path) {
  // Beginnings of file names. The size must match the entries: a spare one would be an empty text,
  // with which every name starts. The dot in "libc." keeps out names such as "libcurl.so.4".
  static constexpr std::array<std::string_view, 45> kPlatform = {
      // The C and C++ runtimes.
      "ld-linux", "libc.", "libm.", "libstdc++", "libgcc_s", "libpthread", "libdl.", "librt.",
      // The window and the sound.
      "libSDL2", "libX", "libxcb", "libxkbcommon", "libwayland", "libdecor", "libdbus", "libsystemd", "libgcrypt",
      "libgpg-error", "liblz4", "liblzma", "libzstd", "libasound", "libpulse", "libpipewire",
      // The graphics driver and what it brings.
      "libGL", "libEGL", "libOpenGL", "libgbm", "libglapi", "libdrm", "swrast_dri", "libgallium", "libLLVM", "libz3",
      "libxml2", "libicu", "libedit", "libtinfo", "libffi", "libelf", "libsensors", "libexpat", "libxshmfence",
      "libbsd", "libmd."};
  const size_t slash = path.find_last_of('/');
  const std::string_view name = slash == path.npos ? path : path.substr(slash + 1);
  return std::ranges::any_of(kPlatform, [&](std::string_view start) { return name.starts_with(start); });
}

}  // namespace kivo
