/*
 * Turns a fault of the folder or of one record into a thrown ContentFault; the origin's index
 * picks the file that reports a record's fault.
 */
#include "game/content/reading/content_tables.h"

#include "engine/core/json_document.h"
#include "game/content/reading/content_fault.h"

namespace game::content_reading {

void ContentTables::FailFolder(const std::string& problem) const {
  throw ContentFault{folder + ": " + problem};
}

void ContentTables::FailAt(const Origin& origin, std::string_view key,
                           std::string_view problem) const {
  files[origin.file].Fail(
      key.empty() ? origin.path : engine::JsonDocument::Member(origin.path, key), problem);
}

}  // namespace game::content_reading
