// Where the texts shipped with the program are found: the topics of the books panel
// and the user guide. A user's own copy below the program folder comes first, then
// the installed data folder, then, when running from the build tree, the source
// tree's data folder.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace zalvar {

// <folder of the executable>/../share/zalvar when that folder exists (the installed
// layout), else `sourceDataFolder`.
std::filesystem::path ShippedDataFolder(const std::filesystem::path& executable,
                                        const std::filesystem::path& sourceDataFolder);

// The folders a topic of the books panel is looked for in, in order: the program
// folder's RTF folder (where the user's notes are kept) and the shipped one.
std::vector<std::filesystem::path> TopicFolders(const std::filesystem::path& programFolder,
                                                const std::filesystem::path& shippedData);

// The first `folder / relative` that is a file; nullopt when none is.
std::optional<std::filesystem::path> FindInFolders(
    const std::vector<std::filesystem::path>& folders, const std::filesystem::path& relative);

// The user guide's page for the language: help/ar/index.html or help/en/index.html,
// below the program folder first, then below the shipped data.
std::optional<std::filesystem::path> FindGuide(const std::filesystem::path& programFolder,
                                               const std::filesystem::path& shippedData,
                                               bool arabic);

}  // namespace zalvar
