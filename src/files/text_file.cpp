// Reading and writing whole text files in the program's file code page.
#include "files/text_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "files/codepage.h"

namespace zalvar {

// A CR directly followed by LF counts as one ending. For example, "a\r\nb\n" gives "a","b", and
// "a\n\nb" gives "a","","b".
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // Text after the last ending still forms a line, but an ending at the very end adds no empty
  // line.
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

namespace {
// Describes a path that is not a regular file, for the error messages of ReadFileBytes and
// WriteTarget.
std::string KindOfPath(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return "is a folder, not a file";
  if (S_ISFIFO(st.st_mode)) return "is a pipe, not a file";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "is a device, not a file";
  if (S_ISSOCK(st.st_mode)) return "is a socket, not a file";
  return "is not a regular file";
}
}  // namespace

std::optional<std::string> ReadFileBytes(const std::filesystem::path& file, size_t limit) {
  // Opened without waiting: a pipe with no writer would otherwise block the open.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // Only a missing file gives nullopt; any other open failure, such as no permission, throws.
    if (errno == ENOENT) return std::nullopt;
    throw FileError("cannot open " + file.string() + ": " + std::strerror(errno));
  }
  // Closes the descriptor on every way out of the function, including each throw below.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0)
    throw FileError("cannot read " + file.string() + ": " + std::strerror(errno));
  // The type is checked with fstat on the open descriptor, so the object checked is the one that
  // is read.
  if (!S_ISREG(st.st_mode)) throw FileError(file.string() + " " + KindOfPath(st));
  if (static_cast<unsigned long long>(st.st_size) > limit)
    throw FileError(file.string() + " is too large (" + std::to_string(st.st_size) +
                    " bytes; at most " + std::to_string(limit) + " are read)");
  std::string bytes;
  // The size from fstat is only a starting size; the loop reads until end of file, however long
  // that turns out to be.
  bytes.resize(static_cast<size_t>(st.st_size));
  size_t done = 0;
  // The file may grow while it is read: one byte past the limit is enough to tell.
  while (true) {
    // When the buffer is full, it doubles (at least 4096 bytes) but never grows past limit + 1. A
    // 10-byte file fills 10, grows to 4096, then read returns 0 and the loop ends.
    if (done == bytes.size()) {
      // Once limit + 1 bytes are in, the file is known to be too large and nothing more is read.
      if (bytes.size() > limit) break;
      bytes.resize(std::min(limit + 1, std::max<size_t>(bytes.size() * 2, 4096)));
    }
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FileError("cannot read " + file.string() + ": " + std::strerror(errno));
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  // Drops the unused part of the last growth, so the string holds exactly the bytes read.
  bytes.resize(done);
  if (done > limit)
    throw FileError(file.string() + " is too large (more than " + std::to_string(limit) +
                    " bytes)");
  return bytes;
}

std::optional<std::vector<std::string>> ReadCp1256Lines(const std::filesystem::path& file) {
  auto bytes = ReadFileBytes(file);
  if (!bytes) return std::nullopt;
  // Decodes before splitting, so the line endings are found in the UTF-8 text.
  return SplitLines(Cp1256ToUtf8(*bytes));
}

std::string JoinCp1256Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) {
    std::string encoded = Utf8ToCp1256(line);
    for (char& c : encoded)
      if (c == '\r' || c == '\n') c = ' ';
    out += encoded;
    // Every line ends in CR LF, the last one too, so n lines give n endings and an empty vector
    // gives an empty string.
    out += "\r\n";
  }
  return out;
}

namespace {
// mkstemp creates the file 0600: a replaced file keeps its own permissions, a new
// one gets those the process's umask gives new files.
mode_t ModeFor(const std::filesystem::path& file) {
  struct stat st {};
  // An existing target keeps its permission bits, including the setuid, setgid and sticky bits.
  if (::stat(file.c_str(), &st) == 0) return st.st_mode & 07777;
  // Reads the umask from the status file because umask() can only read it by also setting it. A
  // Umask of 0022 gives 0666 & ~022 = 0644.
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("Umask:", 0) == 0) {
      char* end = nullptr;
      const unsigned long mask = std::strtoul(line.c_str() + 6, &end, 8);
      // The value must have at least one octal digit after the six characters of "Umask:"; strtoul
      // skips the tab before it.
      if (end != line.c_str() + 6) return 0666 & ~static_cast<mode_t>(mask);
    }
  // With neither the file nor the status line available, the mode stays 0600, the mode mkstemps
  // gives.
  return 0600;
}

// Takes the error number from the caller, which saves errno before any unlink or close can change
// it.
[[noreturn]] void Fail(const std::filesystem::path& file, const char* what, int err) {
  throw FileError(std::string("cannot write ") + file.string() + " (" + what +
                  "): " + std::strerror(err));
}
}  // namespace

// Follows links by hand with lstat, so the rename replaces the file a link points to instead of
// the link itself.
std::filesystem::path WriteTarget(const std::filesystem::path& file) {
  const std::string name = file.string();
  if (name.empty()) throw FileError("cannot write a file without a name");
  if (name.back() == '/' || !file.has_filename())
    throw FileError("cannot write " + name + ": the name ends in a folder separator");
  std::filesystem::path target = file;
  for (int hops = 0;; ++hops) {
    struct stat st {};
    // If lstat fails for any reason, the path is taken as a new file and written at that name.
    if (::lstat(target.c_str(), &st) != 0) return target;  // a new file
    if (S_ISREG(st.st_mode)) return target;
    if (!S_ISLNK(st.st_mode)) throw FileError("cannot write " + name + ": it " + KindOfPath(st));
    // Stops after 40 links, so a loop of links ends in an error instead of running forever.
    if (hops == 40) throw FileError("cannot write " + name + ": too many symbolic links");
    std::error_code ec;
    const auto link = std::filesystem::read_symlink(target, ec);
    if (ec) throw FileError("cannot write " + name + ": " + ec.message());
    // A relative link is resolved against the folder of the link, not the working folder.
    target = link.is_absolute() ? link : target.parent_path() / link;
  }
}

// For example, "case.txt" gives ".case%2Etxt-". The '%' is escaped too, so "a%2Eb" gives
// ".a%252Eb-", which differs from the ".a%2Eb-" of "a.b".
std::string TemporaryPrefix(const std::filesystem::path& file) {
  // Dots are spelled out so that no extension of the file's name survives.
  std::string prefix = ".";
  for (char c : file.filename().string()) {
    if (c == '%')
      prefix += "%25";
    else if (c == '.')
      prefix += "%2E";
    else
      prefix += c;
  }
  return prefix + "-";
}

namespace {
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr size_t kRandomPart = 6;  // mkstemps's XXXXXX

// A save keeps a lock on its temporary file until it is renamed, so an unlocked one
// belongs to a writer that was killed.
void RemoveUnlocked(const std::filesystem::path& folder, const std::string& prefix) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Only names of exactly the shape prefix + six random characters + ".tmp" are considered;
    // other files in the folder are never opened.
    if (name.size() != prefix.size() + kRandomPart + kTemporarySuffix.size() ||
        name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - kTemporarySuffix.size(), std::string::npos, kTemporarySuffix) !=
            0)
      continue;
    // O_NOFOLLOW keeps a link with a matching name from being followed, and O_NONBLOCK keeps a
    // pipe with such a name from blocking the open.
    const int fd = ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    // A non-blocking exclusive lock succeeds only if no live writer holds one. The file and its
    // "-journal" companion are then removed.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      ::unlink(it->path().c_str());
      ::unlink((it->path().string() + "-journal").c_str());
    }
    ::close(fd);
  }
}

std::filesystem::path FolderOf(const std::filesystem::path& target) {
  return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}
}  // namespace

// Tries up to five times. Each try creates a new file, locks it, and checks that the name still
// points to it.
TemporaryFile CreateTemporaryFor(const std::filesystem::path& target) {
  const std::string prefix = TemporaryPrefix(target);
  TemporaryFile temp;
  for (int attempt = 0; attempt < 5; ++attempt) {
    temp.path = (FolderOf(target) /
                 (prefix + std::string(kRandomPart, 'X') + std::string(kTemporarySuffix)))
                    .string();
    // mkstemps replaces the six X's in front of the four-character ".tmp" and creates the file
    // exclusively.
    const int fd = ::mkstemps(temp.path.data(), static_cast<int>(kTemporarySuffix.size()));
    if (fd < 0) Fail(target, "create temporary file", errno);
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    // Another writer's clean-up may have taken the new file before the lock: then it
    // is gone, and a fresh one is made.
    struct stat mine {
    }, named{};
    // The locked file must have the same device and inode as the file now at the name. If a
    // clean-up unlinked it before the lock, the check fails and another file is made.
    if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &mine) == 0 &&
        ::stat(temp.path.c_str(), &named) == 0 && mine.st_ino == named.st_ino &&
        mine.st_dev == named.st_dev) {
      // The mode is set only after the lock is held, and a failure here removes the new file
      // before throwing.
      if (::fchmod(fd, ModeFor(target)) != 0) {
        const int err = errno;
        ::unlink(temp.path.c_str());
        ::close(fd);
        Fail(target, "set permissions", err);
      }
      temp.fd = fd;
      return temp;
    }
    ::close(fd);
  }
  // After five tries lost in this way, the error is reported as EEXIST.
  Fail(target, "create temporary file", EEXIST);
}

void RemoveLeftoverTemporaries(const std::filesystem::path& target) {
  RemoveUnlocked(FolderOf(target), TemporaryPrefix(target));
}

// The steps run in order: resolve the target, create and lock the temporary file, write, fsync,
// rename, close, then clean up. Changing this order would break the guarantee that an interrupted
// save leaves the old file.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
  const std::filesystem::path target = WriteTarget(file);
  const TemporaryFile temp = CreateTemporaryFor(target);
  const int fd = temp.fd;
  // Saves errno before unlink and close, which may change it.
  const auto abandon = [&](const char* what) {
    const int err = errno;
    ::unlink(temp.path.c_str());
    ::close(fd);
    Fail(file, what, err);
  };
  size_t done = 0;
  // A short write is continued from where it stopped, and an interrupted one is retried.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      abandon("write");
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) abandon("flush");
  // The rename replaces the target in one step, so a reader sees either the old file or the new
  // one.
  if (::rename(temp.path.c_str(), target.c_str()) != 0) abandon("rename");
  // The data are on disk (fsync); closing releases the lock only now, after the rename.
  ::close(fd);
  // Runs after this save's own file has been renamed away; temporary files still locked by other
  // writers are kept.
  RemoveLeftoverTemporaries(target);
}

void WriteCp1256Lines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
  WriteFileAtomically(file, JoinCp1256Lines(lines));
}

}  // namespace zalvar
