#include "engine/base/machine.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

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

}  // namespace
}  // namespace kivo
