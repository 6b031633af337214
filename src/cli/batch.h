// zalvar-calc --batch: one case per input line, one JSON object per output line, on one
// thread or on several that write exactly the same bytes in the same order.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

#include "cli/request.h"
#include "cli/run.h"

namespace zalvar::cli {

// Line `lineNo` of a batch: its JSON object (or error object) is appended to `out`,
// its messages ("zalvar-calc: line N: ...", one per line) to `err`. Nothing escapes:
// a failure of any kind becomes the line's error object.
void RunBatchLine(BatchRunner& runner, const Invocation& inv, std::string_view line, long lineNo,
                  std::string& out, std::string& err);

// Whether a line may read or write a case file. Decided on the raw bytes, quotes
// dropped (a quoted word is the same word), so that it errs on the side of yes.
bool LineTouchesFiles(std::string_view line);

// The threads a batch uses when --jobs is not given: the machine's cores, 1..16.
int DefaultJobs();

// Lines read at once and handed to one thread.
inline constexpr size_t kBatchBlockLines = 1024;

// Runs the lines of `in` with `jobs` threads (1: on this one, no other thread), writing
// the objects to `out` and the messages to `err` in line order. Lines that may read or
// write a case file run alone, after every line before them and before every line
// after. Returns the exit code.
int RunBatch(const Invocation& inv, int jobs, std::istream& in, std::ostream& out,
             std::ostream& err, size_t blockLines = kBatchBlockLines);

}  // namespace zalvar::cli
