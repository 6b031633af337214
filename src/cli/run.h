// Computing a request on a case model and writing the result as text, CSV or JSON.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/json_writer.h"
#include "cli/request.h"
#include "dialogs/dialog_set.h"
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

// The lines of a batch, one after another on models kept for the run. What does not
// depend on the line is built once: the blank case, and the blank case with its
// detail dialogs prepared as start-up leaves them. Each line starts from a copy of
// one of these, so that its result is exactly RunCase's on a new model.
class BatchRunner {
 public:
  BatchRunner();
  BatchRunner(const BatchRunner&) = delete;
  BatchRunner& operator=(const BatchRunner&) = delete;

  // Throws what RunCase throws; the next line starts afresh all the same.
  Outcome Run(const CaseRequest& request);
  // The case of the last line run.
  const CaseModel& Model() const { return *last_; }

 private:
  // A prepared case and its dialogs, as a line's reset copies them.
  struct Prepared {
    explicit Prepared(const CaseModel& from) : model(from), dialogs(model) {}
    CaseModel model;
    DialogSet dialogs;
  };

  // The blank case with a school's rules applied, in one interface language
  // ([arabic][school]), made when a line first asks for it.
  const CaseModel& BlankWithSchool(bool arabic, int madhhab);
  // The same for the case with its dialogs prepared.
  const Prepared& PreparedWithSchool(bool arabic, int madhhab);

  const CaseModel blank_;
  std::array<std::array<std::optional<CaseModel>, 4>, 2> schoolBlanks_;
  CaseModel prepared_;
  DialogSet preparedDialogs_;
  std::array<std::array<std::unique_ptr<Prepared>, 4>, 2> preparedSchools_;
  // A model for each of the two starting points, so that each keeps the storage of
  // its own texts and rows from line to line.
  CaseModel plain_;
  CaseModel withDialogs_;
  DialogSet dialogs_;
  const CaseModel* last_ = &plain_;
};

// The inputs the request gave (by count or through a dialog option) that the model
// holds at 0.
std::vector<int> WithdrawnInputs(const CaseRequest& request, const CaseModel& model);

void AppendJson(std::string& out, const CaseModel& model, const Outcome& outcome);
// The short object of --json=compact: school, sex, estate, special case, label, base,
// the heirs, the notes and the withdrawn inputs; no result table, absent text or counts.
void AppendCompactJson(std::string& out, const CaseModel& model, const Outcome& outcome);
void AppendJsonError(std::string& out, long line, const std::string& error);
void AppendCsv(std::string& out, const CaseModel& model);
// One CSV cell, quoted when it holds a comma, a quote or a line end.
void AppendCsvCell(std::string& out, const std::string& cell);
// Columns a text takes in a terminal: one per character, none for Arabic marks.
size_t DisplayWidth(const std::string& s);
void AppendText(std::string& out, const CaseModel& model, const Outcome& outcome);

}  // namespace zalvar::cli
