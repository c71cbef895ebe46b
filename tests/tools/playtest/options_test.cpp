/*
 * Runs kivo-playtest as a process of its own, feeds it a script through a shell pipe and checks
 * its exit status and printed text. Play does this for every test here, with errors and ordinary
 * output joined into one string. The expected texts are spelled out exactly, down to the spacing
 * of the help and the order of the JSON keys, so a change to either shows up here.
 */
#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

namespace kivo {
namespace {

/// What kivo-playtest prints with these arguments for a script given on its standard input, and whether it passed.
std::pair<bool, std::string> Play(const std::string& arguments, const std::string& script) {
  // The program is looked for beside the running test's own binary, so the folder the tests are
  // started from does not matter.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "kivo-playtest";
  // The shell's printf turns each \n of the script into a line's end. The script stands between
  // single quotes and is printf's format, so it can hold no single quote, and a percent sign would
  // be read as a directive. The status is that of the pipe's last command, kivo-playtest.
  FILE* run = popen(("printf '" + script + "' | " + program.string() + " " + arguments + " 2>&1").c_str(), "r");
  std::string printed;
  char chunk[4096];
  for (size_t count = 0; (count = fread(chunk, 1, sizeof chunk, run)) > 0;) printed.append(chunk, count);
  return {pclose(run) == 0, printed};
}

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  // Moves on by one character, so overlapping finds count too: "aa" is in "aaa" twice.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(PlaytestOptions, TheHelpListsTheFlagsAndARestartHandsThemOn) {
  const auto [helped, help] = Play("--help", "");
  EXPECT_TRUE(helped);
  EXPECT_THAT(help, testing::HasSubstr("Options:\n"
                                       "  -h,--help                   Print this help message and exit\n"
                                       "  --data-dir TEXT             Where the world is saved; a fresh temporary "
                                       "folder by default\n"
                                       "  --seed INT                  For everything that is left to chance\n"
                                       "  --size TEXT                 The screen, as WIDTHxHEIGHT\n"
                                       "  --lang TEXT                 The player's language\n"
                                       "  --verbose                   Show the whole log\n\n"));
  EXPECT_THAT(help, testing::Not(testing::HasSubstr("--lines-done")));

  // The next process shows the whole log too, on the same temporary world, which the last one takes away.
  const auto [passed, printed] = Play("--verbose --lang de --seed 5 --size 640x480 -", "wait 1\\nrestart\\nwait 1\\n");
  EXPECT_TRUE(passed) << printed;
  // Once only, as the second process finds the world already begun; a fresh world after the
  // restart would make it 2.
  EXPECT_EQ(Count(printed, "RUNNING FOR THE FIRST TIME!"), 1) << printed;
  // Once from each process, which shows that --verbose reached the second.
  EXPECT_EQ(Count(printed, "PlaysetPlugin: reading the apps"), 2) << printed;
  std::smatch world;
  // Takes the path from its first slash through the temporary folder's name. It has to be found,
  // as the checks below use it.
  ASSERT_TRUE(std::regex_search(printed, world, std::regex("/[^ ]*kivo-playtest-[^/ ]*/"))) << printed;
  // If the second process had made a folder of its own, the general count would be higher than the
  // count for this one.
  EXPECT_EQ(Count(printed, world.str()), Count(printed, "/kivo-playtest-")) << "one world for both";
  EXPECT_FALSE(std::filesystem::exists(world.str()));
}

TEST(PlaytestCommands, TheVersionAnswerTakesItsWordsAndTheAuditWritesEachFindingUnderItsKeys) {
  const auto [served, refusal] = Play("-", "serve version bogus\\n");
  EXPECT_FALSE(served);
  // The dash is the script's name, as it came from standard input, and 1 is its line.
  EXPECT_EQ(refusal,
            "-:1: serve version bogus: serve version takes update, lock-app, lock-store or none, not 'bogus'\n");
  EXPECT_TRUE(Play("-", "serve version lock-store\\nserve version none\\n").first);

  const auto [audited, printed] = Play("-", "goto AuditRoom\\naudit --json\\n");
  // The audit's findings are no failure of the script: it passes here with 2 problems reported.
  EXPECT_TRUE(audited) << printed;
  EXPECT_THAT(printed, testing::HasSubstr(R"({"kind": "tap", "path": "Bell", "found": ["sounds boing", "changes"], )"
                                          R"("problems": []})"));
  EXPECT_THAT(printed, testing::HasSubstr(R"({"kind": "tap", "path": "MuteStar", "found": [], )"
                                          R"("problems": ["a tap does nothing that shows or sounds"]})"));
  EXPECT_THAT(printed, testing::HasSubstr(R"({"scene": "AuditRoom", "objects": [{"kind": "drag", )"));
  EXPECT_THAT(printed, testing::HasSubstr(R"(]}], "summary": "AuditRoom: 5 things (2 drag, 2 tap, 1 holds); )"
                                          R"(2 problems in 2 of them"})"
                                          "\n"));
}

TEST(PlaytestCommands, TheDumpWritesEachObjectUnderItsKeysBeforeItsChildren) {
  const auto [dumped, printed] = Play("-", "goto AuditRoom\\ndump MainCamera\\n");
  EXPECT_TRUE(dumped) << printed;
  EXPECT_THAT(printed, testing::HasSubstr(R"({"scene": "AuditRoom", "objects": [{"path": "MainCamera", )"
                                          R"("position": [0, 0, -1000], "active": true, "components": {"Camera": {)"));
  // The child follows its parent in one flat list, and its path, not nesting, tells whose child it
  // is.
  EXPECT_THAT(printed, testing::HasSubstr(R"(}}}, {"path": "MainCamera/Ears", "position": [0, 0, -10], )"
                                          R"("active": true, "components": {"AudioListener": {}}}]})"
                                          "\n"));
}

}  // namespace
}  // namespace kivo
