// Adding entries to a PDF file's document information (such as its subject, which
// QPdfWriter does not write) by an incremental update appended to the file.
#pragma once

#include <string>
#include <string_view>

namespace zalvar {

// Appends a new version of the information dictionary with /`key` set to `value`
// (UTF-8) and a cross-reference section for it; the bytes already written stay as
// they are. False, with `pdf` unchanged, when the file has no classic cross-reference
// table and trailer to extend, or no information dictionary.
bool SetPdfInfoEntry(std::string& pdf, std::string_view key, std::string_view value);

// A PDF string for a UTF-8 text: a literal for printable ASCII, UTF-16 otherwise.
std::string PdfTextString(std::string_view utf8);

}  // namespace zalvar
