#pragma once

#include <filesystem>
#include <string>

namespace sunpatch_test {

// The .NET peer of the interop tests (tests/interop/peer), compiled with mcs into the build
// folder on first use and run with mono.
class PeerProgram {
 public:
  enum class Status { Ready, Absent, Broken };
  // Absent when mcs or mono is not installed; Broken (with the compiler's words in `why`) when
  // the program does not compile.
  static Status Ensure(std::string& why);
  // Runs "mono peer.exe ARGS"; returns the exit code, with standard output in `output`.
  static int Run(const std::string& arguments, std::string& output);
  static std::filesystem::path Folder();
};

// Runs a shell command, capturing standard output (and standard error when asked).
int RunCommand(const std::string& command, std::string& output);

}  // namespace sunpatch_test
