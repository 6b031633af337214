// Computing a request on a case model and writing the result as text, CSV or JSON.
#pragma once

#include <string>
#include <vector>

#include "cli/request.h"
#include "engine/case_model.h"

namespace zalvar::cli {

struct Outcome {
  std::vector<int> withdrawn;  // inputs the line gave a count that the exclusion pass zeroed
};

// Sets the model up from the request as loading a case does: school, sex, levels,
// every count and the siblings box, one refresh, then the calculation.
// Throws TooLargeError or ConversionError when the case cannot be computed.
Outcome RunCase(const CaseRequest& request, CaseModel& model);

void AppendJson(std::string& out, const CaseModel& model, const Outcome& outcome);
void AppendJsonError(std::string& out, long line, const std::string& error);
void AppendCsv(std::string& out, const CaseModel& model);
void AppendText(std::string& out, const CaseModel& model, const Outcome& outcome);

}  // namespace zalvar::cli
