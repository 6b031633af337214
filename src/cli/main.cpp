// zalvar-calc: computes inheritance cases without a display.
#include <cstdio>
#include <iostream>
#include <string>

#include "cli/batch.h"
#include "cli/compare_command.h"
#include "cli/kindred_command.h"
#include "cli/report_commands.h"
#include "cli/request.h"
#include "cli/run.h"
#include "engine/checked.h"
#include "files/message_text.h"
#include "reports/clipboard_text.h"

using namespace zalvar;
using namespace zalvar::cli;

namespace {
// Writes the bytes as they are, with no newline added.
void Write(const std::string& s) { std::fwrite(s.data(), 1, s.size(), stdout); }

// A message on stderr: short, valid UTF-8 and without raw control bytes, whatever the
// input it repeats.
void Complain(const std::string& prefix, const std::string& message) {
  // Every message passes through MessageText before it reaches stderr.
  std::fprintf(stderr, "zalvar-calc: %s%s\n", prefix.c_str(), MessageText(message).c_str());
}
void Complain(const std::string& message) {
  Complain("", message);
}

}  // namespace

int main(int argc, char** argv) {
  // This unties the C++ streams from C stdio. RunBatch uses std::cin and std::cout, while other
  // paths write with fwrite.
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  Invocation inv;
  try {
    // Kindred words are checked on the raw arguments first, because ParseArguments would not
    // accept them. Parsing stops at the first UsageError, which gives exit code 2.
    if (IsKindredCommand(args))
      return RunKindredMain(ParseKindredArguments(args), argv[0], WriteKindredPdfReport);
    inv = ParseArguments(args);
    // Opening a kindred case file from the ordinary command line is detected only outside batch
    // and maintenance runs.
    if (!inv.batch && !inv.maintainData && !inv.request.files.open.empty() &&
        IsKindredCaseFile(inv.request.files.open))
      return RunKindredMain(KindredFromInvocation(inv), argv[0], WriteKindredPdfReport);
  } catch (const UsageError& e) {
    Complain(e.what());
    return 2;
  }
  // The modes are tried in a fixed order: help, version, data maintenance, batch, then a single
  // case. The first mode that was asked for ends the run.
  if (inv.help) {
    Write(HelpText());
    return 0;
  }
  if (inv.version) {
    Write("zalvar-calc " ZALVAR_VERSION "\n");
    return 0;
  }
  if (inv.maintainData) {
    try {
      Write(MaintainData(inv.home, argv[0]));
    } catch (const std::exception& e) {
      Complain(e.what());
      return 2;
    }
    return 0;
  }
  if (inv.batch) {
    try {
      // A job count of 0 means DefaultJobs().
      return RunBatch(inv, inv.jobs != 0 ? inv.jobs : DefaultJobs(), std::cin, std::cout,
                      std::cerr);
    } catch (const std::exception& e) {
      // A line's own failure is its error object; what arrives here stops the run
      // (memory ran out).
      std::cout.flush();
      // Whatever lines the batch had already written are flushed before the message, so they are
      // not lost.
      Complain(e.what());
      return 2;
    }
  }
  try {
    CaseModel model;
    const Outcome o = RunCase(inv.request, model);
    // Messages from the case go to stderr but do not change the exit code.
    for (const auto& m : o.messages) Complain(m);
    // The PDF is written before stdout, so a failed PDF leaves stdout empty and exits with 2.
    if (!inv.pdfFile.empty()) {
      std::string error;
      if (!WritePdfReport(model, inv.pdfFile, error)) {
        Complain(error);
        return 2;
      }
    }
    std::string out;
    if (inv.compare) {
      // A comparison returns early and has only JSON and text forms; the CSV and clipboard formats
      // produce the text form here.
      const SchoolComparison comparison = CompareSchools(model, NeedsDialogs(inv.request));
      if (inv.format == OutputFormat::Json)
        AppendCompareJson(out, comparison, inv.request);
      else
        AppendCompareText(out, comparison, inv.request.arabic);
      Write(out);
      return 0;
    }
    switch (inv.format) {
      case OutputFormat::Json:
        if (inv.compactJson)
          AppendCompactJson(out, model, o);
        else
          AppendJson(out, model, o);
        break;
      case OutputFormat::Csv: AppendCsv(out, model); break;
      case OutputFormat::Text: AppendText(out, model, o); break;
      case OutputFormat::ClipboardText:
        out = GridClipboardText(model.Table());
        break;
    }
    Write(out);
  } catch (const std::exception& e) {
    Complain(e.what());
    return 2;
  }
  return 0;
}
