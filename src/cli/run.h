// Computing a request on a case model and writing the result as text, CSV or JSON.
#pragma once

#include <string>
#include <vector>

#include "cli/request.h"
#include "engine/case_model.h"

namespace zalvar::cli {

struct Outcome {
  std::vector<int> withdrawn;  // inputs the line gave a count that the exclusion pass zeroed
  std::vector<std::string> messages;  // warnings of --open (unreadable lines)
};

// Sets the model up from the request as loading a case does: school, sex, levels,
// every count and the siblings box, one refresh, then the calculation. With --open
// the case comes from its file; the detail-dialog options go through the dialogs;
// --save writes the computed case.
// Throws TooLargeError or EstateError when the case cannot be computed, and
// std::runtime_error (FileError) when a case file cannot be read or written.
Outcome RunCase(const CaseRequest& request, CaseModel& model);

// The inputs the request gave (by count or through a dialog option) that the model
// holds at 0.
std::vector<int> WithdrawnInputs(const CaseRequest& request, const CaseModel& model);

void AppendJson(std::string& out, const CaseModel& model, const Outcome& outcome);
// The short object of --json=compact: school, sex, estate, special case, label, base,
// the heirs, the notes and the withdrawn inputs; no result table, absent text or counts.
void AppendCompactJson(std::string& out, const CaseModel& model, const Outcome& outcome);
void AppendJsonError(std::string& out, long line, const std::string& error);
void AppendCsv(std::string& out, const CaseModel& model);
// A JSON string of any bytes: bytes that are no UTF-8 become U+FFFD.
void JsonString(std::string& out, std::string_view s);
// One CSV cell, quoted when it holds a comma, a quote or a line end.
void AppendCsvCell(std::string& out, const std::string& cell);
// Columns a text takes in a terminal: one per character, none for Arabic marks.
size_t DisplayWidth(const std::string& s);
void AppendText(std::string& out, const CaseModel& model, const Outcome& outcome);

}  // namespace zalvar::cli
