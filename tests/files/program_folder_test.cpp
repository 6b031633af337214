/*
 * Tests how the program chooses its home folder, with the environment passed in as an EnvLookup so
 * no real variables are read. A --home option wins. Otherwise the executable's folder is used when
 * it is writable and is not a bin folder beside share/zalvar. Otherwise the folder is
 * XDG_DATA_HOME/zalvar when that is absolute and non-empty, or else HOME/.local/share/zalvar. The
 * file also covers parsing --home, creating folders, the fixed paths below home, and the marker
 * rewrite.
 */
#include "files/program_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace zalvar {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// The map is copied into the lambda so the lookup stays valid after the call; a name not in the
// map gives nullopt.
EnvLookup Env(std::map<std::string, std::string> vars) {
  return [vars](const char* name) -> std::optional<std::string> {
    const auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

TEST(ProgramFolder, HomeOptionWinsOverEverything) {
  TempFolder dir;
  EXPECT_EQ(ResolveProgramFolder(dir / "zalvar", fs::path("/srv/zalvar-home"), Env({})),
            fs::path("/srv/zalvar-home"));
}

// A relative --home is joined to the current directory and lexically normalised.
TEST(ProgramFolder, RelativeHomeIsMadeAbsolute) {
  const fs::path got = ResolveProgramFolder("/nowhere/zalvar", fs::path("data"), Env({}));
  EXPECT_TRUE(got.is_absolute());
  EXPECT_EQ(got, (fs::current_path() / "data").lexically_normal());
}

// The temporary folder is writable, so it is chosen even though HOME is set.
TEST(ProgramFolder, WritableFolderOfTheExecutable) {
  TempFolder dir;
  EXPECT_EQ(ResolveProgramFolder(dir / "zalvar", std::nullopt, Env({{"HOME", "/home/u"}})),
            dir.path());
}

struct FallbackCase {
  const char* name;
  std::map<std::string, std::string> env;
  const char* expected;
};

void PrintTo(const FallbackCase& c, std::ostream* os) {
  *os << c.name;
}

class Fallback : public testing::TestWithParam<FallbackCase> {};

TEST_P(Fallback, WhenTheExecutablesFolderIsNotWritable) {
  // A folder that does not exist cannot be written to, even by root.
  EXPECT_EQ(
      ResolveProgramFolder("/nonexistent-zalvar/bin/zalvar", std::nullopt, Env(GetParam().env)),
      fs::path(GetParam().expected));
}

// XDG_DATA_HOME is used only when it is absolute and non-empty; a relative or empty value falls
// through to HOME/.local/share.
INSTANTIATE_TEST_SUITE_P(
    ProgramFolder, Fallback,
    testing::Values(
        FallbackCase{
            "XdgDataHome", {{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/u"}}, "/data/zalvar"},
        FallbackCase{"DefaultDataHome", {{"HOME", "/home/u"}}, "/home/u/.local/share/zalvar"},
        FallbackCase{"RelativeXdgIsIgnored",
                     {{"XDG_DATA_HOME", "rel"}, {"HOME", "/home/u"}},
                     "/home/u/.local/share/zalvar"},
        FallbackCase{"EmptyXdgIsIgnored",
                     {{"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}},
                     "/home/u/.local/share/zalvar"}),
    [](const auto& info) { return std::string(info.param.name); });

// The folder is made read-only with mode 0555 and given write access back with 0755 after the
// check.
TEST(ProgramFolder, ReadOnlyFolderOfTheExecutableIsNotUsed) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write into any folder";
  TempFolder dir;
  const auto bin = dir / "bin";
  fs::create_directory(bin);
  ASSERT_EQ(::chmod(bin.c_str(), 0555), 0);
  EXPECT_EQ(ResolveProgramFolder(bin / "zalvar", std::nullopt, Env({{"XDG_DATA_HOME", "/x"}})),
            fs::path("/x/zalvar"));
  ::chmod(bin.c_str(), 0755);
}

TEST(ProgramFolder, InstalledProgramKeepsUserFilesOutOfItsBinFolder) {
  // Installed under a prefix the user (or root) may write to: bin/ beside share/zalvar.
  TempFolder dir;
  const auto bin = dir / "bin";
  fs::create_directories(bin);
  fs::create_directories(dir / "share" / "zalvar");
  EXPECT_EQ(ResolveProgramFolder(bin / "zalvar", std::nullopt, Env({{"HOME", "/home/u"}})),
            fs::path("/home/u/.local/share/zalvar"));
  EXPECT_EQ(ResolveProgramFolder(bin / "zalvar", fs::path("/srv/z"), Env({{"HOME", "/home/u"}})),
            fs::path("/srv/z"));
  // A share folder of some other program does not make it an installed layout.
  fs::remove(dir / "share" / "zalvar");
  fs::create_directories(dir / "share" / "other");
  // With only share/other present, the bin folder itself is writable and is used.
  EXPECT_EQ(ResolveProgramFolder(bin / "zalvar", std::nullopt, Env({{"HOME", "/home/u"}})), bin);
}

struct ArgsCase {
  const char* name;
  std::vector<const char*> args;
  std::optional<std::string> expected;
};

void PrintTo(const ArgsCase& c, std::ostream* os) {
  *os << c.name;
}

class HomeArgs : public testing::TestWithParam<ArgsCase> {};

TEST_P(HomeArgs, Parsed) {
  const auto& args = GetParam().args;
  // args.data() supplies the argv array and its size the argc, as main would receive them.
  const auto got = HomeOption(static_cast<int>(args.size()), args.data());
  if (GetParam().expected)
    EXPECT_EQ(got, fs::path(*GetParam().expected));
  else
    EXPECT_FALSE(got.has_value());
}

// The option may follow other arguments, argv[0] is never taken as an option, an empty or missing
// value gives no path, and only the exact name --home matches.
INSTANTIATE_TEST_SUITE_P(
    ProgramFolder, HomeArgs,
    testing::Values(ArgsCase{"Separate", {"zalvar", "--home", "/h"}, "/h"},
                    ArgsCase{"Joined", {"zalvar", "x.TRK", "--home=/h"}, "/h"},
                    ArgsCase{"MissingValue", {"zalvar", "--home"}, std::nullopt},
                    ArgsCase{"EmptyJoinedValue", {"zalvar", "--home="}, std::nullopt},
                    ArgsCase{"OtherOption", {"zalvar", "--homework", "/h"}, std::nullopt},
                    ArgsCase{"ProgramNameIsNotAnOption", {"--home=/h"}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the data and tmp folders are created; the RTF folder and the database file are left for
// other code.
TEST(ProgramFolder, FoldersMadeAtStartAndOnlyThose) {
  TempFolder dir;
  const auto home = dir / "home";
  EnsureProgramFolders(home);
  EXPECT_TRUE(fs::is_directory(PathIn(home, ProgramPath::DataFolder)));
  EXPECT_TRUE(fs::is_directory(PathIn(home, ProgramPath::TmpFolder)));
  EXPECT_FALSE(fs::exists(PathIn(home, ProgramPath::RtfFolder)));
  EXPECT_FALSE(fs::exists(PathIn(home, ProgramPath::Database)));
  // Existing folders, and what they hold, are left as they are.
  test::WriteAll(PathIn(home, ProgramPath::DataFolder) / "sqlite", "db");
  EnsureProgramFolders(home);
  EXPECT_EQ(test::ReadAll(PathIn(home, ProgramPath::Database)), "db");
}

TEST(ProgramFolder, PathsBelowTheFolder) {
  const fs::path home = "/p";
  EXPECT_EQ(PathIn(home, ProgramPath::Database), fs::path("/p/Data/sqlite"));
  EXPECT_EQ(PathIn(home, ProgramPath::StartText), fs::path("/p/RTF/dalil"));
  EXPECT_EQ(PathIn(home, ProgramPath::OptionsFile), fs::path("/p/ZALVAR.CFY"));
  EXPECT_EQ(PathIn(home, ProgramPath::LastCaseFile), fs::path("/p/LastCaseFile.TRK"));
}

// The marker is truncated to zero bytes even when it held data, and the call returns false when
// the folder does not exist.
TEST(ProgramFolder, GrandmothersMarkerIsEmptiedEachTime) {
  TempFolder dir;
  const auto marker = PathIn(dir.path(), ProgramPath::GrandmothersMarker);
  test::WriteAll(marker, "old contents");
  EXPECT_TRUE(RewriteGrandmothersMarker(dir.path()));
  EXPECT_TRUE(fs::exists(marker));
  EXPECT_EQ(fs::file_size(marker), 0u);
  EXPECT_FALSE(RewriteGrandmothersMarker(dir / "missing"));
}

TEST(ProgramFolder, ExecutablePathIsThisTestProgram) {
  // The argument is not the test program's path, yet the result must be an existing absolute path.
  const fs::path self = ExecutablePath("ignored");
  EXPECT_TRUE(self.is_absolute());
  EXPECT_TRUE(fs::exists(self));
}

}  // namespace
}  // namespace zalvar

namespace zalvar {
namespace {
// PrepareProgramFolders returns nullopt on success. When a file blocks the path, it returns one
// line that names the blocking path and does not contain the raw "filesystem error" text.
TEST(ProgramFolder, AFolderThatCannotBeMadeIsOneClearMessage) {
  test::TempFolder dir;
  EXPECT_EQ(PrepareProgramFolders(dir / "home"), std::nullopt);
  test::WriteAll(dir / "file", "not a folder");
  const auto message = PrepareProgramFolders(dir / "file" / "home");
  ASSERT_TRUE(message.has_value());
  EXPECT_NE(message->find((dir / "file").string()), std::string::npos) << *message;
  EXPECT_NE(message->find("cannot be written"), std::string::npos) << *message;
  EXPECT_EQ(message->find("filesystem error"), std::string::npos) << *message;
  EXPECT_EQ(message->find('\n'), std::string::npos) << *message;
}
}  // namespace
}  // namespace zalvar
