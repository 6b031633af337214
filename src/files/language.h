// The interface language: the ordered word pairs that translate composed relation
// texts in place, and Lang1, which brings every text of the main case into the
// current language.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/case_model.h"
#include "engine/word_pairs.h"

namespace zalvar {

// Applies model.Arabic() to every text the case holds: the labels of inputs 1..27,
// rows 0 and 1 of the working table (columns 1..36), the choices of the detail
// dialogs (every DetailRow caption in model.ChoiceRows()), the counted-only hints,
// the treasury's label and the residuaries line of the status bar.
void Lang1(CaseModel& model);

}  // namespace zalvar
