/*
 * Checks a pool of open file streams that is bounded by a capacity, and the saving of scene state
 * to files. The fixture writes seven small files and gives the pool room for five, so a test can
 * fill it and then ask for one more. Handles returned by Acquire count as references while they
 * live, and that decides which streams may be closed.
 */
#include <gmock/gmock.h>

#include "engine/storage/files.h"
#include "engine/storage/paths.h"
#include "scenes/files/cached_file_stream_pool.h"
#include "scenes/files/file_paths.h"
#include "scenes/files/state_io.h"
#include "support/expected_log.h"

namespace kivo {
namespace {

using testing::HasSubstr;
using testing::Not;

// SetUp writes numbers 0 to 6; number 99 is used as a file that does not exist.
Path File(int n) { return Paths::Data() / "pool" / fmt::format("{}.dat", n); }

class FilePool : public testing::Test {
 protected:
  void SetUp() override {
    for (int n = 0; n < 7; ++n) ASSERT_TRUE(Files::Write(File(n), fmt::format("file {}", n)));
  }
  CachedFileStreamPool pool_{5};
};

TEST_F(FilePool, HandsOutOneStreamPerFileAndKeepsItOpen) {
  {
    // Both handles end with this block, yet the stream must still be listed afterwards: dropping
    // the last reference does not close it.
    const ICachedFileStream first = pool_.Acquire(File(0), false);
    const ICachedFileStream second = pool_.Acquire(File(0), false);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first.operator->(), second.operator->());
    EXPECT_EQ(first->ReferenceCount, 2);
    EXPECT_EQ(first->Bytes, "file 0");
  }
  EXPECT_EQ(pool_.ListOpenStreams(), File(0).string() + "\n");
}

TEST_F(FilePool, ClosesTheLeastUsefulStreamToMakeRoom) {
  // This handle stays alive, while those in the loop are dropped at once. Files 0 to 4 fill the
  // five places, so file 5 needs one, and file 1 is the oldest that nobody holds.
  ICachedFileStream held = pool_.Acquire(File(0), false);
  for (int n = 1; n < 5; ++n) pool_.Acquire(File(n), false);
  pool_.Acquire(File(5), false);
  const std::string open = pool_.ListOpenStreams();
  EXPECT_THAT(open, HasSubstr(File(0).string())) << "it is still held";
  EXPECT_THAT(open, Not(HasSubstr(File(1).string()))) << "the oldest of those not held goes";
  EXPECT_THAT(open, HasSubstr(File(5).string()));
  EXPECT_EQ(pool_.Capacity(), 5);
}

TEST_F(FilePool, AFileMadeWhileThePoolIsFullRaisesItsCapacity) {
  for (int n = 0; n < 5; ++n) pool_.Acquire(File(n), false);
  // Passing true lets a missing file be made. Here the pool grows from 5 to 10 instead of closing
  // one of its five idle streams.
  const ICachedFileStream made = pool_.Acquire(Paths::Data() / "pool" / "new.dat", true);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->Bytes, "");
  EXPECT_TRUE(Files::Exists(Paths::Data() / "pool" / "new.dat"));
  EXPECT_EQ(pool_.Capacity(), 10);
  for (int n = 0; n < 5; ++n) EXPECT_THAT(pool_.ListOpenStreams(), HasSubstr(File(n).string()));
}

TEST_F(FilePool, AMissingFileThatIsNotInThePackageIsNone) {
  EXPECT_FALSE(pool_.Acquire(File(99), false));
  EXPECT_FALSE(pool_.Acquire({}, true));
}

TEST(StateFiles, ASaveReplacesTheWholeFileAndAnEmptyTitleHasNone) {
  const Path path = FilePaths::ActiveStatePathForScene("Home");
  ASSERT_TRUE(StateIO::SaveActiveState("Home", std::string(300, 'a')));
  // The second text is shorter on purpose: written over the first without cutting the file, it
  // would leave 200 old bytes at the end.
  ASSERT_TRUE(StateIO::SaveActiveState("Home", std::string(100, 'b')));
  EXPECT_EQ(Files::Read(path), std::string(100, 'b')) << "no old bytes are left behind the new ones";
  test::ExpectLog("invalid scene title");
  EXPECT_FALSE(StateIO::SaveActiveState("", "x"));
  EXPECT_TRUE(StateIO::DeleteActiveState("Home"));
  EXPECT_FALSE(StateIO::LoadActiveState("Home"));
}

}  // namespace
}  // namespace kivo
