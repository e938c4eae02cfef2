// Runs each script of tests/scripts through the real program and checks its last dump against
// the script's expected state. The expected state names only what it checks: every key it has
// must be in the dump with the same value (numbers within 0.05), arrays element by element.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct ScriptRun {
  // Stays -1 when the program could not be started or did not exit normally.
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs the program through a shell and waits for it. popen hands back a single stream, so stdout
// comes through the pipe while stderr goes to a file in workDir, which must already exist. The
// paths are quoted so that spaces in them do not split the command.
ScriptRun RunScript(const fs::path& script, const fs::path& workDir) {
  const fs::path errFile = workDir / "stderr.txt";
  const std::string command = std::string("\"") + SUNPATCH_EXECUTABLE + "\" --script \"" +
                              script.string() + "\" --data-dir \"" + SUNPATCH_SOURCE_DIR +
                              "/data\" --save-dir \"" + (workDir / "saves").string() + "\" 2>\"" +
                              errFile.string() + "\"";
  ScriptRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  size_t read = 0;
  // Read to the end before pclose, which waits for the program: a program blocked on a full pipe
  // would never finish.
  while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    run.out.append(buffer.data(), read);
  const int status = pclose(pipe);
  // pclose returns a wait status, not the exit code, so it has to be unpacked before a test can
  // compare it with 0 or 2.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // Read only after pclose, when the program has finished writing its errors.
  std::ifstream err(errFile);
  std::stringstream text;
  text << err.rdbuf();
  run.err = text.str();
  return run;
}

// Picks the last dump out of a run that may print several. Empty lines are passed over, so
// "a\nb\n\n" gives "b"; text with no filled line gives an empty string, which then fails to parse
// as JSON.
std::string LastLine(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  std::string last;
  while (std::getline(lines, line)) {
    if (!line.empty()) last = line;
  }
  return last;
}

// Every difference between what is expected and what the dump says, with its path.
void Compare(const json& expected, const json& actual, const std::string& path,
             std::vector<std::string>& differences) {
  if (expected.is_object()) {
    if (!actual.is_object()) {
      differences.push_back(path + ": expected an object, found " + actual.dump());
      return;
    }
    // Walks the expected keys only, so extra keys in the dump are no difference. A missing key is
    // noted and the rest are still compared.
    for (const auto& [key, value] : expected.items()) {
      if (!actual.contains(key)) {
        differences.push_back(path + "." + key + ": missing");
        continue;
      }
      Compare(value, actual[key], path + "." + key, differences);
    }
  } else if (expected.is_array()) {
    // Unlike objects, arrays must match in length, since their elements are paired by index; [1,
    // 2] against [1, 2, 3] is one difference.
    if (!actual.is_array() || actual.size() != expected.size()) {
      differences.push_back(path + ": expected " + expected.dump() + ", found " + actual.dump());
      return;
    }
    for (size_t i = 0; i < expected.size(); ++i)
      Compare(expected[i], actual[i], path + "[" + std::to_string(i) + "]", differences);
  } else if (expected.is_number()) {
    // Both sides are compared as doubles, so an expected 3 accepts 3.0 or 3.04 but not 3.06.
    if (!actual.is_number() || std::abs(expected.get<double>() - actual.get<double>()) > 0.05)
      differences.push_back(path + ": expected " + expected.dump() + ", found " + actual.dump());
  } else if (expected != actual) {
    // Strings, booleans and null must match exactly.
    differences.push_back(path + ": expected " + expected.dump() + ", found " + actual.dump());
  }
}

// Runs while the tests are being registered, before any of them starts. The list is sorted because
// a directory is iterated in no fixed order.
std::vector<std::string> ScriptNames() {
  std::vector<std::string> names;
  for (const auto& entry :
       fs::directory_iterator(fs::path(SUNPATCH_SOURCE_DIR) / "tests" / "scripts")) {
    if (entry.path().extension() == ".script") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Gives each script a work folder named after it, so different scripts do not mix their saves. The
// folder is emptied first, in case an earlier run left saves behind.
class ScriptTest : public ::testing::TestWithParam<std::string> {
 protected:
  ScriptTest() : workDir_(fs::temp_directory_path() / ("sunpatch-script-test-" + GetParam())) {
    fs::remove_all(workDir_);
    fs::create_directories(workDir_);
  }
  ~ScriptTest() override {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(workDir_, ignored);
  }
  fs::path workDir_;
};

TEST_P(ScriptTest, EndsInTheExpectedState) {
  const fs::path scripts = fs::path(SUNPATCH_SOURCE_DIR) / "tests" / "scripts";
  const ScriptRun run = RunScript(scripts / (GetParam() + ".script"), workDir_);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // With exceptions off, bad JSON gives a discarded value, so the failure can show the program's
  // whole output.
  const json dump = json::parse(LastLine(run.out), nullptr, false);
  ASSERT_FALSE(dump.is_discarded()) << run.out;
  std::ifstream file(scripts / (GetParam() + ".expected.json"));
  ASSERT_TRUE(file) << "every script has its expected state";
  const json expected = json::parse(file, nullptr, false);
  ASSERT_FALSE(expected.is_discarded());
  // The differences are gathered first and reported one by one, so a single run shows all that is
  // wrong with the state.
  std::vector<std::string> differences;
  Compare(expected, dump, "", differences);
  for (const auto& difference : differences)
    ADD_FAILURE() << difference;
}

// The script's name doubles as the test's name, and GoogleTest takes only letters, digits and
// underscores there, so script files must be named accordingly.
INSTANTIATE_TEST_SUITE_P(Scripts, ScriptTest, ::testing::ValuesIn(ScriptNames()),
                         [](const auto& info) { return info.param; });

TEST(ScriptModeTest, ABadLineStopsTheRunWithItsNumberAndExitTwo) {
  const fs::path dir = fs::temp_directory_path() / "sunpatch-script-test-bad";
  fs::create_directories(dir);
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"new\nfly away\n", "line 2: unknown command \"fly\""},
      {"new\n\nwait soon\n", "line 3: wait: expected a number"},
      {"# no game yet\ntool Hand\n", "line 2: no game is running yet"},
      {"new\naction Jump\n", "line 2: action: no action is called \"Jump\""},
  };
  for (const Case& c : cases) {
    const fs::path script = dir / "bad.script";
    // Opening the file truncates it, so each case replaces the script before it.
    std::ofstream(script) << c.script;
    const ScriptRun run = RunScript(script, dir);
    EXPECT_EQ(run.exitCode, 2) << c.script;
    // Looks for the message anywhere in stderr, so other output around it does not matter.
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

TEST(ScriptModeTest, DumpsCarryEveryFieldOfTheState) {
  const fs::path dir = fs::temp_directory_path() / "sunpatch-script-test-fields";
  fs::create_directories(dir);
  const fs::path script = dir / "fields.script";
  std::ofstream(script) << "new\ndump\n";
  const ScriptRun run = RunScript(script, dir);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Throws on bad JSON, which GoogleTest reports as a failure of this test.
  const json dump = json::parse(LastLine(run.out));
  for (const char* key : {"money", "experience", "level", "day", "gameTime", "season", "dayPart",
                          "paused", "tool", "nextPlant", "bonus", "inventory", "lands", "plants",
                          "weeds", "enemies", "items", "statistics", "unlockedTools"})
    EXPECT_TRUE(dump.contains(key)) << key;
  for (const char* map : {"plantsPlanted", "plantsStolen", "itemsAmount", "objectsBuild",
                          "bugsCaught", "enemiesScared", "miscStats"})
    EXPECT_TRUE(dump["statistics"].contains(map)) << map;
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

}  // namespace
