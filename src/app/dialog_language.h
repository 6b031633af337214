// The language of the detail dialogs' own texts: their rows are translated by the
// word pairs and their captions, which stand in the grandparents' labels when
// nothing is chosen, follow the language.
#pragma once

#include "dialogs/dialog_set.h"

namespace zalvar::app {

void ApplyDialogLanguage(DialogSet& dialogs, bool arabic);

}  // namespace zalvar::app
