// The command line's deductions from the gross estate: --gross, --funeral, --debts,
// --bequest and the two consent flags, parsed into the request and shown with the
// result as text lines and as a JSON object.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/case_model.h"

namespace zalvar::cli {

struct CaseRequest;

// Handles `option` when it is one of this unit's; `next` gives its value.
bool ParseDeductionOption(std::string_view option, const std::function<std::string()>& next,
                          CaseRequest& request);
// Refuses deductions without a gross estate or beside --estate, and amounts that
// leave nothing to divide; on success the request's estate is the net.
void CheckDeductionOptions(CaseRequest& request);
std::string DeductionOptionsHelp();

// The deductions of the computed case, when it has them: text lines and the
// `"deductions":{...},` member of the JSON object.
void AppendDeductionText(std::string& out, const CaseModel& model);
void AppendDeductionJson(std::string& out, const CaseModel& model);

}  // namespace zalvar::cli
