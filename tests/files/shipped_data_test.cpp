/*
 * Checks how the program finds its shipped data: the data folder chosen from the executable's
 * place with the source tree as fallback, the first of several folders that holds a named file,
 * the topic folders, and the guide page for the interface language, under the user's folder or the
 * shipped one. Each test builds its layout inside a TempFolder, so only what it creates exists.
 */
#include "files/shipped_data.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace zalvar {
namespace {

using test::TempFolder;
using test::WriteAll;
namespace fs = std::filesystem;

// With the executable in prefix/bin, prefix/share/zalvar is taken once it exists and the source
// folder before that; an empty executable path also falls back to the source folder.
TEST(ShippedData, TheInstalledFolderWinsOverTheSourceTree) {
  TempFolder folder;
  const fs::path executable = folder / "prefix" / "bin" / "zalvar";
  const fs::path source = folder / "source" / "data";
  fs::create_directories(executable.parent_path());
  EXPECT_EQ(ShippedDataFolder(executable, source), source);
  fs::create_directories(folder / "prefix" / "share" / "zalvar");
  EXPECT_EQ(ShippedDataFolder(executable, source), folder / "prefix" / "share" / "zalvar");
  EXPECT_EQ(ShippedDataFolder({}, source), source);
}

// Folders are searched in order and a folder with the file's name does not count, so second's ayat
// wins; an empty folder path is passed over, and an empty name or folder list finds nothing.
TEST(ShippedData, TheFirstFolderHoldingTheFileIsTaken) {
  TempFolder folder;
  const fs::path first = folder / "first";
  const fs::path second = folder / "second";
  fs::create_directories(first / "ayat");  // a folder of a topic's name is no topic
  fs::create_directories(second);
  WriteAll(second / "ayat", "x");
  WriteAll(second / "math", "x");
  const struct {
    std::vector<fs::path> folders;
    const char* name;
    std::optional<fs::path> found;
  } cases[] = {
      {{first, second}, "ayat", second / "ayat"},
      {{first, second}, "ref", std::nullopt},
      {{fs::path(), second}, "math", second / "math"},
      {{first, second}, "", std::nullopt},
      {{}, "ayat", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindInFolders(c.folders, c.name), c.found) << c.name;
  }
  // Once first holds its own math it is found there first; TopicFolders keeps the same order,
  // giving each root's RTF folder.
  WriteAll(first / "math", "mine");
  EXPECT_EQ(FindInFolders({first, second}, "math"), first / "math");
  EXPECT_EQ(TopicFolders(first, second), (std::vector<fs::path>{first / "RTF", second / "RTF"}));
}

// The flag picks help/ar or help/en; a guide under home comes before the shipped one, but only for
// its own language, and with neither present nothing is returned.
TEST(ShippedData, TheGuideOfTheLanguageIsFoundBelowTheProgramFolderFirst) {
  TempFolder folder;
  const fs::path home = folder / "home";
  const fs::path shipped = folder / "shipped";
  for (const char* lang : {"ar", "en"}) {
    fs::create_directories(shipped / "help" / lang);
    WriteAll(shipped / "help" / lang / "index.html", "<html></html>");
  }
  EXPECT_EQ(FindGuide(home, shipped, true), shipped / "help" / "ar" / "index.html");
  EXPECT_EQ(FindGuide(home, shipped, false), shipped / "help" / "en" / "index.html");
  fs::create_directories(home / "help" / "en");
  WriteAll(home / "help" / "en" / "index.html", "<html></html>");
  EXPECT_EQ(FindGuide(home, shipped, false), home / "help" / "en" / "index.html");
  EXPECT_EQ(FindGuide(home, shipped, true), shipped / "help" / "ar" / "index.html");
  EXPECT_EQ(FindGuide(home, folder / "none", true), std::nullopt);
}

}  // namespace
}  // namespace zalvar
