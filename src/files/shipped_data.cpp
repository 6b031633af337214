/*
 * Finds the data folder shipped with the program and looks a file up in an ordered list of
 * folders, where the first regular file found wins. TopicFolders and FindGuide build such lists
 * with the program folder first, so a user's copy shadows the shipped one.
 */
#include "files/shipped_data.h"

#include <system_error>

namespace zalvar {
namespace fs = std::filesystem;

fs::path ShippedDataFolder(const fs::path& executable, const fs::path& sourceDataFolder) {
  // lexically_normal removes the "..", and no file system access is needed.
  const fs::path installed =
      (executable.parent_path() / ".." / "share" / "zalvar").lexically_normal();
  std::error_code ec;
  // An empty executable path always gives the source folder. Through the error_code, a folder that
  // cannot be checked counts as not installed.
  if (!executable.empty() && fs::is_directory(installed, ec)) return installed;
  return sourceDataFolder;
}

std::vector<fs::path> TopicFolders(const fs::path& programFolder, const fs::path& shippedData) {
  std::vector<fs::path> folders{programFolder / "RTF"};
  if (!shippedData.empty()) folders.push_back(shippedData / "RTF");
  return folders;
}

std::optional<fs::path> FindInFolders(const std::vector<fs::path>& folders,
                                      const fs::path& relative) {
  // An empty relative path finds nothing, rather than testing the folders themselves.
  if (relative.empty()) return std::nullopt;
  for (const fs::path& folder : folders) {
    // Empty folders are skipped, so an empty entry never turns `relative` into a path relative to
    // the working directory.
    if (folder.empty()) continue;
    std::error_code ec;
    const fs::path candidate = folder / relative;
    // A folder of the topic's name, a broken link or an unreadable place is no file.
    if (fs::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

std::optional<fs::path> FindGuide(const fs::path& programFolder, const fs::path& shippedData,
                                  bool arabic) {
  const fs::path page = fs::path("help") / (arabic ? "ar" : "en") / "index.html";
  std::vector<fs::path> folders{programFolder};
  if (!shippedData.empty()) folders.push_back(shippedData);
  return FindInFolders(folders, page);
}

}  // namespace zalvar
