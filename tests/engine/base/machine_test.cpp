#include "engine/base/machine.h"

#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/folders.h"

namespace kivo {
namespace {

/// Whether this process maps the page at `address`.
bool Mapped(const char* address) {
  const int map = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
  uint64_t word = 0;
  const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const bool read = pread(map, &word, sizeof word,
                          static_cast<off_t>(reinterpret_cast<uintptr_t>(address) / page * sizeof word)) == sizeof word;
  close(map);
  return read && (word >> 63) != 0;
}

/// The first byte of each page of a loaded library's code.
std::vector<const char*> ExecutableSegments(std::string_view wanted) {
  struct Search {
    std::string_view wanted;
    std::vector<const char*> pages;
  } search{wanted, {}};
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        auto& search = *static_cast<Search*>(data);
        if (!info->dlpi_name || search.wanted != info->dlpi_name) return 0;
        const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
        for (int at = 0; at < info->dlpi_phnum; ++at) {
          const ElfW(Phdr)& segment = info->dlpi_phdr[at];
          if (segment.p_type != PT_LOAD || (segment.p_flags & PF_X) == 0) continue;
          const uintptr_t start = (info->dlpi_addr + segment.p_vaddr + page - 1) / page * page;
          for (uintptr_t address = start; address + page <= info->dlpi_addr + segment.p_vaddr + segment.p_memsz;
               address += page) {
            search.pages.push_back(reinterpret_cast<const char*>(address));
          }
        }
        return 0;
      },
      &search);
  return search.pages;
}

// Of a file mapped and read whole, the pages still as read are let go, and read again as they were; the one page that
// the process wrote into keeps what it wrote.
TEST(Machine, PagesOfAFileAsReadAreHandedBackAndThoseWrittenStay) {
  const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  const size_t pages = 8;
  std::string contents(pages * page, '\0');
  for (size_t at = 0; at < contents.size(); ++at) contents[at] = static_cast<char>('a' + at / page);
  const std::string path = (test::TemporaryFolder() / "pages").string();
  std::ofstream(path, std::ios::binary) << contents;

  const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(file, 0);
  void* mapped = mmap(nullptr, contents.size(), PROT_READ | PROT_WRITE, MAP_PRIVATE, file, 0);
  close(file);
  ASSERT_NE(mapped, MAP_FAILED);
  auto* bytes = static_cast<char*>(mapped);
  long sum = 0;
  for (size_t at = 0; at < contents.size(); at += page) sum += bytes[at];
  EXPECT_EQ(sum, 8 * 'a' + 28);
  bytes[3 * page + 5] = '!';
  for (size_t index = 0; index < pages; ++index) ASSERT_TRUE(Mapped(bytes + index * page)) << index;

  EXPECT_EQ(HandBackUnchangedFilePages(bytes, contents.size()), (pages - 1) * page);
  for (size_t index = 0; index < pages; ++index) EXPECT_EQ(Mapped(bytes + index * page), index == 3) << index;
  EXPECT_EQ(bytes[3 * page + 5], '!');
  EXPECT_EQ(bytes[3 * page + 6], 'd');
  for (size_t index = 0; index < pages; ++index) EXPECT_EQ(bytes[index * page + 1], 'a' + index) << index;
  munmap(mapped, contents.size());
}

// The program's code goes back to its file, page by page as it was read, and comes back as it runs; a library left
// out keeps every page, and the kernel's own page of calls is never offered.
TEST(Machine, LoadedCodeIsHandedBackOnlyWhereAsked) {
  std::vector<std::string> offered;
  EXPECT_EQ(HandBackLoadedCode([&](std::string_view path, uintptr_t) {
              offered.emplace_back(path);
              return false;
            }),
            0u);
  EXPECT_NE(std::ranges::find(offered, ""), offered.end());
  EXPECT_TRUE(std::ranges::none_of(offered, [](const std::string& path) { return path.find("vdso") != path.npos; }));

  // The C library's code stays as it was, page for page.
  const auto libc =
      std::ranges::find_if(offered, [](const std::string& path) { return path.find("libc.so") != path.npos; });
  ASSERT_NE(libc, offered.end());
  const auto libc_pages = [&] { return std::ranges::count_if(ExecutableSegments(*libc), Mapped); };
  const auto before = libc_pages();
  ASSERT_GT(before, 0);
  EXPECT_GT(HandBackLoadedCode([](std::string_view path, uintptr_t) { return path.empty(); }), 0u);
  EXPECT_GE(libc_pages(), before);
}

// Of the files mapped for reading, those whose path is taken go back to their files and are read again as they were;
// another keeps its pages.
TEST(Machine, FilesMappedForReadingAreHandedBackByTheirPaths) {
  const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  const size_t pages = 4;
  const auto map = [&](const std::string& name, char fill) {
    const std::string path = (test::TemporaryFolder() / name).string();
    std::ofstream(path, std::ios::binary) << std::string(pages * page, fill);
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    void* mapped = mmap(nullptr, pages * page, PROT_READ, MAP_PRIVATE, file, 0);
    close(file);
    EXPECT_NE(mapped, MAP_FAILED);
    const auto* bytes = static_cast<const volatile char*>(mapped);
    for (size_t at = 0; at < pages * page; at += page) EXPECT_EQ(bytes[at], fill);
    return std::pair{path, static_cast<const char*>(mapped)};
  };
  const auto [taken, taken_bytes] = map("taken", 't');
  const auto [kept, kept_bytes] = map("kept", 'k');

  EXPECT_EQ(HandBackMappedFiles([&](std::string_view path) { return path == taken; }), pages * page);
  for (size_t index = 0; index < pages; ++index) {
    EXPECT_FALSE(Mapped(taken_bytes + index * page)) << index;
    EXPECT_TRUE(Mapped(kept_bytes + index * page)) << index;
  }
  EXPECT_EQ(taken_bytes[page + 3], 't');
  munmap(const_cast<char*>(taken_bytes), pages * page);
  munmap(const_cast<char*>(kept_bytes), pages * page);
}

/// The flags of the mapping that holds `address`, as /proc/self/smaps gives them; empty when none does.
std::string FlagsOfMappingAt(const void* address) {
  std::ifstream maps("/proc/self/smaps");
  const auto wanted = reinterpret_cast<uintptr_t>(address);
  bool inside = false;
  for (std::string line; std::getline(maps, line);) {
    const size_t dash = line.find('-');
    if (dash != std::string::npos && dash < line.find(' ') && std::isxdigit(static_cast<unsigned char>(line[0]))) {
      const size_t space = line.find(' ');
      inside = std::stoull(line.substr(0, dash), nullptr, 16) <= wanted &&
               wanted < std::stoull(line.substr(dash + 1, space - dash - 1), nullptr, 16);
    } else if (inside && line.starts_with("VmFlags:")) {
      return line.substr(8) + " ";
    }
  }
  return "";
}

// Where the system gives large pages only to memory that asks, the heap asks for them once it has grown: a step that
// reads a little of each of thousands of things then walks the page tables far less often.
TEST(Machine, TheHeapAsksForLargePagesOnceItGrew) {
  std::ifstream mode("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string modes;
  std::getline(mode, modes);
  if (modes.find("[madvise]") == std::string::npos) GTEST_SKIP() << "large pages here: " << modes;
  AskLargePagesForHeap();
  const auto heap_end = [] { return reinterpret_cast<uintptr_t>(sbrk(0)); };
  const uintptr_t before = heap_end();
  // Blocks small enough to come from the heap itself; 48 MB of them make it grow.
  std::vector<std::unique_ptr<char[]>> blocks;
  for (int block = 0; block < 768; ++block) blocks.push_back(std::make_unique<char[]>(64 << 10));
  const auto last = reinterpret_cast<uintptr_t>(blocks.back().get());
  if (last < before || last >= heap_end()) GTEST_SKIP() << "the allocator keeps no heap of its own here";
  EXPECT_EQ(FlagsOfMappingAt(blocks.back().get()).find(" hg "), std::string::npos);

  AskLargePagesForHeap();
  EXPECT_NE(FlagsOfMappingAt(blocks.back().get()).find(" hg "), std::string::npos);
  // The heap grows by more than it was asked for, so that the next blocks come from room asked for already.
  blocks.push_back(std::make_unique<char[]>(64 << 10));
  EXPECT_NE(FlagsOfMappingAt(blocks.back().get()).find(" hg "), std::string::npos);

  // Once settled, the heap asks for none: the system would gather the pages that the allocator gave back.
  SettleHeapPages();
  EXPECT_EQ(FlagsOfMappingAt(blocks.back().get()).find(" hg "), std::string::npos);
  EXPECT_NE(FlagsOfMappingAt(blocks.back().get()).find(" nh "), std::string::npos);
  // What it grows by from then on asks again.
  for (int block = 0; block < 768; ++block) blocks.push_back(std::make_unique<char[]>(64 << 10));
  AskLargePagesForHeap();
  EXPECT_NE(FlagsOfMappingAt(blocks.back().get()).find(" hg "), std::string::npos);
}

// The libraries that every picture and sound runs are told from the game's own by their names, wherever they lie.
TEST(Machine, PlatformLibrariesAreToldFromTheGamesOwn) {
  for (const char* platform : {"/lib/x86_64-linux-gnu/libc.so.6", "/lib64/ld-linux-x86-64.so.2",
                               "/lib/x86_64-linux-gnu/libstdc++.so.6", "/lib/x86_64-linux-gnu/libSDL2-2.0.so.0",
                               "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/lib/x86_64-linux-gnu/libLLVM-15.so.1",
                               "/usr/lib/x86_64-linux-gnu/pulseaudio/libpulsecommon-16.1.so", "libGLX_mesa.so.0"}) {
    EXPECT_TRUE(IsPlatformLibrary(platform)) << platform;
  }
  for (const char* own : {"", "/lib/x86_64-linux-gnu/libavcodec.so.59", "/lib/x86_64-linux-gnu/libharfbuzz.so.0",
                          "/lib/x86_64-linux-gnu/libcairo.so.2", "/opt/kivo/lib/kivo-movies.so",
                          "/lib/x86_64-linux-gnu/libmpg123.so.0"}) {
    EXPECT_FALSE(IsPlatformLibrary(own)) << own;
  }
}

}  // namespace
}  // namespace kivo
