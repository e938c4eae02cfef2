/*
 * The `save` command line: parses one subcommand and runs it. Dump, pack and check work on single
 * files named by the user, passing them through the NRBF reader or writer and the JSON codec;
 * export and import work on a slot in a save folder and leave the work to SaveTransfer. The exit
 * code is 0 for success, 1 when the work failed and 2 when the arguments were wrong.
 */
#include "app/save_command.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <string>

#include "engine/nrbf/class_object.h"
#include "engine/nrbf/json_codec.h"
#include "engine/nrbf/reader.h"
#include "engine/nrbf/writer.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/storage.h"
#include "game/persistence/save_file_codec.h"
#include "game/persistence/save_transfer.h"

namespace app {

namespace {

using engine::nrbf::JsonCodec;

// Reports on stderr, which keeps stdout clean for JSON, and returns the exit code so that callers
// can write `return Fail(...)`.
int Fail(const std::string& file, const std::string& message) {
  std::cerr << file << ": " << message << "\n";
  return 1;
}

// File to bytes, bytes to object graph, graph to JSON. Output starts only after the three steps
// have succeeded, so a bad file prints no partial JSON.
int Dump(const std::string& file) {
  std::string error;
  auto bytes = engine::AtomicFile::Read(file, error);
  if (!bytes) return Fail(file, error);
  auto read = engine::nrbf::Reader::Read(*bytes);
  if (!read.ok()) return Fail(file, read.error->ToString());
  auto json = JsonCodec::ToJson(read.root, bytes->size());
  if (!json.error.empty()) return Fail(file, json.error);
  std::cout << json.json.dump(2) << "\n";
  return 0;
}

// The way back from Dump: text to JSON, JSON to graph, graph to bytes. The output is written last,
// so input that fails at an earlier step leaves an existing OUT file as it was.
int Pack(const std::string& input, const std::string& output) {
  std::string error;
  auto text = engine::AtomicFile::Read(input, error);
  if (!text) return Fail(input, error);
  JsonCodec::Json json;
  try {
    json = JsonCodec::Json::parse(*text);
  } catch (const JsonCodec::Json::parse_error& parseError) {
    // The parser reports bad text by throwing; here it becomes an ordinary failure with exit code
    // 1.
    return Fail(input, std::string("not JSON: ") + parseError.what());
  }
  auto graph = JsonCodec::FromJson(json);
  if (!graph.root) return Fail(input, graph.error);
  auto written = engine::nrbf::Writer::Write(graph.root);
  if (!written.ok()) return Fail(input, written.error);
  // The one failure that concerns the output, so it names that file and not the input.
  if (!engine::AtomicFile::Write(output, written.bytes, error)) return Fail(output, error);
  return 0;
}

// Loads the file as the game would: the stream, then the record its root class names.
int Check(const std::string& file) {
  std::string error;
  auto bytes = engine::AtomicFile::Read(file, error);
  if (!bytes) return Fail(file, error);
  auto read = engine::nrbf::Reader::Read(*bytes);
  if (!read.ok()) return Fail(file, read.error->ToString());
  const auto rootValue = engine::nrbf::Value::Of(read.root);
  const auto* root = rootValue.AsClass();
  // A root that is not a class has no class name; the words chosen here complete the "the root is
  // ..." message below.
  const std::string name = root                   ? root->ClassName()
                           : rootValue.AsString() ? "a string"
                                                  : "an array";
  using game::SaveFileCodec;
  std::string problem;
  // The root's class name picks the decoder. The decoded record is dropped, since only its error
  // text matters here.
  if (name == "SaveData") {
    problem = SaveFileCodec::SaveDataFromGraph(read.root).error;
  } else if (name == "StatisticsData") {
    problem = SaveFileCodec::StatisticsDataFromGraph(read.root).error;
  } else if (name == "SaveInfoData") {
    problem = SaveFileCodec::SaveInfoDataFromGraph(read.root).error;
  } else {
    problem = "the root is " + name +
              ", not SaveData, StatisticsData or SaveInfoData at byte offset " +
              std::to_string(read.root->offset);
  }
  if (!problem.empty()) return Fail(file, problem);
  std::cout << file << ": " << name << " loads\n";
  return 0;
}

// A success message goes to stdout and a failure to stderr, with the exit code to match.
int Transfer(const game::SaveTransfer::Result& result) {
  (result.ok ? std::cout : std::cerr) << result.message << "\n";
  return result.ok ? 0 : 1;
}

}  // namespace

int RunSaveCommand(int argc, char** argv, const std::optional<std::string>& saveDir) {
  CLI::App command("Reads and writes the game's save files (MS-NRBF) as JSON.", "sunpatch save");
  // Exactly one subcommand has to be given, which is what lets the last line fall through to
  // Check.
  command.require_subcommand(1);
  // Several subcommands bind the same variables; since a single one is parsed, they cannot
  // overwrite each other.
  std::string file, json, out;
  auto* dump =
      command.add_subcommand("dump", "print a save, statistics or slot-table file as JSON");
  dump->add_option("FILE", file, "the .dat file")->required();
  auto* pack = command.add_subcommand("pack", "write JSON from dump back as a .dat file");
  pack->add_option("JSON", json, "the JSON file")->required();
  pack->add_option("OUT", out, "the .dat file to write")->required();
  auto* check = command.add_subcommand("check", "exit 0 when the file loads, 1 otherwise");
  check->add_option("FILE", file, "the .dat file")->required();
  int slot = 0;
  bool force = false;
  auto* exportSlot = command.add_subcommand("export", "write save slot N into one FILE");
  exportSlot->add_option("N", slot, "the slot, 0 to 2")->required();
  exportSlot->add_option("FILE", file, "the file to write")->required();
  auto* importSlot = command.add_subcommand("import", "read FILE (from export) into slot N");
  importSlot->add_option("FILE", file, "the exported file")->required();
  importSlot->add_option("N", slot, "the slot, 0 to 2")->required();
  importSlot->add_flag("--force", force, "overwrite a slot that holds a game");
  try {
    command.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    const int code = command.exit(error);
    // CLI11 has many nonzero codes of its own. They are folded into 2, so that 1 keeps meaning
    // that the file or slot failed; --help stays 0.
    return code == 0 ? 0 : 2;
  }
  // A subcommand converts to true when it was the one given.
  if (*dump) return Dump(file);
  if (*pack) return Pack(json, out);
  if (*exportSlot || *importSlot) {
    // Only export and import need the save folder, so it is resolved here and not for the file
    // commands.
    const auto root = engine::Storage::ResolveRoot(saveDir);
    if (*exportSlot) return Transfer(game::SaveTransfer::Export(root, slot, file));
    return Transfer(game::SaveTransfer::Import(file, root, slot, force));
  }
  return Check(file);
}

}  // namespace app
