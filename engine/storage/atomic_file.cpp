/*
 * Replaces files through a flushed temporary file and a rename, and reads whole files into memory
 * up to a size cap. Failures come back as the return value, with the reason in the caller's error
 * string. Copy is Read followed by Write, so it holds the whole file in memory. The tag that Write
 * puts into its temporary names is what RemoveStaleTemporaries searches for, so the two must agree
 * on the naming.
 */
#include "engine/storage/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {

namespace {

// The errno value comes in as an argument, so it is read before the string building here can
// change it.
std::string Describe(const std::string& what, const std::filesystem::path& path, int code) {
  return what + " " + path.string() + ": " + std::strerror(code);
}

// Closes a descriptor on every path out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Hands the descriptor over and leaves -1 behind, so the destructor does not close the same
  // number again.
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// One write may take fewer bytes than asked: if 4 of 10 go out, the view shrinks to the remaining
// 6 and the loop goes on. On failure errno is left for the caller's message.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      // A signal arrived before any byte was written, so the same bytes are tried again.
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes,
                       std::string& error) {
  // A bare file name has no parent path, so the current folder is used. The temporary has to share
  // the target's folder because a rename cannot cross file systems.
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  // For "saves/slot.json" this builds "saves/.slot.json.tmp-XXXXXX"; mkstemp turns the six X's
  // into a unique ending.
  std::string pattern = (folder / ".").string();
  pattern.append(path.filename().string());
  pattern.append(kTemporaryTag);
  pattern.append("XXXXXX");
  // mkstemp writes the final name into its argument, so it needs a mutable, null-terminated
  // buffer.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  Descriptor file(::mkstemp(name.data()));
  if (file.get() < 0) {
    error = Describe("cannot create a temporary file beside", path, errno);
    return false;
  }
  const std::filesystem::path temporary(name.data());
  auto abandon = [&](const std::string& what) {
    // The message is built before the unlink, which may overwrite errno.
    error = Describe(what, temporary, errno);
    ::unlink(temporary.c_str());
    return false;
  };
  // mkstemp creates the file readable by its owner only.
  if (::fchmod(file.get(), 0644) != 0) return abandon("cannot set the mode of");
  if (!WriteAll(file.get(), bytes)) return abandon("cannot write");
  // The data must reach the disk before the rename, or a power cut could leave the target's name
  // on incomplete contents.
  if (::fsync(file.get()) != 0) return abandon("cannot flush");
  // Closed by hand because close can still report a write error, which the destructor would drop.
  if (::close(file.release()) != 0) return abandon("cannot close");
  if (::rename(temporary.c_str(), path.c_str()) != 0) return abandon("cannot rename");
  // The rename itself is only durable once the folder is flushed too.
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // The target already holds the new bytes here, so a failed folder flush does not change the
  // result.
  if (dir.get() >= 0) ::fsync(dir.get());
  return true;
}

bool AtomicFile::Copy(const std::filesystem::path& from, const std::filesystem::path& to,
                      std::string& error) {
  auto bytes = Read(from, error);
  return bytes && Write(to, *bytes, error);
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path, std::string& error) {
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) {
    error = Describe("cannot open", path, errno);
    return std::nullopt;
  }
  std::string bytes;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      error = Describe("cannot read", path, errno);
      return std::nullopt;
    }
    if (got == 0) break;
    // Checked before appending, so the string never outgrows the cap; a file of exactly the cap is
    // accepted.
    if (bytes.size() + static_cast<size_t>(got) > kMaxReadBytes) {
      error = "refusing to read " + path.string() + ": larger than " +
              std::to_string(kMaxReadBytes >> 20) + " MiB";
      return std::nullopt;
    }
    bytes.append(buffer, static_cast<size_t>(got));
  }
  return bytes;
}

// Matches by name alone, without looking at age, so it must not run while a Write into the same
// folder is under way. A missing folder sets the error code and the loop body is skipped.
void AtomicFile::RemoveStaleTemporaries(const std::filesystem::path& folder) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with('.') && name.find(kTemporaryTag) != std::string::npos) {
      std::filesystem::remove(it->path(), ec);
    }
  }
}

}  // namespace engine
