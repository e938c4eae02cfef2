/*
 * Turns a data folder into one read-only content object or one error message. Load lists and reads
 * the JSON files, then passes their texts to LoadFiles, which feeds them to a single assembler and
 * finishes it. Faults raised there as exceptions become a failed result, so callers test the
 * result instead of catching.
 */
#include "game/content/content_loader.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>

#include "game/content/reading/content_assembler.h"
#include "game/content/reading/content_fault.h"

namespace game {

namespace {

ContentLoadResult Fault(std::string message) {
  return {nullptr, std::move(message)};
}

}  // namespace

ContentLoadResult ContentLoader::LoadFiles(const std::vector<ContentFile>& files,
                                           const std::string& folder) {
  try {
    if (files.empty()) return Fault(folder + ": no content files (*.json)");
    content_reading::ContentAssembler assembler(folder);
    for (const ContentFile& file : files)
      assembler.AddFile(file);
    return {std::make_shared<const Content>(assembler.Finish()), {}};
  } catch (const content_reading::ContentFault& fault) {
    return Fault(fault.message);
  } catch (const std::exception& error) {
    // Nothing above should throw anything else; if it does, it is still one message, not a crash.
    return Fault(folder + ": the content could not be read: " + error.what());
  }
}

ContentLoadResult ContentLoader::Load(const std::filesystem::path& dataDir) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (!fs::is_directory(dataDir, error)) return Fault(dataDir.string() + ": no such data folder");
  const fs::path folder = dataDir / "content";
  if (!fs::is_directory(folder, error)) return Fault(folder.string() + ": no such folder");

  std::vector<fs::path> paths;
  // A failed open or step leaves the iterator equal to the end, so only the check after the loop
  // tells a broken listing from a finished one.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->path().extension() == ".json" && it->is_regular_file(error))
      paths.push_back(it->path());
  }
  if (error) return Fault(folder.string() + ": cannot be listed: " + error.message());
  // Directory order is unspecified; unsorted, the joined lists and the first fault met could
  // differ between machines.
  std::sort(paths.begin(), paths.end());

  std::vector<ContentFile> files;
  for (const fs::path& path : paths) {
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) return Fault(path.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets the fail bit on `text`, not the bad bit on `in`, so it goes on to the
    // assembler as empty text.
    if (in.bad()) return Fault(path.string() + ": cannot be read");
    files.push_back({path.string(), text.str()});
  }
  return LoadFiles(files, folder.string());
}

}  // namespace game
