/*
 * Builds the game's Content from a set of JSON files, stopping at the first fault by throwing.
 * AddFile parses a text, stores the document in tables_ and passes its sections through a table of
 * readers, which append records or fill the single values there. Finish then tests that the needed
 * sections came, checks the tables against each other and moves the results out. So all files must
 * be added before Finish, and Finish is good for one call.
 */
#include "game/content/reading/content_assembler.h"

#include <utility>

#include "engine/core/json_document.h"
#include "game/content/content_loader.h"
#include "game/content/reading/content_fault.h"
#include "game/content/reading/cross_checks.h"
#include "game/content/reading/game_data_reader.h"
#include "game/content/reading/item_reader.h"
#include "game/content/reading/level_curve_reader.h"
#include "game/content/reading/object_reader.h"
#include "game/content/reading/plant_reader.h"
#include "game/content/reading/task_reader.h"

namespace game::content_reading {

using engine::JsonDocument;
using nlohmann::json;

namespace {

// The sections a content file may hold, each with its reader: a new table is one more row.
struct Section {
  const char* name;
  void (*read)(ContentAssembler&, size_t index, const std::string& name, const json& value);
};

}  // namespace

ContentAssembler::ContentAssembler(std::string folder) {
  tables_.folder = std::move(folder);
}

// The document is stored before its sections are read, because the readers and the origins refer
// to a file by its index in tables_.files. An index stays right when a later file makes the vector
// grow, where a reference would dangle.
void ContentAssembler::AddFile(const ContentFile& file) {
  std::string error;
  auto document = JsonDocument::Parse(file.text, error);
  if (!document) throw ContentFault{file.name + ":" + error};
  tables_.files.emplace_back(file.name, std::move(*document));
  ReadSections(tables_.files.size() - 1);
}

Content ContentAssembler::Finish() {
  // A section that no file gives is most likely a file gone missing: say which one it was.
  const struct {
    bool given;
    const char* section;
    const char* what;
    const char* shippedIn;
  } kRequired[] = {
      {tables_.gameDataOrigin.has_value(), "gameData", "the tool values", "game.json"},
      {tables_.levelsOrigin.has_value(), "levelProgressing", "the experience curve",
       "experience.json"},
      {tables_.plants.given, "plants", "the plant kinds", "plants.json"},
      {tables_.items.given, "items", "the items", "items.json"},
  };
  // An empty list counts as given here; for plants and items the id checks then report what is
  // absent. The sections objects, misc and tasks may be left out.
  for (const auto& required : kRequired) {
    if (!required.given) {
      tables_.FailFolder("no file gives the section " + Quoted(required.section) + " (" +
                         required.what + ", shipped in " + required.shippedIn + ")");
    }
  }
  // Comes after the loop above, since the unlock level check reads the end of the experience
  // curve.
  CheckAcrossTables(tables_);

  Content content;
  content.gameData = std::move(tables_.gameData);
  content.itemData = std::move(tables_.items.records);
  content.plantData = std::move(tables_.plants.records);
  content.objectData = std::move(tables_.objects.records);
  content.miscData = std::move(tables_.misc.records);
  content.taskData = std::move(tables_.tasks.records);
  content.levelProgressing = std::move(tables_.levels);
  return content;
}

void ContentAssembler::ReadSections(size_t index) {
  using Self = ContentAssembler;
  static constexpr Section kSections[] = {
      {"plants",
       [](Self& self, size_t file, const std::string& name, const json& value) {
         self.ReadList(file, name, value, self.tables_.plants, ReadPlant);
       }},
      {"items",
       [](Self& self, size_t file, const std::string& name, const json& value) {
         self.ReadList(file, name, value, self.tables_.items, ReadItem);
       }},
      {"objects",
       [](Self& self, size_t file, const std::string& name, const json& value) {
         self.ReadList(file, name, value, self.tables_.objects, ReadObject);
       }},
      {"misc",
       [](Self& self, size_t file, const std::string& name, const json& value) {
         // Misc records have the form of items but a table of their own, so one id may stand in
         // both.
         self.ReadList(file, name, value, self.tables_.misc, ReadItem);
       }},
      {"tasks",
       [](Self& self, size_t file, const std::string& name, const json& value) {
         self.ReadList(file, name, value, self.tables_.tasks, ReadTask);
       }},
      {"gameData",
       [](Self& self, size_t file, const std::string& name, const json& value) {
         // Asked before reading, so a second file is refused before it can overwrite values from
         // the first.
         self.Once(file, name, self.tables_.gameDataOrigin);
         ReadGameData(self.tables_.files[file], value, name, self.tables_.gameData);
       }},
      {"levelProgressing",
       [](Self& self, size_t file, const std::string& name, const json& value) {
         self.Once(file, name, self.tables_.levelsOrigin);
         self.tables_.levels = ReadLevelCurve(self.tables_.files[file], value, name);
       }},
  };

  const FileReader& file = tables_.files[index];
  const json& root = file.Root();
  if (!root.is_object()) {
    file.Fail("", "expected one object of sections (\"plants\", \"items\", ...), found " +
                      Describe(root));
  }
  // The JSON library keeps members sorted by name, so sections are read in that order, not as
  // written; no reader may rely on another section being there yet.
  for (const auto& [name, value] : root.items()) {
    const Section* section = nullptr;
    std::string known;
    for (const Section& candidate : kSections) {
      if (name == candidate.name) section = &candidate;
      if (!known.empty()) known += ", ";
      known += candidate.name;
    }
    if (!section) file.Fail(name, "unknown section " + Quoted(name) + " (known: " + known + ")");
    section->read(*this, index, name, value);
  }
}

template <class T, class Reader>
void ContentAssembler::ReadList(size_t index, const std::string& section, const json& value,
                                Table<T>& table, Reader read) {
  const FileReader& file = tables_.files[index];
  if (!value.is_array()) file.Fail(section, "expected a list, found " + Describe(value));
  table.given = true;
  for (size_t i = 0; i < value.size(); ++i) {
    const std::string path = JsonDocument::Element(section, i);
    // Records and origins grow together, so index i in one belongs to index i in the other; the
    // cross checks depend on it.
    table.records.push_back(read(file, value[i], path));
    table.origins.push_back({index, path});
  }
}

// `seen` is both the flag and the place for the message: the first call fills it, a later one
// names that file.
void ContentAssembler::Once(size_t index, const std::string& section, std::optional<Origin>& seen) {
  if (seen) {
    tables_.files[index].Fail(
        section, "the section is already given in " + tables_.files[seen->file].Name());
  }
  seen = Origin{index, section};
}

}  // namespace game::content_reading
