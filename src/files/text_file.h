// The program's text files: Windows-1256 lines ended by CR LF, read whole and
// written whole through a temporary file so that a failed write keeps the old file.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zalvar {

// A file could not be written (or an existing file could not be read).
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Lines ended by CR LF, a lone LF or a lone CR; a last line without an ending
// counts, an empty remainder after the last ending does not.
std::vector<std::string> SplitLines(std::string_view text);

// The most bytes any of the program's own text files is read to.
inline constexpr size_t kTextFileLimit = size_t{1} << 20;

// The whole file; nullopt when it does not exist. Throws FileError when it exists
// but cannot be read, is a folder, a device or a pipe (which are never waited on or
// read), or holds more than `limit` bytes (it is not read past that).
std::optional<std::string> ReadFileBytes(const std::filesystem::path& file,
                                         size_t limit = kTextFileLimit);

// The file's lines decoded to UTF-8; nullopt when it does not exist.
std::optional<std::vector<std::string>> ReadCp1256Lines(const std::filesystem::path& file);

// Each line encoded to Windows-1256 and ended by CR LF. A CR or LF inside a line
// is written as a blank so that every value keeps its own line.
std::string JoinCp1256Lines(const std::vector<std::string>& lines);

// Where a write of `file` lands: a symbolic link is followed to its target, as an
// editor saving through a link does. Throws FileError for a name that ends in a
// folder separator and for a path that is a folder, a device, a pipe or a socket.
std::filesystem::path WriteTarget(const std::filesystem::path& file);

// The temporary name a write of `file` starts from, without its random part: a hidden
// name that does not end in the file's extension, so that a file left by a killed
// save is never taken for the file itself.
std::string TemporaryPrefix(const std::filesystem::path& file);

// A temporary file beside `target`, created empty with the permissions `target` has
// (or a new file gets), and locked until `fd` is closed so that no clean-up takes it
// while it is written. Throws FileError.
struct TemporaryFile {
  int fd = -1;
  std::string path;
};
TemporaryFile CreateTemporaryFor(const std::filesystem::path& target);

// Removes the temporary files of `target` (and their journals) that an earlier, killed
// writer left behind; files still locked by a writer stay.
void RemoveLeftoverTemporaries(const std::filesystem::path& target);

// Writes `bytes` to a temporary file beside the write target of `file`, flushes it
// to disk and renames it over the target. On any failure the temporary file is
// removed, the target is left as it was, and FileError is thrown. Temporary files
// that an earlier, killed save of the same file left behind are removed.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

void WriteCp1256Lines(const std::filesystem::path& file, const std::vector<std::string>& lines);

}  // namespace zalvar
