// zalvar-calc for kindred cases: a kindred case file given to --open, or the counts of
// the relation lists entered with --kindred, computed through the kindred case model
// and written as a table, CSV, JSON, the clipboard text, a case file or a PDF report.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/request.h"
#include "kindred/kindred_case.h"

namespace zalvar {
class KindredDb;
}

namespace zalvar::cli {

struct KindredInvocation {
  std::string open;  // a kindred case file; empty for --kindred
  int madhhab = Hanafi;
  bool male = true;
  int wives = 0;
  bool husband = false;
  std::optional<std::string> estate;
  int decimals = 3;
  bool arabic = true;
  // REL=COUNT words in the order given: the relation and the count's text.
  std::vector<std::pair<std::string, std::string>> relations;
  // Question boxes ticked for the run (0..7 for chk0..chk7).
  std::vector<int> ask;
  OutputFormat format = OutputFormat::Text;
  std::string save;
  std::string pdf;
  std::optional<std::string> home;
};

// Whether the words ask for a kindred case (--kindred among them).
bool IsKindredCommand(const std::vector<std::string>& args);
// Parses a --kindred command line; throws UsageError.
KindredInvocation ParseKindredArguments(const std::vector<std::string>& args);
// Whether `path` is a case file whose second line is "RHM".
bool IsKindredCaseFile(const std::string& path);
// The kindred side of an ordinary command line whose --open names a kindred file;
// throws UsageError for the options that only a main case takes.
KindredInvocation KindredFromInvocation(const Invocation& inv);

// The relation a REL word names: its No1 in the Hanafi school, its substitution row
// id in the others; throws UsageError for an unknown relation or one whose count the
// tree, the branches or the groups derive.
int ResolveKindredRelation(const KindredCase& kase, const std::string& word);

// Sets up the case as the request says (the file read through the main reader's
// hand-over, or the counts entered), then saves it when --save asks.
// Throws UsageError for bad input and std::runtime_error for a file that fails.
void RunKindredCase(const KindredInvocation& inv, KindredCase& kase);

void AppendKindredJson(std::string& out, const KindredCase& kase);
void AppendKindredText(std::string& out, const KindredCase& kase);
void AppendKindredCsv(std::string& out, const KindredCase& kase);

using KindredPdfWriter =
    std::function<bool(KindredCase&, KindredDb&, const std::string& file, std::string& error)>;
// The whole command: database, case, output; returns the exit code.
int RunKindredMain(const KindredInvocation& inv, const char* argv0, const KindredPdfWriter& pdf);

}  // namespace zalvar::cli
