// zalvar-calc --compare: the case in the four schools side by side, as a text table
// or as one JSON object holding each school's full result and the differences.
#pragma once

#include <string>

#include "cli/request.h"
#include "reports/school_compare.h"

namespace zalvar::cli {

void AppendCompareText(std::string& out, const SchoolComparison& comparison, bool arabic);
void AppendCompareJson(std::string& out, const SchoolComparison& comparison,
                       const CaseRequest& request);

}  // namespace zalvar::cli
