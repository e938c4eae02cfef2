#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "game/content/content.h"
#include "game/content/reading/content_tables.h"

namespace game {
struct ContentFile;
}

namespace game::content_reading {

// Joins the content files of one folder: each file is one object of sections, a list section
// may come in any file (joined in the order the files are added) and the others are given once.
// Finish() checks the whole set and hands it over. Faults throw ContentFault.
class ContentAssembler {
 public:
  explicit ContentAssembler(std::string folder);

  void AddFile(const ContentFile& file);
  Content Finish();

 private:
  void ReadSections(size_t index);
  template <class T, class Reader>
  void ReadList(size_t index, const std::string& section, const nlohmann::json& value,
                Table<T>& table, Reader read);
  void Once(size_t index, const std::string& section, std::optional<Origin>& seen);

  ContentTables tables_;
};

}  // namespace game::content_reading
