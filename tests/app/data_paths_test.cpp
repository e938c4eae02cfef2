/*
 * Checks the order in which DataPaths::Resolve picks a data folder: the one given, the installed
 * share/sunpatch/data, data beside the program, then SourceDataDir(). Each test lays out its own
 * tree in a fresh temporary folder.
 */
#include "app/data_paths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using app::DataPaths;

// An install tree: prefix/bin/sunpatch beside prefix/share/sunpatch/data.
class DataPathsTest : public ::testing::Test {
 protected:
  fs::path Bin() const { return temp.Path() / "bin"; }
  // The content subfolder is what makes a data folder count; missing parents, bin included, are
  // created along with it.
  void MakeData(const fs::path& dir) { fs::create_directories(dir / "content"); }

  test_support::TempDir temp;
};

TEST_F(DataPathsTest, TheFolderGivenWinsEvenWhenItDoesNotExist) {
  MakeData(temp.Path() / "share" / "sunpatch" / "data");
  // Never created, so checking for existence would wrongly fall through to the installed data.
  const fs::path given = temp.Path() / "elsewhere";
  EXPECT_EQ(DataPaths::Resolve(given, Bin()), given);
}

TEST_F(DataPathsTest, PrefersTheInstalledDataOverDataBesideTheProgram) {
  MakeData(temp.Path() / "share" / "sunpatch" / "data");
  MakeData(Bin() / "data");
  EXPECT_EQ(DataPaths::Resolve(std::nullopt, Bin()), temp.Path() / "share" / "sunpatch" / "data");
}

TEST_F(DataPathsTest, UsesDataBesideTheProgramWhenNotInstalled) {
  MakeData(Bin() / "data");
  EXPECT_EQ(DataPaths::Resolve(std::nullopt, Bin()), Bin() / "data");
}

TEST_F(DataPathsTest, AFolderWithoutContentDoesNotCount) {
  // Bypasses MakeData to leave content out.
  fs::create_directories(Bin() / "data");
  EXPECT_EQ(DataPaths::Resolve(std::nullopt, Bin()), DataPaths::SourceDataDir());
  EXPECT_TRUE(fs::is_directory(DataPaths::SourceDataDir() / "content"));
}

}  // namespace
