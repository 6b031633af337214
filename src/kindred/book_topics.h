// The books panel's texts that are made, not written: the three look-up tables of the
// kindred relations, built from the relation lists, and the topics written in the
// books' markup source. The generator tool writes them to the data folder and a test
// checks that the shipped files are what the lists and sources give today.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "files/rich_text.h"

namespace zalvar {

// "rahm tables": every kindred relation with its number, names, class and the heirs in
// whose place it stands.
RichDocument RelationIndexTopic();
// "rahm qaraba": the proximity list of the Hanafi school, by class.
RichDocument ProximityListTopic();
// "tanzeel rhm": the substitution list of the other schools, by heir substituted.
RichDocument SubstitutionListTopic();

struct BookTopic {
  std::string name;  // the topic file name below RTF/
  RichDocument document;
};

// The topics written in markup, read from `sourceDir`/<name>.txt.
inline constexpr const char* kMarkupTopics[] = {"ayat", "math", "ref", "opt", "dalil"};

// Every generated topic: the three relation tables and the markup topics. Throws
// FileError when a markup source is missing or unreadable.
std::vector<BookTopic> GeneratedBookTopics(const std::filesystem::path& sourceDir);

}  // namespace zalvar
