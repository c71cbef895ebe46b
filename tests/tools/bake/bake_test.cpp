/*
 * Runs small steps of its own through the bake and checks what is made again, what is served from
 * earlier runs and what is refused. CopyNotes counts the files really made, and the tests change,
 * spoil or delete notes between calls, so each result rests on what the earlier runs left in the
 * output and cache folders.
 */
#include <atomic>

#include "bake/process.h"
#include "tools/bake/bake_fixture.h"

namespace kivo::bake {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

class BakeTest : public BakeFixture {
 protected:
  /// How many files had to be made.
  int CopyNotes() {
    // The options ask for two threads, so two makers may count at once.
    std::atomic<int> made = 0;
    Run(Step{"notes", 0, [&](Bake& bake) {
               for (const fs::path& file : bake.Files("notes", ".txt")) {
                 // The path is captured by value, since the loop's reference is gone when the
                 // maker runs later.
                 bake.Add({"copies/" + bake.NameOf(file, "notes"), {file}, "1", [&made, file](const fs::path& target) {
                             if (ReadBytes(file) == "bad") throw std::runtime_error("no good");
                             ++made;
                             RunProgram({"cp", file, target});
                           }});
               }
             }});
    return made;
  }
};

TEST_F(BakeTest, MakesOnlyWhatChangedAndRemovesWhatIsGone) {
  Put("notes/a.txt", "one");
  // A shell would split this name at the blank and expand the $(x), so cp must get it as one plain
  // argument.
  Put("notes/deep/b $(x).txt", "two");
  WriteBytes(options_.out / "foreign", "mine");
  EXPECT_EQ(CopyNotes(), 2);
  // The outputs still in the build folder are enough to make nothing again.
  fs::remove_all(options_.cache);
  EXPECT_EQ(CopyNotes(), 0);

  Put("notes/a.txt", "three");
  fs::remove_all(options_.content / "notes/deep");
  EXPECT_EQ(CopyNotes(), 1);
  EXPECT_FALSE(Has("copies/deep"));
  EXPECT_TRUE(Has("foreign"));

  fs::remove_all(options_.out);
  EXPECT_EQ(CopyNotes(), 0) << "the cache serves a fresh build folder";
  EXPECT_EQ(ReadBytes(options_.out / "copies/a"), "three");
}

TEST_F(BakeTest, ReportsEveryFailureEveryTimeAndKeepsTheOldPackage) {
  Put("notes/a.txt", "one");
  CopyNotes();
  Put("notes/a.txt", "bad");
  Put("notes/b.txt", "bad");
  // The second round changes no input: a failure must not pass for finished work.
  for (int attempt = 0; attempt < 2; ++attempt) {
    CopyNotes();
    EXPECT_THAT(bake_->Errors(),
                testing::UnorderedElementsAre(HasSubstr("a.txt: no good"), HasSubstr("b.txt: no good")));
  }
  EXPECT_EQ(ReadBytes(options_.out / "copies/a"), "one");
}

TEST_F(BakeTest, RefusesOutputsThatClashOrEscape) {
  for (const char* second : {"first", "../outside", "/outside"}) {
    EXPECT_FALSE(Run(Step{"two", 0, [&](Bake& bake) {
                            bake.Write("first", "1");
                            bake.Write(second, "2");
                          }}));
  }
}

TEST(RunProgram, FailsWithTheProgramsOwnWords) {
  EXPECT_THAT([] { RunProgram({"cat", "/no/such/file"}); },
              testing::ThrowsMessage<std::exception>(HasSubstr("/no/such")));
  EXPECT_THROW(RunProgram({"no-such-program"}), std::exception);
}

}  // namespace
}  // namespace kivo::bake
