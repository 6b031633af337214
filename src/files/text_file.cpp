// Reading and writing whole text files in the program's file code page.
#include "files/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "files/codepage.h"

namespace zalvar {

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
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& file) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (status.type() == std::filesystem::file_type::not_found) return std::nullopt;
  if (ec || std::filesystem::is_directory(status))
    throw FileError("cannot read " + file.string() + (ec ? ": " + ec.message() : ""));
  std::ifstream in(file, std::ios::binary);
  if (!in) throw FileError("cannot open " + file.string() + ": " + std::strerror(errno));
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw FileError("cannot read " + file.string());
  return bytes;
}

std::optional<std::vector<std::string>> ReadCp1256Lines(const std::filesystem::path& file) {
  auto bytes = ReadFileBytes(file);
  if (!bytes) return std::nullopt;
  return SplitLines(Cp1256ToUtf8(*bytes));
}

std::string JoinCp1256Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) {
    std::string encoded = Utf8ToCp1256(line);
    for (char& c : encoded)
      if (c == '\r' || c == '\n') c = ' ';
    out += encoded;
    out += "\r\n";
  }
  return out;
}

namespace {
// mkstemp creates the file 0600: a replaced file keeps its own permissions, a new
// one gets those the process's umask gives new files.
mode_t ModeFor(const std::filesystem::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) == 0) return st.st_mode & 07777;
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("Umask:", 0) == 0) {
      char* end = nullptr;
      const unsigned long mask = std::strtoul(line.c_str() + 6, &end, 8);
      if (end != line.c_str() + 6) return 0666 & ~static_cast<mode_t>(mask);
    }
  return 0600;
}

[[noreturn]] void Fail(const std::filesystem::path& file, const char* what, int err) {
  throw FileError(std::string("cannot write ") + file.string() + " (" + what +
                  "): " + std::strerror(err));
}
}  // namespace

void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
  const auto folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  std::string temp = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) Fail(file, "create temporary file", errno);
  const auto abandon = [&](const char* what) {
    const int err = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    Fail(file, what, err);
  };
  if (::fchmod(fd, ModeFor(file)) != 0) abandon("set permissions");
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      abandon("write");
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) abandon("flush");
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    Fail(file, "close", err);
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    Fail(file, "rename", err);
  }
}

void WriteCp1256Lines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
  WriteFileAtomically(file, JoinCp1256Lines(lines));
}

}  // namespace zalvar
