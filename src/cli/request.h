// One case as the command line describes it: options and NAME=COUNT words, parsed
// without touching a model so that bad input is reported before anything runs.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cli/case_options.h"
#include "engine/case_model.h"

namespace zalvar::cli {

// Bad input on the command line or on a batch line (exit code 2).
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class OutputFormat { Text, Csv, Json, ClipboardText };

struct CaseRequest {
  int madhhab = Hanafi;
  int sex = 0;
  std::string estate = "5000";
  int decimals = 3;
  bool siblingsTwoPlus = false;
  DescentLevels levels;
  bool arabic = true;
  // Counts given on the line, by input number; -1 where the line gave none.
  std::array<int, kInputCount + 1> counts;
  // --open/--save and the detail-dialog choices (cli/case_options.h).
  CaseFileOptions files;
  DialogOptions dialogs;
  // --gross and the other deductions (cli/deduction_options.h); the estate is then
  // their net.
  Deductions deductions;
  bool deductionOptionGiven = false;
  CaseRequest() { counts.fill(-1); }
};

struct Invocation {
  CaseRequest request;
  OutputFormat format = OutputFormat::Text;
  // --json=compact: per case only the heirs, the notes and the withdrawn inputs.
  bool compactJson = false;
  bool batch = false;
  // --jobs N: the threads of a batch; 0 when not given (as many as the machine has cores).
  int jobs = 0;
  bool help = false;
  bool version = false;
  // --pdf FILE: the printed report of the case is also written as a PDF file.
  std::string pdfFile;
  // --compare: the case in the four schools side by side.
  bool compare = false;
  // --maintain-data: build or rebuild the kindred database below the program folder,
  // which --home names.
  bool maintainData = false;
  std::optional<std::string> home;
};

// Parses the arguments of the program (without argv[0]). `caseOnly` refuses the
// options that only make sense for the whole run (--batch, --help, output format).
Invocation ParseArguments(const std::vector<std::string>& args, bool caseOnly = false);
// The same, starting from `defaults` (a batch line starts from the run's own options).
Invocation ParseArguments(const std::vector<std::string>& args, bool caseOnly,
                          const CaseRequest& defaults);
Invocation ParseArguments(std::span<const std::string_view> args, bool caseOnly,
                          const CaseRequest& defaults);

// Splits a batch line into words: blanks separate, double quotes group.
std::vector<std::string> SplitWords(const std::string& line);
// The same without a string per word: the words point into `line` itself, or, when
// the line has quotes, into `storage`; either must outlive the words.
void SplitWords(std::string_view line, std::string& storage, std::vector<std::string_view>& words);

// The input number of a control name or an English alias; 0 when unknown.
int ResolveHeirName(std::string_view name);

std::string HelpText();

// A command-line word as both argument readers split it: "--name=value" gives its
// value itself, "--name" takes the next word, anything else is just its name. The
// parts are views of the word: an option's name becomes a string only in an error.
struct OptionWord {
  std::string_view name;
  std::string_view value;
  bool hasValue = false;
};
OptionWord SplitOptionWord(std::string_view word);
// A..Z to a..z; every other byte stays (as std::tolower does in the "C" locale the
// program runs in).
constexpr char LowerChar(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }
inline std::string LowerAscii(std::string s) {
  for (auto& ch : s) ch = LowerChar(ch);
  return s;
}
// The school a value of --madhhab names: hanafi, maliki, shafii (also shafi'i or
// shafi) or hanbali in either case, or 0..3; nothing for any other word, which each
// reader refuses in its own words.
std::optional<int> ParseSchool(std::string_view word);
// The value of --lang: true for Arabic, false for English.
bool ParseArabic(const std::string& language);
// The option's value; moves i past the next word when that is the value. Throws
// "NAME needs a value" when the words end first.
std::string_view OptionValue(const OptionWord& word, std::span<const std::string_view> args,
                             size_t& i);

}  // namespace zalvar::cli
