// The executable run as a player or a modder runs it.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadFile;
using test_support::TempDir;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The code stays -1 if the program could not be started by fork or was ended by a signal, so a
// crash does not look like an ordinary failure with code 1.
struct ProcessResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// The sanitizers reserve far more address space than any limit a test would set: there the
// tests run without one.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSpaceLimitWorks = false;
#elif defined(__has_feature)
// Clang's way to ask, where GCC defines __SANITIZE_ADDRESS__. It needs a branch of its own,
// because a compiler without __has_feature could not parse the expression.
constexpr bool kAddressSpaceLimitWorks = !__has_feature(address_sanitizer);
#else
constexpr bool kAddressSpaceLimitWorks = true;
#endif

// Runs build/sunpatch with `args`, its output going to files in `temp`; with `addressSpace`
// bytes of memory at most if that is not 0.
ProcessResult RunGame(const TempDir& temp, const std::vector<std::string>& args,
                      rlim_t addressSpace = 0) {
  // Each run in the same folder overwrites these two files, which is why the result holds their
  // text and not their paths.
  const fs::path outPath = temp.Path() / "stdout.txt";
  const fs::path errPath = temp.Path() / "stderr.txt";
  const pid_t pid = fork();
  if (pid == 0) {
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The child leaves with _exit so that it does not run the test program's exit handlers or
    // flush its copied buffers a second time. The codes tell the steps apart: 126 for the output
    // files, 125 for the memory limit and 127 for a program that could not be run.
    if (out < 0 || err < 0) _exit(126);
    if (addressSpace != 0) {
      // Set in the child after the fork, so the test program keeps its own limit. It stays in
      // force across execv.
      const rlimit limit{addressSpace, addressSpace};
      if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(125);
    }
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    // A game that starts runs without a display or speakers and keeps its saves here.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The final 1 replaces a value from the surrounding environment, so a test cannot write to
    // real saves. The two drivers above pass 0 and give way to a value that is already set.
    setenv("SUNPATCH_SAVE_DIR", (temp.Path() / "saves").c_str(), 1);
    // Nor does it touch the player's own settings and window.
    setenv("XDG_CONFIG_HOME", (temp.Path() / "config").c_str(), 1);
    std::vector<char*> argv;
    std::string program = SUNPATCH_EXECUTABLE;
    argv.push_back(program.data());
    // execv wants pointers to writable characters, so the arguments are copied. The copies must
    // not be added to or moved once their pointers are taken.
    std::vector<std::string> copies = args;
    for (auto& arg : copies)
      argv.push_back(arg.data());
    // execv finds the end of the list by this null pointer.
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached just when execv fails, since on success it does not return.
    _exit(127);
  }
  ProcessResult run;
  int status = 0;
  // Waiting comes before reading the files, which are complete once the program has ended.
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
    run.exitCode = WEXITSTATUS(status);
  }
  run.out = ReadFile(outPath);
  run.err = ReadFile(errPath);
  return run;
}

// GoogleTest makes a new fixture for each test, so tests do not share the folder, but several runs
// within one test do.
class CommandLineTest : public ::testing::Test {
 protected:
  // A copy of the shipped data folder to break.
  fs::path CopyOfData() {
    // Tests change this copy and leave the source data as it is for the others.
    const fs::path data = temp.Path() / "data";
    fs::copy(test_support::SourceData(), data, fs::copy_options::recursive);
    return data;
  }

  TempDir temp;
};

TEST_F(CommandLineTest, VersionPrintsTheNameAndVersion) {
  const ProcessResult run = RunGame(temp, {"--version"});
  // The program's own error text is added to the failure message here and below, as the exit code
  // alone says little.
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(run.out, StartsWith("Sunpatch "));
}

TEST_F(CommandLineTest, CheckContentPassesOnTheShippedData) {
  const ProcessResult run = RunGame(temp, {"--check-content"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(run.out, StartsWith("content ok: "));
  EXPECT_THAT(run.out, HasSubstr(" plants, "));
  EXPECT_THAT(run.out, HasSubstr(" tasks, "));
  // Even a warning on stderr would fail this test.
  EXPECT_EQ(run.err, "");
}

TEST_F(CommandLineTest, CheckContentReadsTheFolderGiven) {
  const fs::path data = CopyOfData();
  // Shows two things: the folder given is the one read, and a missing task file counts as no tasks
  // rather than as an error.
  fs::remove(data / "content" / "tasks.json");
  const ProcessResult run = RunGame(temp, {"--check-content", "--data-dir", data.string()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr(" 0 tasks, "));
}

TEST_F(CommandLineTest, CheckContentFailsWithTheMessageOnABrokenFolder) {
  const fs::path data = CopyOfData();
  const fs::path plants = data / "content" / "plants.json";
  std::string text = ReadFile(plants);
  // The 10 is the length of the text searched for. If the data no longer holds it, replace throws
  // and the test fails. The first match has to be in the first plant, as the message below names
  // plants[0].
  text.replace(text.find("\"cost\": 5,"), 10, "\"cost\": \"five\",");
  test_support::WriteFile(plants, text);

  const ProcessResult run = RunGame(temp, {"--check-content", "--data-dir", data.string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_THAT(run.err, HasSubstr(plants.string() + ":"));
  EXPECT_THAT(run.err, HasSubstr("plants[0].cost: expected a whole number"));
  // One message, one line.
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

// The file holds 200,000 brackets on a single line, hence the ":1:" in the message. The exact
// message shows that the depth limit of 16 stopped the reader, and not a lack of memory or stack.
// Where the limit works the run gets 256 MiB, otherwise 0, which means no limit.
TEST_F(CommandLineTest, CheckContentRefusesDeepNestingInLittleMemory) {
  const fs::path data = CopyOfData();
  const fs::path game = data / "content" / "game.json";
  test_support::WriteFile(game, std::string(100000, '[') + std::string(100000, ']'));
  const ProcessResult run = RunGame(temp, {"--check-content", "--data-dir", data.string()},
                                    kAddressSpaceLimitWorks ? 256u * 1024 * 1024 : 0);
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_EQ(run.err,
            "content error: " + game.string() + ":1: lists and objects nest more than 16 deep\n");
}

struct DataFault {
  std::string name;
  // The file to break, under the data folder, and what to do to it.
  std::string file;
  // Gets the full path in the copied folder, which may be a folder itself, as in "NoTextsFolder".
  std::function<void(const fs::path& file)> breakIt;
  // What the message says after "FILE".
  std::string message;
};

// GoogleTest uses this to print the parameter, which would otherwise show up as raw bytes.
std::ostream& operator<<(std::ostream& out, const DataFault& fault) {
  return out << fault.name;
}

// Replaces the first `from` in the file.
std::function<void(const fs::path&)> Replace(std::string from, std::string to) {
  // Captured by value, because the function runs long after the arguments of Replace are gone.
  return [from, to](const fs::path& file) {
    std::string text = ReadFile(file);
    const size_t at = text.find(from);
    // Leaves just this lambda. The failure is recorded, but the calling test goes on with the file
    // unchanged.
    ASSERT_NE(at, std::string::npos) << from;
    test_support::WriteFile(file, text.replace(at, from.size(), to));
  };
}

class CheckContentDataTest : public ::testing::TestWithParam<DataFault> {
 protected:
  TempDir temp;
};

// Breaks one file in a fresh copy, then expects code 1, nothing on stdout and a single line on
// stderr. The path and the fault's message are searched for as one string, so they must follow
// each other directly.
TEST_P(CheckContentDataTest, NamesTheFileAndLine) {
  const DataFault& fault = GetParam();
  const fs::path data = temp.Path() / "data";
  fs::copy(test_support::SourceData(), data, fs::copy_options::recursive);
  const fs::path file = data / fault.file;
  fault.breakIt(file);
  const ProcessResult run = RunGame(temp, {"--check-content", "--data-dir", data.string()});
  EXPECT_EQ(run.exitCode, 1) << run.out;
  EXPECT_EQ(run.out, "");
  EXPECT_THAT(run.err, HasSubstr(file.string() + fault.message)) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    TextsAndBindings, CheckContentDataTest,
    ::testing::Values(
        DataFault{"TextThatIsANumber", "locale/de.json", Replace("{\n", "{\n  \"a_number\": 5,\n"),
                  ":2: \"a_number\" is not a text"},
        DataFault{"TextsThatAreNoJson", "locale/en.json", Replace("{\n", "{\n\n  oops\n"), ":3:"},
        DataFault{"TextGivenTwice", "locale/en.json",
                  Replace("{\n", "{\n  \"x\": \"1\",\n  \"x\": \"2\",\n"),
                  ":3: x: the key \"x\" is given twice"},
        DataFault{"NoEnglish", "locale/en.json", [](const fs::path& file) { fs::remove(file); },
                  ": no such file"},
        DataFault{"NoTextsFolder", "locale", [](const fs::path& folder) { fs::remove_all(folder); },
                  ": no such folder"},
        DataFault{"BindingOfAnUnknownType", "input/actions.json",
                  Replace("\"type\": \"Button\"", "\"type\": \"Buton\""),
                  ":8: actions[0]: action 'Menu' has an unknown type"},
        DataFault{"BindingThatIsANumber", "input/actions.json",
                  Replace("\"Keyboard/Escape\"", "\"Keyboard/Escape\", 5"),
                  ":9: actions[0].bindings.KeyboardMouse[1]: expected a path or an object"},
        DataFault{"BindingsThatAreNoJson", "input/actions.json", Replace("\"actions\"", "actions"),
                  ":7:"},
        DataFault{"NoBindings", "input/actions.json",
                  [](const fs::path& file) { fs::remove(file); }, ": no such file"}),
    [](const auto& info) { return info.param.name; });

TEST_F(CommandLineTest, AScriptThatIsAFolderFails) {
  fs::create_directory(temp.Path() / "scripts");
  const ProcessResult run = RunGame(temp, {"--script", (temp.Path() / "scripts").string()});
  // Any failing code will do here, unlike the content checks, which expect exactly 1.
  EXPECT_NE(run.exitCode, 0);
  EXPECT_THAT(run.err, HasSubstr("scripts: is a folder, not a script"));
}

TEST_F(CommandLineTest, AMissingDataFolderFails) {
  const ProcessResult run =
      RunGame(temp, {"--check-content", "--data-dir", (temp.Path() / "none").string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.err, HasSubstr("no such data folder"));
}

// The second run leaves out --check-content to show that an ordinary start also stops at broken
// content. It needs no --frames, as it is expected to end by itself while loading.
TEST_F(CommandLineTest, TheGameStartsWithItsVersionAndLoadsTheContent) {
  ProcessResult run = RunGame(temp, {"--frames", "1"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(run.out, StartsWith("Sunpatch "));

  const fs::path data = CopyOfData();
  // The list is cut off after its opening bracket, so it is not valid JSON.
  test_support::WriteFile(data / "content" / "items.json", "{\"items\": [");
  run = RunGame(temp, {"--data-dir", data.string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.err, HasSubstr("items.json:1:"));
}

TEST_F(CommandLineTest, AnUnknownFlagIsRefused) {
  const ProcessResult run = RunGame(temp, {"--frobnicate"});
  EXPECT_NE(run.exitCode, 0);
  // The message has to repeat the flag, so that a typing mistake can be spotted.
  EXPECT_THAT(run.err, HasSubstr("--frobnicate"));
}

TEST_F(CommandLineTest, TheGamesCommentaryReachesTheTerminalOnlyWhenAskedFor) {
  // A new game logs the items it files away, "poop" among them.
  const ProcessResult quiet = RunGame(temp, {"--frames", "60"});
  const ProcessResult verbose = RunGame(temp, {"--frames", "60", "--verbose"});
  // The codes matter for the last check: a quiet run that broke off early would lack the word as
  // well.
  EXPECT_EQ(quiet.exitCode, 0) << quiet.err;
  EXPECT_EQ(verbose.exitCode, 0) << verbose.err;
  EXPECT_THAT(verbose.err, HasSubstr("poop"));
  EXPECT_THAT(quiet.err, ::testing::Not(HasSubstr("poop")));
}

}  // namespace

namespace {

// Plays a short script to get a save in slot 0, exports it, then imports the file into slot 1 and,
// once damaged, into slot 2. The steps build on each other, so the setup uses ASSERT to stop at
// the first failure.
TEST_F(CommandLineTest, ASlotIsExportedToOneFileAndImportedIntoAnother) {
  const fs::path saves = temp.Path() / "farm";
  const fs::path script = temp.Path() / "play.script";
  // The unnamed stream closes at the end of the statement, so the script is fully written before
  // the game reads it.
  std::ofstream(script) << "new\nmoney 50\nsave\n";
  ASSERT_EQ(RunGame(temp, {"--script", script.string(), "--save-dir", saves.string()}).exitCode, 0);
  const std::string file = (temp.Path() / "farm.sunpatch").string();
  const auto exported = RunGame(temp, {"--save-dir", saves.string(), "save", "export", "0", file});
  ASSERT_EQ(exported.exitCode, 0) << exported.err;
  EXPECT_THAT(exported.out, HasSubstr("exported"));

  // Runs an import of the same file into the given slot, with extra flags put at the end.
  const auto into = [&](const char* slot, std::vector<std::string> more = {}) {
    std::vector<std::string> args{"--save-dir", saves.string(), "save", "import", file, slot};
    args.insert(args.end(), more.begin(), more.end());
    return RunGame(temp, args);
  };
  EXPECT_EQ(into("1").exitCode, 0);
  // The import must give back the save byte for byte.
  EXPECT_EQ(ReadFile(saves / "slot1" / "save.dat"), ReadFile(saves / "slot0" / "save.dat"));
  // Slot 1 is now taken, so the same command is refused and points to --force, with which it then
  // goes through.
  const auto again = into("1");
  EXPECT_EQ(again.exitCode, 1);
  EXPECT_THAT(again.err, HasSubstr("--force"));
  EXPECT_EQ(into("1", {"--force"}).exitCode, 0);

  std::string damaged = ReadFile(file);
  // Flips two bits of the middle byte. XOR with a value other than 0 is sure to change it, and the
  // file keeps its length, so the damage has to be found from the contents.
  damaged[damaged.size() / 2] ^= 0x41;
  std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged;
  const auto refused = into("2");
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_THAT(refused.err, HasSubstr("damaged"));
  // A refused import must not leave a save behind in the empty slot.
  EXPECT_FALSE(fs::exists(saves / "slot2" / "save.dat"));
}

}  // namespace
