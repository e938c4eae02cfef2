/*
 * Compiles the .NET peer on demand and runs it through the shell. Ensure settles once per process
 * whether the peer is ready, absent or broken and remembers the answer. Run needs a Ready answer
 * first, since it starts the program from the folder that Ensure fills.
 */
#include "interop/peer_program.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace sunpatch_test {

int RunCommand(const std::string& command, std::string& output) {
  output.clear();
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return -1;
  std::array<char, 4096> buffer;
  size_t got;
  // Appends by count, so zero bytes in the output are kept.
  while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    output.append(buffer.data(), got);
  const int status = ::pclose(pipe);
  // -1 means that there was no normal exit, as when a signal ended the shell; a command the shell
  // cannot find gives 127.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::filesystem::path PeerProgram::Folder() {
  return std::filesystem::path(SUNPATCH_BINARY_DIR) / "interop-peer";
}

PeerProgram::Status PeerProgram::Ensure(std::string& why) {
  // The offset keeps Ready, which is 0 in Status, apart from unknown: 1 is Ready, 2 Absent, 3
  // Broken.
  static int state = 0;  // 0 unknown, else 1 + Status
  static std::string reason;
  if (state == 0) {
    std::string out;
    if (RunCommand("command -v mcs >/dev/null 2>&1 && command -v mono >/dev/null 2>&1", out) != 0) {
      state = 1 + static_cast<int>(Status::Absent);
      reason = "mcs or mono is not installed (scripts/install-deps installs mono-mcs)";
    } else {
      const std::filesystem::path source =
          std::filesystem::path(SUNPATCH_SOURCE_DIR) / "tests/interop/peer";
      const std::filesystem::path folder = Folder();
      std::filesystem::create_directories(folder);
      std::error_code ec;
      // A missing peer.exe sets ec instead of throwing, and counts as not fresh.
      const auto built = std::filesystem::last_write_time(folder / "peer.exe", ec);
      const bool fresh = !ec && built >= std::filesystem::last_write_time(source / "Records.cs") &&
                         built >= std::filesystem::last_write_time(source / "Peer.cs") &&
                         std::filesystem::exists(folder / "Assembly-CSharp.dll");
      if (fresh) {
        state = 1 + static_cast<int>(Status::Ready);
        why.clear();
        return Status::Ready;
      }
      // Each test program compiles into a folder of its own, then moves it in place: ctest
      // runs test cases in parallel processes.
      const std::string command =
          "cd '" + folder.string() + "' && tmp=$(mktemp -d build.XXXXXX) && " +
          "mcs -nologo -target:library -out:$tmp/Assembly-CSharp.dll '" +
          (source / "Records.cs").string() +
          "' 2>&1 && mcs -nologo -out:$tmp/peer.exe -r:$tmp/Assembly-CSharp.dll '" +
          (source / "Peer.cs").string() +
          "' 2>&1 && mv -f $tmp/Assembly-CSharp.dll $tmp/peer.exe . && rmdir $tmp";
      // The && chain stops at the first failure, so nothing is moved into place unless both
      // compilations succeed.
      if (RunCommand(command, out) != 0) {
        state = 1 + static_cast<int>(Status::Broken);
        reason = "the peer does not compile: " + out;
      } else {
        state = 1 + static_cast<int>(Status::Ready);
      }
    }
  }
  why = reason;
  return static_cast<Status>(state - 1);
}

int PeerProgram::Run(const std::string& arguments, std::string& output) {
  // The arguments reach the shell as written, so callers quote their own paths. Standard error is
  // merged in, so failure messages land in `output` too.
  return RunCommand("mono '" + (Folder() / "peer.exe").string() + "' " + arguments + " 2>&1",
                    output);
}

}  // namespace sunpatch_test
