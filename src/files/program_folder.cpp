// Finding the program folder and preparing what it must hold.
#include "files/program_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

namespace zalvar {

namespace fs = std::filesystem;

// This returns nullopt only when the variable is unset. A variable set to an empty value gives an
// empty string.
std::optional<std::string> SystemEnv(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
}

namespace {

bool WritableFolder(const fs::path& folder) {
  std::error_code ec;
  // The error_code overload keeps is_directory from throwing. access needs both write and search
  // permission on the folder.
  return fs::is_directory(folder, ec) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool InstalledLayout(const fs::path& exeFolder) {
  std::error_code ec;
  // The layout counts as installed when a share/zalvar folder sits beside the executable's folder,
  // under the same parent.
  return fs::is_directory(exeFolder.parent_path() / "share" / "zalvar", ec);
}

fs::path UserHome(const EnvLookup& env) {
  // An unset or empty HOME falls back to the password entry of the real user. When that has no
  // directory, the current directory is used.
  if (auto home = env("HOME"); home && !home->empty()) return *home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  return fs::current_path();
}

}  // namespace

fs::path ResolveProgramFolder(const fs::path& executable, const std::optional<fs::path>& home,
                              const EnvLookup& env) {
  // A --home value always wins, made absolute and normalized, even if the folder does not exist
  // yet.
  if (home && !home->empty()) return fs::absolute(*home).lexically_normal();
  const fs::path exeFolder = fs::absolute(executable).parent_path();
  // An installed program (its data in <prefix>/share/zalvar) sits in a folder shared by
  // every program, such as /usr/bin: root may write there, but the user's files do not
  // belong there.
  if (WritableFolder(exeFolder) && !InstalledLayout(exeFolder)) return exeFolder.lexically_normal();
  // Relative values of XDG_DATA_HOME are invalid and ignored.
  fs::path dataHome;
  if (auto xdg = env("XDG_DATA_HOME"); xdg && fs::path(*xdg).is_absolute())
    dataHome = *xdg;
  else
    dataHome = UserHome(env) / ".local" / "share";
  return (dataHome / "zalvar").lexically_normal();
}

fs::path ExecutablePath(const char* argv0) {
  std::error_code ec;
  // On Linux, /proc/self/exe gives the executable's real path whatever argv0 says. Otherwise argv0
  // is made absolute against the current directory, and a null argv0 uses an empty path.
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && !self.empty()) return self;
  return fs::absolute(argv0 ? fs::path(argv0) : fs::path(), ec);
}

std::optional<fs::path> HomeOption(int argc, const char* const* argv) {
  constexpr std::string_view kOption = "--home";
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // A trailing "--home" with no value is ignored. "--home=" with nothing after it does not
    // match, because the size must exceed the option plus the '='.
    if (arg == kOption && i + 1 < argc) return fs::path(argv[i + 1]);
    if (arg.size() > kOption.size() + 1 && arg.substr(0, kOption.size()) == kOption &&
        arg[kOption.size()] == '=')
      return fs::path(arg.substr(kOption.size() + 1));
  }
  return std::nullopt;
}

std::optional<std::string> CaseFileArgument(int argc, const char* const* argv) {
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (options && arg == "--") {
      options = false;
      continue;
    }
    // The value after "--home" is skipped so that it is not taken as the case file. "--home=x" is
    // skipped by the dash rule below.
    if (options && arg == "--home") {
      ++i;
      continue;
    }
    // A lone "-" is longer than nothing but not than one character, so it counts as a file name.
    // After "--", every non-empty argument does, including ones that start with '-'.
    if (options && arg.size() > 1 && arg[0] == '-') continue;
    if (!arg.empty()) return std::string(arg);
  }
  return std::nullopt;
}

// Each row gives the path relative to the program folder, whether it is a folder, and whether it
// is created at start. Only Data and tmp have both flags set.
const std::array<ProgramPathInfo, 9> kProgramPaths = {{
    {ProgramPath::DataFolder, "Data", true, true},
    {ProgramPath::Database, "Data/sqlite", false, false},
    {ProgramPath::RtfFolder, "RTF", true, false},
    {ProgramPath::StartText, "RTF/dalil", false, false},
    {ProgramPath::TmpFolder, "tmp", true, true},
    {ProgramPath::OptionsFile, "ZALVAR.CFY", false, false},
    {ProgramPath::LastCaseFile, "LastCaseFile.TRK", false, false},
    {ProgramPath::GrandmothersMarker, "mthhab.txt", false, false},
    {ProgramPath::HelpFile, "ZALVAR.HLP", false, false},
}};

fs::path PathIn(const fs::path& programFolder, ProgramPath what) {
  for (const auto& p : kProgramPaths)
    if (p.what == what) return programFolder / fs::path(p.relative);
  // A value with no row falls back to the program folder itself.
  return programFolder;
}

void EnsureProgramFolders(const fs::path& programFolder) {
  // create_directories throws filesystem_error when a folder cannot be made, and
  // PrepareProgramFolders turns that into its message.
  fs::create_directories(programFolder);
  for (const auto& p : kProgramPaths)
    if (p.folder && p.createdAtStart) fs::create_directories(programFolder / fs::path(p.relative));
}

std::optional<std::string> PrepareProgramFolders(const fs::path& programFolder) {
  const auto problem = [&](const fs::path& where, const std::string& why) {
    return "The program folder " + where.string() + " cannot be written (" + why +
           "): cases, options and the kindred database cannot be kept until it can.";
  };
  try {
    EnsureProgramFolders(programFolder);
  } catch (const fs::filesystem_error& e) {
    // When the error names no path, the message names the program folder.
    return problem(e.path1().empty() ? programFolder : e.path1(), e.code().message());
  }
  // Existing folders may still be read-only, so write access is checked on the program folder and
  // on Data. errno here comes from that failed access call.
  for (const fs::path& folder : {programFolder, PathIn(programFolder, ProgramPath::DataFolder)})
    if (::access(folder.c_str(), W_OK) != 0) return problem(folder, std::strerror(errno));
  return std::nullopt;
}

bool RewriteGrandmothersMarker(const fs::path& programFolder) {
  // An empty marker holds nothing that a failed write could lose.
  std::ofstream out(PathIn(programFolder, ProgramPath::GrandmothersMarker),
                    std::ios::binary | std::ios::trunc);
  // The file is truncated to nothing. The result says only whether it could be opened.
  return static_cast<bool>(out);
}

}  // namespace zalvar
