/*
 * Exercises save folder lookup, atomic file replacement and the settings file against a real
 * temporary folder. Each test gets an empty folder of its own, and environment variables are
 * changed through SetEnv, which records the old value so that the fixture can put it back. File
 * tests look at the folder afterwards as well as at the return value, since a leftover temporary
 * file would otherwise go unnoticed.
 */
#include "engine/storage/storage.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/storage/atomic_file.h"
#include "engine/storage/settings.h"

namespace {

namespace fs = std::filesystem;

class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep test processes running side by side out of each
    // other's folders.
    dir = fs::temp_directory_path() /
          ("sunpatch-storage-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was killed may have left a folder of the same name, so it is emptied before use.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Sets an environment variable for one test and puts it back after.
  void SetEnv(const char* name, const char* value) {
    // Null when the variable is unset, which is kept apart from an empty value so that it can be
    // unset again later.
    const char* old = std::getenv(name);
    // The text is copied before the change below, because the pointer from getenv may not survive
    // setenv.
    saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~StorageTest() override {
    // Undone newest first: when a test sets one variable twice, as with SUNPATCH_SAVE_DIR, the
    // value from before the test is written last and stays.
    for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
      if (it->second) {
        ::setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        ::unsetenv(it->first.c_str());
      }
    }
  }

  fs::path dir;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(StorageTest, SaveFolderComesFromFlagThenEnvironmentThenXdgThenHome) {
  SetEnv("SUNPATCH_SAVE_DIR", "/env/saves");
  SetEnv("XDG_DATA_HOME", "/xdg");
  SetEnv("HOME", "/home/player");
  EXPECT_EQ(engine::Storage::ResolveRoot("/flag"), fs::path("/flag"));
  EXPECT_EQ(engine::Storage::ResolveRoot(std::nullopt), fs::path("/env/saves"));
  SetEnv("SUNPATCH_SAVE_DIR", nullptr);
  EXPECT_EQ(engine::Storage::ResolveRoot(std::nullopt), fs::path("/xdg/sunpatch"));
  // An empty value counts as unset, so the lookup moves on to HOME.
  SetEnv("XDG_DATA_HOME", "");
  EXPECT_EQ(engine::Storage::ResolveRoot(std::nullopt),
            fs::path("/home/player/.local/share/sunpatch"));
  // A default-made Storage has no root even though the environment could supply one; the lookup is
  // a separate call.
  EXPECT_FALSE(engine::Storage().HasRoot());
}

TEST_F(StorageTest, AtomicWriteReplacesTheFileAndLeavesNothingBeside) {
  const fs::path file = dir / "save.dat";
  std::string error;
  ASSERT_TRUE(engine::AtomicFile::Write(file, "first", error)) << error;
  ASSERT_TRUE(engine::AtomicFile::Write(file, "second", error)) << error;
  EXPECT_EQ(engine::AtomicFile::Read(file, error), "second");
  ASSERT_TRUE(engine::AtomicFile::Copy(file, dir / "save_backup.dat", error)) << error;
  EXPECT_EQ(engine::AtomicFile::Read(dir / "save_backup.dat", error), "second");
  // The file and its backup are the two entries; a temporary left by any of the writes would make
  // it three.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}

TEST_F(StorageTest, FailedWriteKeepsTheOldFile) {
  const fs::path file = dir / "save.dat";
  std::string error;
  ASSERT_TRUE(engine::AtomicFile::Write(file, "kept", error));
  // A missing folder and a folder standing where the file should go both fail cleanly, leave no
  // temporary file behind and touch nothing else.
  EXPECT_FALSE(engine::AtomicFile::Write(dir / "missing" / "x.dat", "lost", error));
  // With the parent folder missing, the write already stops at its temporary file; below, it gets
  // as far as the rename.
  EXPECT_NE(error.find("cannot create a temporary file"), std::string::npos) << error;
  fs::create_directories(dir / "taken" / "inside");
  EXPECT_FALSE(engine::AtomicFile::Write(dir / "taken", "lost", error));
  EXPECT_NE(error.find("cannot rename"), std::string::npos) << error;
  EXPECT_EQ(engine::AtomicFile::Read(file, error), "kept");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()),
            2);  // save.dat, taken
}

TEST_F(StorageTest, StaleTemporariesOfAKilledWriteAreRemoved) {
  // The stream is a temporary object, so the file is written and closed by the end of this
  // statement.
  std::ofstream(dir / ".save.dat.tmp-Ab12Cd") << "half";
  std::ofstream(dir / "save.dat") << "whole";
  engine::AtomicFile::RemoveStaleTemporaries(dir);
  EXPECT_FALSE(fs::exists(dir / ".save.dat.tmp-Ab12Cd"));
  EXPECT_TRUE(fs::exists(dir / "save.dat"));
}

TEST_F(StorageTest, SettingsKeepIntsAndFloatsWithDefaults) {
  const fs::path path = dir / "config" / "settings.json";
  std::string error;
  {
    // Opening succeeds although neither the file nor its `config` folder exists yet. The inner
    // scope ends this object before the second one reads the file.
    engine::Settings settings;
    ASSERT_TRUE(settings.Open(path, error)) << error;
    EXPECT_EQ(settings.GetInt("Autosave", 1), 1);
    EXPECT_FLOAT_EQ(settings.GetFloat("MusicVolume", 0.75f), 0.75f);
    ASSERT_TRUE(settings.SetInt("Autosave", 0));
    ASSERT_TRUE(settings.SetFloat("MusicVolume", 0.25f));
  }
  engine::Settings again;
  ASSERT_TRUE(again.Open(path, error)) << error;
  EXPECT_EQ(again.GetInt("Autosave", 1), 0);
  EXPECT_FLOAT_EQ(again.GetFloat("MusicVolume", 0.75f), 0.25f);
  EXPECT_EQ(again.GetInt("MusicVolume", 3), 3);  // a real is no whole number
  ASSERT_TRUE(again.DeleteKey("Autosave"));
  EXPECT_FALSE(again.HasKey("Autosave"));
}

TEST_F(StorageTest, DamagedSettingsAreSetAsideAndDefaultsUsed) {
  const fs::path path = dir / "settings.json";
  std::ofstream(path) << "{not json";
  engine::Settings settings;
  std::string error;
  EXPECT_FALSE(settings.Open(path, error));
  EXPECT_NE(error.find("damaged"), std::string::npos);
  // After a failed Open the object still answers, with the caller's defaults.
  EXPECT_EQ(settings.GetInt("Autosave", 1), 1);
  EXPECT_TRUE(fs::exists(dir / "settings.json.damaged"));
  SetEnv("XDG_CONFIG_HOME", "/cfg");
  EXPECT_EQ(engine::Settings::DefaultPath(), fs::path("/cfg/sunpatch/settings.json"));
}

}  // namespace
