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

// The whole file; nullopt when it does not exist. Throws FileError when it exists
// but cannot be read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& file);

// The file's lines decoded to UTF-8; nullopt when it does not exist.
std::optional<std::vector<std::string>> ReadCp1256Lines(const std::filesystem::path& file);

// Each line encoded to Windows-1256 and ended by CR LF. A CR or LF inside a line
// is written as a blank so that every value keeps its own line.
std::string JoinCp1256Lines(const std::vector<std::string>& lines);

// Writes `bytes` to a temporary file beside `file`, flushes it to disk and renames
// it over `file`. On any failure the temporary file is removed, `file` is left as
// it was, and FileError is thrown.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

void WriteCp1256Lines(const std::filesystem::path& file, const std::vector<std::string>& lines);

}  // namespace zalvar
