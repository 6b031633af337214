// Translation of the dialog models' rows and captions.
#include "app/dialog_language.h"

#include "files/captions.h"
#include "files/language.h"

namespace zalvar::app {

namespace {
// Each caption is translated in place; the other fields of each row are left unchanged.
void TranslateRows(ChoiceRows& rows, bool arabic) {
  for (auto& row : rows) Translate(row.caption, arabic);
}
}  // namespace

void ApplyDialogLanguage(DialogSet& d, bool arabic) {
  for (ChoiceRows* rows : {&d.descendants.male, &d.descendants.female, &d.grandfathers.rows,
                           &d.grandmothers.rows, &d.nephews.rows, &d.uncles.rows})
    TranslateRows(*rows, arabic);
  d.nephews.Publish();
  d.uncles.Publish();
  d.grandfathers.Publish();
  d.grandmothers.Publish();
  d.descendants.Publish();

  // The captions are set before the grandfather's label below, so its fallback already uses the
  // new language.
  d.grandfathers.caption = DialogText(DetailDialog::Grandfathers, DialogPart::Caption, arabic);
  d.grandmothers.caption = DialogText(DetailDialog::Grandmothers, DialogPart::Caption, arabic);
  d.nephews.caption = DialogText(DetailDialog::Nephews, DialogPart::Caption, arabic);
  d.uncles.caption = DialogText(DetailDialog::Uncles, DialogPart::Caption, arabic);
  d.descendants.caption = DialogText(DetailDialog::Descendants, DialogPart::Caption, arabic);

  // The grandfather's label is the dialog's caption, or the chosen grandfather.
  CaseModel& m = d.model;
  // Example: with JdLevel 2 and a count of 1 for jd, the label is the caption of rows[1]. With
  // level 0, a level above kRows, or a count of 0, it is the dialog's caption.
  const int level = m.Details().JdLevel;
  m.SetInputLabel(jd, level >= 1 && level <= TJdDialog::kRows && m.Count(jd) >= 1
                          ? d.grandfathers.rows[static_cast<size_t>(level - 1)].caption
                          : d.grandfathers.caption);
}

}  // namespace zalvar::app
