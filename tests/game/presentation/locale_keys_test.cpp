/*
 * Checks that the English and German tables hold the texts the game asks for. One set of keys is
 * scraped from the source text with regular expressions, a second is assembled from content ids
 * and enumerations, and both go through Missing, which looks them up in one language at a time.
 * Further tests compare the two tables' key sets directly and load a folder with broken files. The
 * key scan needs SUNPATCH_SOURCE_DIR to point at the source tree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "engine/locale/locale_folder.h"
#include "engine/locale/string_table.h"
#include "game/content/content_loader.h"
#include "game/core/utils.h"
#include "game/interaction/my_cursor.h"
#include "game/progression/tutorial_controller.h"
#include "support/temp_dir.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Every literal key handed to a localised lookup anywhere in the game's code: the text
// setters, the lookup helpers, and the interface kit's labels, buttons and sliders.
std::set<std::string> KeysNamedInCode() {
  // Group 1 is the key in all three patterns. The second skips earlier arguments but stops at a
  // quote or semicolon, so it takes the first literal after a comma. The third steps over the
  // parent and the object name: UiKit::Button(menu, "First", "greeting" yields greeting. A key
  // passed in a variable is not found here.
  static const std::regex patterns[] = {
      std::regex(R"re(SetLabelTextWithLocalization(?:Async)?\(\s*"([^"]+)")re"),
      std::regex(R"re((?:GetLocalizedString|SetLocalizedString)\([^;"]*?,\s*"([^"]+)")re"),
      std::regex(R"re(UiKit::(?:Label|Button|Slider)\(\s*[^,]+,\s*"[^"]*",\s*"([^"]+)")re"),
  };
  std::set<std::string> keys;
  const fs::path root = fs::path(SUNPATCH_SOURCE_DIR) / "game";
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const auto extension = entry.path().extension();
    if (extension != ".cpp" && extension != ".h") continue;
    const std::string text = test_support::ReadFile(entry.path());
    for (const auto& pattern : patterns) {
      for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
           it != std::sregex_iterator(); ++it) {
        keys.insert((*it)[1].str());
      }
    }
  }
  return keys;
}

// Keys the code builds from content and enumerations: names of everything by id, the seasons,
// the statistics' rows, the tasks, the unlock cards and the tutorial's steps for each device.
std::set<std::string> KeysBuiltFromContent() {
  std::set<std::string> keys = {"spring",
                                "summer",
                                "fall",
                                "winter",
                                "coins_collected_stat",
                                "coins_spend_stat",
                                "butterfly_caught_stat",
                                "crow_scared_stat"};
  // Remove needs an unlock text as well, hence <=, while the step loop below stops short of Done.
  // Both loops count up from 0 and rely on enumerators without gaps.
  for (int tool = 0; tool <= static_cast<int>(CursorType::Remove); ++tool)
    keys.insert(Utils::ToLower(std::string("unlock_description_") +
                               MyCursor::TypeName(static_cast<CursorType>(tool))));
  for (int step = 0; step < static_cast<int>(TutorialTasks::Done); ++step) {
    const std::string name = TutorialController::TaskName(static_cast<TutorialTasks>(step));
    // Lower-cased because the loaded tables hold lower-case keys and Lookup matches case exactly.
    keys.insert(Utils::ToLower("tutorial_title_" + name));
    for (auto device :
         {PlayerInputDevice::KeyboardMouse, PlayerInputDevice::GamePad, PlayerInputDevice::Touch})
      keys.insert(Utils::ToLower("tutorial_description_" + name + "_" +
                                 TutorialController::DeviceWord(device)));
  }
  const auto content = ContentLoader::Load(test_support::SourceData());
  // EXPECT rather than ASSERT, because ASSERT returns without a value and this function returns a
  // set. On failure the keys gathered so far are returned.
  EXPECT_TRUE(content) << content.error;
  if (!content) return keys;
  for (const auto& plant : content.content->plantData) {
    keys.insert(plant.id);
    keys.insert(plant.id + "_planted_stat");
    keys.insert(plant.id + "_stolen_stat");
  }
  for (const auto& item : content.content->itemData) {
    keys.insert(item.id);
    keys.insert(item.id + "_collected_stat");
  }
  for (const auto& object : content.content->objectData) {
    keys.insert(object.id);
    keys.insert(object.id + "_build_stat");
  }
  for (const auto& task : content.content->taskData)
    keys.insert(task.id);
  return keys;
}

class LocaleKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(engine::LocaleFolder::Load(table, test_support::SourceData() / "locale", error))
        << error;
    ASSERT_TRUE(table.HasLanguage("en"));
    ASSERT_TRUE(table.HasLanguage("de"));
  }
  // Keys of `keys` missing from a language, listed in one message.
  std::string Missing(const std::set<std::string>& keys) {
    std::string missing;
    for (const char* language : {"en", "de"}) {
      // A fresh table per language, with the language as its own fallback, so a key missing in
      // German is reported and not covered by the English text.
      engine::StringTable only;
      std::string error;
      engine::LocaleFolder::Load(only, test_support::SourceData() / "locale", error);
      only.SetLanguage(language);
      only.SetFallbackLanguage(language);
      for (const auto& key : keys) {
        if (!only.Lookup(key)) missing += std::string(language) + ": \"" + key + "\"\n";
      }
    }
    return missing;
  }

  engine::StringTable table;
};

TEST_F(LocaleKeysTest, EveryKeyTheCodeNamesIsInBothTables) {
  const std::set<std::string> keys = KeysNamedInCode();
  // The scan itself must see the code: a few keys every build has.
  for (const char* known : {"requires_level", "day"})
    EXPECT_TRUE(keys.contains(known)) << known;
  EXPECT_EQ(Missing(keys), "");
}

TEST_F(LocaleKeysTest, EveryNameBuiltFromContentIsInBothTables) {
  EXPECT_EQ(Missing(KeysBuiltFromContent()), "");
}

TEST_F(LocaleKeysTest, BothTablesHoldTheSameKeys) {
  const std::string en = test_support::ReadFile(test_support::SourceData() / "locale/en.json");
  const std::string de = test_support::ReadFile(test_support::SourceData() / "locale/de.json");
  std::set<std::string> enKeys;
  std::set<std::string> deKeys;
  // Takes one key per line, at the line's start: a line holding "day": "Day {0}" gives day. It
  // reads the raw text, before the loader lower-cases anything.
  const std::regex key(R"re(^\s*"([^"]+)":)re", std::regex::multiline);
  for (auto it = std::sregex_iterator(en.begin(), en.end(), key); it != std::sregex_iterator();
       ++it)
    enKeys.insert((*it)[1].str());
  for (auto it = std::sregex_iterator(de.begin(), de.end(), key); it != std::sregex_iterator();
       ++it)
    deKeys.insert((*it)[1].str());
  EXPECT_EQ(enKeys, deKeys);
  // Guards against a pattern that matches nothing, since two empty sets would compare equal.
  EXPECT_GT(enKeys.size(), 50u);
}

TEST(LocaleFolderTest, LoadsEachLanguageLowerCasedAndSkipsABrokenFile) {
  test_support::TempDir dir;
  test_support::WriteFile(dir.Path() / "en.json", R"({"Play": "Play", "day": "Day {0}"})");
  // Lacks its closing brace, while xx.json below parses but has a number where a text belongs. The
  // error must name both.
  test_support::WriteFile(dir.Path() / "fr.json", R"({"play": "Jouer")");
  test_support::WriteFile(dir.Path() / "xx.json", R"({"play": 3})");
  test_support::WriteFile(dir.Path() / "notes.txt", "not a table");
  engine::StringTable table;
  std::string error;
  // The result is false although the good English table has been loaded, so one broken file does
  // not cost the others.
  EXPECT_FALSE(engine::LocaleFolder::Load(table, dir.Path(), error));
  EXPECT_NE(error.find("fr.json"), std::string::npos);
  EXPECT_NE(error.find("xx.json"), std::string::npos);
  EXPECT_TRUE(table.HasLanguage("en"));
  EXPECT_FALSE(table.HasLanguage("fr"));
  EXPECT_EQ(table.Lookup("play"), "Play");
  EXPECT_FALSE(table.Lookup("Play"));
  // Cleared so that the last check sees only what the missing folder reports.
  error.clear();
  EXPECT_FALSE(engine::LocaleFolder::Load(table, dir.Path() / "missing", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace game
