// The program folder, below which every data file of the program lives, and the
// files and folders it holds.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zalvar {

// Reads an environment variable; nullopt when it is not set.
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;
std::optional<std::string> SystemEnv(const char* name);

// `home` (from --home DIR) when given; otherwise the folder of the executable when
// the program may write there and is not installed (no ../share/zalvar beside that
// folder); otherwise $XDG_DATA_HOME/zalvar, by default
// ~/.local/share/zalvar. The result is absolute.
std::filesystem::path ResolveProgramFolder(const std::filesystem::path& executable,
                                           const std::optional<std::filesystem::path>& home,
                                           const EnvLookup& env = SystemEnv);

// The running program's own file, from /proc/self/exe, else `argv0` made absolute.
std::filesystem::path ExecutablePath(const char* argv0);

// The value of "--home DIR" or "--home=DIR" among the arguments, if any.
std::optional<std::filesystem::path> HomeOption(int argc, const char* const* argv);

// The case file named on the command line: the first argument that is not an
// option ("--home" takes the next argument with it; after "--" every argument is
// a file name), if any.
std::optional<std::string> CaseFileArgument(int argc, const char* const* argv);

enum class ProgramPath {
  DataFolder,
  Database,
  RtfFolder,
  StartText,
  TmpFolder,
  OptionsFile,
  LastCaseFile,
  GrandmothersMarker,
  HelpFile,
};

struct ProgramPathInfo {
  ProgramPath what;
  std::string_view relative;  // below the program folder, '/' separated
  bool folder;
  bool createdAtStart;  // made by EnsureProgramFolders when missing
};
extern const std::array<ProgramPathInfo, 9> kProgramPaths;

std::filesystem::path PathIn(const std::filesystem::path& programFolder, ProgramPath what);

// Creates the program folder and those of its folders that start-up creates when
// they are missing (Data, tmp); existing folders are left alone. Throws
// std::filesystem::filesystem_error when a folder cannot be created.
void EnsureProgramFolders(const std::filesystem::path& programFolder);

// EnsureProgramFolders for the start of the window: nothing when the folders exist
// and can be written, else one message that says which folder and what it means (a
// read-only home folder is met once, not by every file the start would write).
std::optional<std::string> PrepareProgramFolders(const std::filesystem::path& programFolder);

// Makes the grandmothers dialog's marker file exist and be empty; false when it
// cannot be written.
bool RewriteGrandmothersMarker(const std::filesystem::path& programFolder);

}  // namespace zalvar
