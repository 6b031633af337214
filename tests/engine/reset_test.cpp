// ResetTo makes a case what a copy of the blank would be while copying only the
// captions either case wrote since they shared them. Each writer of a caption, on the
// line's case or on the blank, must be undone by the reset.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/case_model.h"

namespace zalvar {
namespace {

// Everything a caption writer can change, and the counts and panels beside them.
std::string Captions(const CaseModel& m) {
  std::string s;
  for (int i = 1; i <= kInputCount; ++i) {
    const HeirInputSlot& in = m.Input(i);
    s += std::to_string(i) + ":" + std::to_string(in.count) + (in.offered ? "+" : "-") + in.label +
         "|" + in.labelHint + "|" + in.hint + "\n";
  }
  for (int c = kFirstKind; c <= kLastKind; ++c) s += m.KindName(c) + "\n";
  const DetailLists& lists = m.ChoiceRows();
  for (const auto* rows : {&lists.male, &lists.female, &lists.grandfathers, &lists.grandmothers,
                           &lists.nephews, &lists.uncles}) {
    s += "rows " + std::to_string(rows->size()) + "\n";
    for (const DetailRow& r : *rows)
      s += r.caption + (r.offered ? "+" : "-") + (r.ticked ? "x" : "o") + "\n";
  }
  for (const auto& panel : m.StatusPanels()) s += panel + "\n";
  return s;
}

// A translation that marks every text it is given.
void Marked(std::string& text, bool) { text += "*"; }

struct Writer {
  const char* what;
  std::function<void(CaseModel&)> write;
};

const std::vector<Writer> kWriters = {
    {"a label", [](CaseModel& m) { m.SetInputLabel(jd, "أب أب أب "); }},
    {"a label that is its own hint", [](CaseModel& m) { m.SetInputLabelAndHint(amab, "عم لأب "); }},
    {"an input's whole slot",
     [](CaseModel& m) {
       HeirInputSlot slot = m.Input(ebn);
       slot.label = slot.labelHint = slot.hint = "ابن ابن ";
       m.SetInput(ebn, slot);
     }},
    {"a kind name", [](CaseModel& m) { m.SetKindName(kFullUncle, "عم شقيق أب "); }},
    {"the renaming step after a new label hint",
     [](CaseModel& m) {
       HeirInputSlot slot = m.Input(bnt);
       slot.labelHint = "بنت ابن ";
       m.SetInput(bnt, slot);
       m.AdelName();
     }},
    {"one dialog's rows", [](CaseModel& m) { m.SetUncleRows({{"عم شقيق ", true, true}}); }},
    {"the descendants' rows",
     [](CaseModel& m) { m.SetDescendantRows({{"ابن ", false, false}}, {{"بنت ", true, true}}); }},
    {"every dialog's rows",
     [](CaseModel& m) {
       DetailLists lists = m.ChoiceRows();
       lists.grandmothers.push_back({"أم أم ", true, true});
       m.SetChoiceRows(lists);
     }},
    {"hints the exclusion pass clears", [](CaseModel& m) { m.SetCount(ebn, 2); }},
    {"kind texts in another language", [](CaseModel& m) { m.TranslateKindTexts(false, Marked); }},
};

TEST(ResetTo, UndoesEveryCaptionWrittenOnEitherSide) {
  for (const Writer& w : kWriters) {
    // The line's case wrote it.
    CaseModel base;
    base.SetDescendantRows({{"ابن ", true, false}}, {{"بنت ", true, false}});
    base.SettleCaptions();
    CaseModel line(base);
    w.write(line);
    ASSERT_NE(Captions(line), Captions(base)) << w.what;
    line.ResetTo(base);
    EXPECT_EQ(Captions(line), Captions(base)) << "written on the line: " << w.what;

    // The blank wrote it after the line's case was copied from it.
    CaseModel blank(base);
    CaseModel before(base);
    w.write(blank);
    before.ResetTo(blank);
    EXPECT_EQ(Captions(before), Captions(blank)) << "written on the blank: " << w.what;

    // Both wrote, the line something else as well.
    CaseModel both(blank);
    kWriters.front().write(both);
    w.write(both);
    both.ResetTo(base);
    EXPECT_EQ(Captions(both), Captions(base)) << "written on both: " << w.what;
  }
}

// The all-zero button unticks every dialog's rows without giving them new captions;
// a reset must still put back the ticks of the case it resets to, whichever side
// pressed the button.
TEST(ResetTo, PutsBackTicksTheAllZeroButtonCleared) {
  CaseModel prepared;
  prepared.SetDescendantRows({{"ابن ", true, true}}, {{"بنت ", true, false}});
  prepared.SetUncleRows({{"عم شقيق ", true, false}, {"عم لأب ", true, true}});
  prepared.SettleCaptions();

  CaseModel line(prepared);
  line.AllZeroBtnClick();
  ASSERT_NE(Captions(line), Captions(prepared));
  line.ResetTo(prepared);
  EXPECT_EQ(Captions(line), Captions(prepared)) << "pressed on the line";

  CaseModel blank(prepared);
  CaseModel before(prepared);
  blank.AllZeroBtnClick();
  before.ResetTo(blank);
  EXPECT_EQ(Captions(before), Captions(blank)) << "pressed on the blank";
}

}  // namespace
}  // namespace zalvar
