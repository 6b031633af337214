// The command line's case-file options (--open, --save) and the choices a user makes
// in the five detail dialogs, parsed here and applied through the dialog models.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialogs/dialog_set.h"
#include "engine/case_model.h"

namespace zalvar::cli {

struct CaseRequest;

struct DescendantChoice {
  bool male = false;
  int row = 0;    // 1..6
  int count = 0;  // 1..200
};

// Each given dialog option is that dialog's whole choice.
struct DialogOptions {
  bool descendantsGiven = false;
  std::vector<DescendantChoice> descendants;  // at most one male row, three female rows
  int jdLevel = 0;                            // 0: not given
  bool grandmothersGiven = false;
  std::vector<std::pair<int, int>> grandmothers;  // level 1..5, position 1..level+1
  int nephewRow = 0;                              // 0: not given
  int nephewCount = 0;                            // 0: 1
  int uncleRow = 0;
  int uncleCount = 0;
  bool Any() const {
    return descendantsGiven || jdLevel != 0 || grandmothersGiven || nephewRow != 0 || uncleRow != 0;
  }
};

struct CaseFileOptions {
  std::string open;  // --open FILE
  std::string save;  // --save FILE
  // The case options given on the line by their main name ("--madhhab", ...); with
  // --open only those after it, which change the opened case (NAME=COUNT words
  // before --open are dropped as well). Views of the option table's own names.
  std::vector<std::string_view> given;
  bool Given(std::string_view option) const;
};

// Handles `option` when it is one of this unit's; `next` gives its value.
bool ParseCaseOption(std::string_view option, const std::function<std::string()>& next,
                     CaseRequest& request);
// Remembers a case option given on the line.
void NoteGivenOption(std::string_view option, CaseRequest& request);
// Refuses a dialog option combined with counts of the inputs that dialog sets.
void CheckCaseOptions(const CaseRequest& request);
std::string CaseOptionsHelp();

// Whether the line needs the dialog models attached to its case.
bool NeedsDialogs(const CaseRequest& request);
// The dialogs as the program has them after start-up: each opened and closed once,
// then the reset.
void PrepareDialogs(CaseModel& model, DialogSet& dialogs);
// Plain counts brought into the dialogs as loading a case brings them, so that the
// labels and kind names are those a saved and reopened case shows. On a case that
// LoadCase has just refreshed.
void SyncDialogsWithCounts(DialogSet& dialogs);
// Reads --open's file into the model and applies the options given after it.
// Throws std::runtime_error when the file cannot be read or is not a main case;
// warnings (unreadable count lines, a file that ends early) go to `messages`.
void OpenRequestedCase(const CaseRequest& request, CaseModel& model, DialogSet& dialogs,
                       std::vector<std::string>& messages);
void ApplyDialogOptions(const CaseRequest& request, DialogSet& dialogs);
// The inputs the dialog options gave a count to.
SmallSet DialogRequestedInputs(const CaseRequest& request);
// Writes the computed case to --save's file; throws FileError.
void SaveRequestedCase(const CaseRequest& request, CaseModel& model);

}  // namespace zalvar::cli
