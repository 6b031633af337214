// The kindred window's substitution page: entering descendants, intermediaries and
// sibling branches through the panels recalculates at once; the panels follow the
// current row; the intermediaries table, the notes, the side column and the questions.
#include "app/rhm_panels.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "app/rhm_form.h"
#include "kindred_window_texts.h"

namespace zalvar::test {
namespace {

using app::TRhmForm;
using app::TRhmPanels;
using Button = DescendantsTree::Button;
namespace nzl_col = app::nzl_col;


// Maps a relation number to a substitution id by returning the first id from NzlIdsOf(no2) that
// passes the case's school filter, so the same number finds the row the current school lists; it
// returns 0 when no id passes.
int IdOf(const TRhmForm& w, int no2) {
  for (int id : w.kase().Relations().NzlIdsOf(no2))
    if (w.kase().InSchoolFilter(id)) return id;
  return 0;
}

// Moves the substitution grid to a relation, as a click on its row does.
void SelectRelation(TRhmForm& w, int no2) {
  // A fatal assertion inside a void helper returns only from the helper, so a relation without a
  // row in this school stops the selection here while the calling test goes on.
  const int row = w.SubstitutionRow(IdOf(w, no2));
  ASSERT_GE(row, 0) << no2;
  // Making a cell current moves the grid's current row, and the panels follow that row.
  w.substitutionGrid()->setCurrentCell(row, nzl_col::kCount);
}

// Writes a number into an existing cell as typing would; the two assertions keep the call from
// touching a missing row or a null item, and setText goes through the table's item-change path
// that triggers recalculation.
void Type(QTableWidget* grid, int row, int col, int value) {
  ASSERT_LT(row, grid->rowCount());
  ASSERT_TRUE(grid->item(row, col));
  grid->item(row, col)->setText(QString::number(value));
}

// isHidden reads only the widget's own hidden flag, so a panel counts as shown even while one of
// its ancestors is hidden.
bool Shown(const QWidget* w) {
  return !w->isHidden();
}

// The window with a substitution school, shown so that visibility can be read.
struct Window {
  // The window is resized and shown so that layouts run and show/hide calls on the panels give
  // real visibility.
  explicit Window(int school, bool arabic = true) {
    w.OpenFrom(school, true, arabic, "4800");
    w.resize(1100, 800);
    w.show();
  }
  TRhmPanels& p() { return *w.panels(); }
  TRhmForm w;
};

// ---- Entering the three structured inputs.

// The children of two dead full sisters: one left a son, the other two daughters.
void TwoDeadSisters(Window& x) {
  // Row 0 of the group grid gets 2 in column 2, which must open two rows in the children table;
  // the first then gets 1 in column 1 and the second gets 2 in column 2.
  SelectRelation(x.w, 65);
  TRhmPanels& p = x.p();
  Type(p.groupGrid(), 0, 2, 2);
  ASSERT_EQ(p.groupChildren()->rowCount(), 2);
  Type(p.groupChildren(), 0, 1, 1);
  Type(p.groupChildren(), 1, 2, 2);
}

// A dead daughter with a living son and a living daughter.
void DaughtersChildren(Window& x) {
  SelectRelation(x.w, 1);
  TRhmPanels& p = x.p();
  // A button click selects the node it adds, so the root is selected again before the second click
  // to put the daughter under the root and not under the new son.
  p.SelectNode(x.w.kase().Tree().Roots()[0]);
  p.treeButton(Button::SonBelow)->click();
  p.SelectNode(x.w.kase().Tree().Roots()[0]);
  p.treeButton(Button::DaughterBelow)->click();
}

// A dead paternal half-sister whose dead son left a son.
void HalfSistersGrandson(Window& x) {
  SelectRelation(x.w, 85);
  TRhmPanels& p = x.p();
  // One dead sibling must open one row of children; entering 1 there opens one grandchild row,
  // which gets 1 in turn.
  p.deadSiblings()->setValue(1);
  ASSERT_EQ(p.siblingChildren()->rowCount(), 1);
  Type(p.siblingChildren(), 0, 1, 1);
  ASSERT_EQ(p.grandchildren()->rowCount(), 1);
  Type(p.grandchildren(), 0, 1, 1);
}

TEST(RhmPanels, TheCurrentRowChoosesThePanel) {
  Window x(Maliki);
  struct Case {
    int no2;
    bool tree, siblings, group;
  };
  // Each case names which of the three panels a relation's row shows; the last relation shows
  // none, and its count is typed straight into the substitution grid, as the lambda in the order
  // test does.
  const Case cases[] = {{1, true, false, false},
                        {109, false, false, true},
                        {79, false, true, false},
                        {97, false, false, false}};
  for (const Case& c : cases) {
    SelectRelation(x.w, c.no2);
    EXPECT_EQ(Shown(x.p().treePanel()), c.tree) << c.no2;
    EXPECT_EQ(Shown(x.p().siblingPanel()), c.siblings) << c.no2;
    EXPECT_EQ(Shown(x.p().groupPanel()), c.group) << c.no2;
  }
  SelectRelation(x.w, 109);
  EXPECT_EQ(x.p().groupGrid()->horizontalHeaderItem(0)->text().toStdString(), "1-المدلى بهم");
  EXPECT_EQ(x.p().groupGrid()->horizontalHeaderItem(2)->text().toStdString(), "عمة شقيقة");
  // Group 1 has no full or paternal uncles' sons: they are heirs, not kindred.
  EXPECT_TRUE(x.p().groupGrid()->isColumnHidden(1));
  // Column 2 stays visible and carries the caption checked just above it.
  EXPECT_FALSE(x.p().groupGrid()->isColumnHidden(2));
}

TEST(RhmPanels, DescendantsTreeNodesRecalculate) {
  Window x(Shafii);
  SelectRelation(x.w, 1);
  TRhmPanels& p = x.p();
  const DescendantsTree& t = x.w.kase().Tree();
  const int root = t.Roots()[0];
  // The first daughter is the root, so a son cannot go beside her and she cannot be deleted.
  p.SelectNode(root);
  // On a root: no son beside it and no deleting the first daughter.
  EXPECT_FALSE(p.treeButton(Button::SonSameLevel)->isEnabled());
  EXPECT_TRUE(p.treeButton(Button::DaughterSameLevel)->isEnabled());
  EXPECT_FALSE(p.treeButton(Button::Delete)->isEnabled());
  // Snapshot of the result with no input, used later to prove that removing every entry restores
  // it exactly.
  const auto empty = ResultTexts(x.w);

  // SonBelow adds a son under the selected root and selects him, so SelectedNode returns the new
  // node.
  p.treeButton(Button::SonBelow)->click();
  const int son = p.SelectedNode();
  ASSERT_NE(son, root);
  EXPECT_EQ(t.At(son).parent, root);
  ASSERT_TRUE(p.TreeItem(son));
  EXPECT_EQ(p.TreeItem(son)->parent(), p.TreeItem(root));
  EXPECT_NE(ResultTexts(x.w), empty);
  EXPECT_EQ(x.w.kase().Count2(IdOf(x.w, 1)), 1);
  // A living inheriting leaf is blue and bold; the dead daughter above him black.
  EXPECT_EQ(p.TreeItem(son)->foreground(0).color(), QColor(Qt::blue));
  EXPECT_TRUE(p.TreeItem(son)->font(0).bold());
  EXPECT_EQ(p.TreeItem(root)->foreground(0).color(), QColor(Qt::black));
  EXPECT_TRUE(p.treeButton(Button::SonSameLevel)->isEnabled());
  EXPECT_TRUE(p.treeButton(Button::Delete)->isEnabled());

  // A granddaughter through a son of the dead daughter stands farther: excluded, red.
  p.treeButton(Button::DaughterSameLevel)->click();
  const int daughter = p.SelectedNode();
  p.treeButton(Button::SonBelow)->click();
  const int grandson = p.SelectedNode();
  EXPECT_EQ(t.Relation(grandson, true), "ابن بنت بنت ");
  EXPECT_EQ(p.TreeItem(grandson)->foreground(0).color(), QColor(Qt::red));
  EXPECT_EQ(p.TreeItem(daughter)->foreground(0).color(), QColor(Qt::black));

  p.SelectNode(daughter);
  // Deleting a node removes its whole subtree, both from the tree model and from the tree widget.
  p.treeButton(Button::Delete)->click();
  EXPECT_FALSE(t.Has(daughter));
  EXPECT_FALSE(t.Has(grandson));
  EXPECT_FALSE(p.TreeItem(grandson));
  p.SelectNode(son);
  p.treeButton(Button::Delete)->click();
  // Once the last living descendant is deleted, the result must match the empty snapshot again.
  EXPECT_EQ(ResultTexts(x.w), empty);
  // rfind with start position 0 returns 0 only when the text begins with the given prefix, so this
  // checks the start of the colour key.
  EXPECT_EQ(p.colourKey()->text().toStdString().rfind("معنى ألوان الفروع: الأسود=ميت،", 0), 0u);
}

TEST(RhmPanels, IntermediaryGroupRecalculatesAndShowsItsErrorLine) {
  Window x(Maliki);
  SelectRelation(x.w, 65);
  TRhmPanels& p = x.p();
  ASSERT_TRUE(Shown(p.groupPanel()));
  const auto empty = ResultTexts(x.w);
  // Entering 2 opens two children rows; the error line stays up until their counts are filled in.
  Type(p.groupGrid(), 0, 2, 2);
  ASSERT_EQ(p.groupChildren()->rowCount(), 2);
  EXPECT_EQ(p.groupChildren()->item(0, 0)->text().toStdString(), "شقيقة 1");
  EXPECT_TRUE(Shown(p.groupError()));
  EXPECT_TRUE(Shown(x.w.errorLine()));
  Type(p.groupChildren(), 0, 1, 1);
  Type(p.groupChildren(), 1, 2, 2);
  EXPECT_FALSE(Shown(p.groupError()));
  EXPECT_EQ(x.w.kase().Count2(IdOf(x.w, 65)), 1);
  EXPECT_EQ(x.w.kase().Count2(IdOf(x.w, 66)), 2);
  EXPECT_NE(ResultTexts(x.w), empty);
  EXPECT_EQ(x.w.resultGrid()->columnCount(), 4);  // captions and three persons

  // A refused count changes nothing and says why.
  const auto before = ResultTexts(x.w);
  // A non-numeric entry is refused: the stored count stays 2, the cell is reset to "2", the error
  // line explains why, and the result does not change.
  p.groupGrid()->item(0, 2)->setText(QStringLiteral("x"));
  EXPECT_EQ(x.w.kase().Tables().akMain[15].c[1], 2);
  EXPECT_FALSE(x.w.errorLine()->text().isEmpty());
  EXPECT_EQ(ResultTexts(x.w), before);
  EXPECT_EQ(p.groupGrid()->item(0, 2)->text(), "2");

  // Setting the count back to 0 removes the children rows and returns the result to its empty
  // state.
  Type(p.groupGrid(), 0, 2, 0);
  EXPECT_EQ(p.groupChildren()->rowCount(), 0);
  EXPECT_EQ(ResultTexts(x.w), empty);
}

TEST(RhmPanels, ChildrenOfPaternalHalfKinReturnTheGridToTheGroupsFirstRow) {
  Window x(Shafii);
  SelectRelation(x.w, 322);
  TRhmPanels& p = x.p();
  ASSERT_TRUE(Shown(p.groupPanel()));
  Type(p.groupGrid(), 0, 3, 1);
  ASSERT_EQ(p.groupChildren()->rowCount(), 1);
  Type(p.groupChildren(), 0, 2, 1);
  EXPECT_EQ(x.w.kase().Count2(IdOf(x.w, 322)), 1);
  // After the children are entered, both the grid and the panels move back to the row of relation
  // 313.
  EXPECT_EQ(x.w.substitutionGrid()->currentRow(), x.w.SubstitutionRow(IdOf(x.w, 313)));
  EXPECT_EQ(p.CurrentRow(), IdOf(x.w, 313));
  EXPECT_TRUE(Shown(p.groupPanel()));
}

TEST(RhmPanels, SiblingBranchesRecalculate) {
  Window x(Hanbali);
  SelectRelation(x.w, 81);  // a full sister's daughter's son
  TRhmPanels& p = x.p();
  ASSERT_TRUE(Shown(p.siblingPanel()));
  EXPECT_FALSE(Shown(p.groupPanel()));
  EXPECT_EQ(p.siblingName()->text().toStdString(), "شقيقة");
  const auto empty = ResultTexts(x.w);
  // Two dead sisters open two children rows, and the labels number each sister.
  p.deadSiblings()->setValue(2);
  // The daughters of each dead sister, since the row is a daughter's child.
  ASSERT_EQ(p.siblingChildren()->rowCount(), 2);
  EXPECT_EQ(p.siblingChildren()->item(0, 0)->text().toStdString(), "بنت شقيقة 1");
  EXPECT_EQ(p.siblingChildren()->item(1, 0)->text().toStdString(), "بنت شقيقة 2");
  EXPECT_TRUE(Shown(p.siblingError()));
  Type(p.siblingChildren(), 0, 1, 1);
  ASSERT_EQ(p.grandchildren()->rowCount(), 1);
  EXPECT_EQ(p.grandchildren()->item(0, 0)->text().toStdString(), "بنت 1 شقيقة 1");
  Type(p.grandchildren(), 0, 1, 1);
  Type(p.grandchildren(), 0, 2, 1);
  // Switches the grandchildren table to another sibling child; the check below shows that it then
  // lists the second sister's daughter.
  p.SelectSiblingChild(x.w.kase().Tables().EBL2[3].id);
  Type(p.siblingChildren(), 1, 1, 1);
  ASSERT_EQ(p.grandchildren()->rowCount(), 1);
  EXPECT_EQ(p.grandchildren()->item(0, 0)->text().toStdString(), "بنت 1 شقيقة 2");
  Type(p.grandchildren(), 0, 2, 2);
  EXPECT_FALSE(Shown(p.siblingError()));
  EXPECT_EQ(x.w.kase().Count2(IdOf(x.w, 81)), 1);
  // Column 2 totals across both grandchildren rows: 1 from the first sister's daughter plus 2 from
  // the second's gives 3.
  EXPECT_EQ(x.w.kase().Count2(IdOf(x.w, 82)), 3);
  EXPECT_NE(ResultTexts(x.w), empty);
  p.deadSiblings()->setValue(0);
  EXPECT_EQ(p.siblingChildren()->rowCount(), 0);
  EXPECT_EQ(ResultTexts(x.w), empty);
}

TEST(RhmPanels, SameInputInAnotherOrderGivesTheSameResult) {
  using Step = std::function<void(Window&)>;
  // The four steps each enter a different kind of input; the test runs them forward and in reverse
  // and expects identical results.
  const std::vector<Step> steps = {TwoDeadSisters, DaughtersChildren, HalfSistersGrandson,
                                   [](Window& x) {
                                     SelectRelation(x.w, 97);
                                     x.w.substitutionGrid()
                                         ->item(x.w.SubstitutionRow(IdOf(x.w, 97)), nzl_col::kCount)
                                         ->setText("1");
                                   }};
  for (int school : {Maliki, Hanbali}) {
    std::vector<std::vector<std::string>> results;
    for (const std::vector<size_t>& order :
         {std::vector<size_t>{0, 1, 2, 3}, std::vector<size_t>{3, 2, 1, 0}}) {
      // A fresh window for each order keeps state from one order out of the other.
      Window x(school);
      for (size_t i : order) steps[i](x);
      EXPECT_TRUE(x.w.errorLine()->text().isEmpty()) << x.w.errorLine()->text().toStdString();
      results.push_back(ResultTexts(x.w));
    }
    // Requires more than kRhmResRows texts, so the equality below compares real results and not
    // two near-empty ones.
    EXPECT_GT(results[0].size(), static_cast<size_t>(kRhmResRows)) << school;
    EXPECT_EQ(results[0], results[1]) << school;
  }
}

TEST(RhmPanels, IntermediariesTableBehindItsBox) {
  Window x(Maliki);
  TwoDeadSisters(x);
  TRhmPanels& p = x.p();
  // The intermediaries table and its line stay hidden until the box is clicked.
  EXPECT_FALSE(Shown(p.mdlonGrid()));
  EXPECT_FALSE(Shown(p.mdlonLine()));
  p.mdlonBox()->click();
  EXPECT_TRUE(Shown(p.mdlonGrid()));
  EXPECT_EQ(p.mdlonLine()->text().toStdString(),
            "الوارثون من الجدول الأيسر يدلون بالميتين من الجدول الأيمن .");
  EXPECT_EQ(p.mdlonBox()->text().toStdString(), "أظهر جدول المدلى بهم");
  const auto& lines = x.w.kase().Mdlon();
  ASSERT_FALSE(lines.empty());
  ASSERT_EQ(p.mdlonGrid()->rowCount(), static_cast<int>(lines.size()));
  // Column 1 of each row holds the NzlA text of the matching Mdlon line.
  EXPECT_EQ(p.mdlonGrid()->item(0, 1)->text().toStdString(), lines[0].NzlA);
  // It follows every recalculation while shown.
  x.w.allZeroButton()->click();
  EXPECT_EQ(p.mdlonGrid()->rowCount(), static_cast<int>(x.w.kase().Mdlon().size()));
  p.mdlonBox()->click();
  EXPECT_FALSE(Shown(p.mdlonGrid()));
}

TEST(RhmPanels, SideColumnAndLegendOnlyInTheHanbaliSchool) {
  Window x(Maliki);
  for (int school : {Maliki, Hanbali, Shafii}) {
    // Emitting activated stands in for a user picking a school; the loop starts on the window's
    // own school, Maliki.
    Q_EMIT x.w.schoolBox()->activated(school);
    const bool hanbali = school == Hanbali;
    EXPECT_EQ(x.w.substitutionGrid()->isColumnHidden(nzl_col::kSide), !hanbali) << school;
    EXPECT_EQ(Shown(x.p().sideLegend()), hanbali) << school;
  }
  EXPECT_EQ(x.p().sideLegend()->text().toStdString(), "الجهة 1-بنوة 2-امومة 3- ابوة");
  EXPECT_EQ(x.w.substitutionGrid()->horizontalHeaderItem(nzl_col::kSide)->text().toStdString(),
            "الجهة");
}

TEST(RhmPanels, HelpTextSpeaksTheWindowsLanguage) {
  for (bool arabic : {true, false}) {
    Window x(Shafii, arabic);
    TRhmPanels& p = x.p();
    // The help text stays hidden until the button toggles it; a second click hides it again.
    EXPECT_FALSE(Shown(p.helpText()));
    p.helpButton()->click();
    ASSERT_TRUE(Shown(p.helpText()));
    // The first line of the help text must match the first entry of SubstitutionHelp for the
    // window's language.
    const std::string first =
        p.helpText()->toPlainText().split(QLatin1Char('\n')).front().toStdString();
    EXPECT_EQ(first, SubstitutionHelp(arabic).front());
    if (arabic)
      EXPECT_EQ(p.helpButton()->text().toStdString(), "شرح عن تنزيل ذوي الأرحام في البرنامج");
    else
      EXPECT_NE(p.helpText()->toPlainText().indexOf(QStringLiteral("Munc =")), -1);
    p.helpButton()->click();
    EXPECT_FALSE(Shown(p.helpText()));
  }
}

TEST(RhmPanels, OnlyTheQuestionsTheCaseAsksAreShown) {
  Window x(Maliki);
  TwoDeadSisters(x);
  TRhmPanels& p = x.p();
  bool any = false;
  for (int i = 0; i < kQuestionCount; ++i) {
    // Each question is shown in the panel exactly when the case asks it, and its caption comes
    // from QuestionCaption in Arabic.
    EXPECT_EQ(p.QuestionOnView(i), x.w.kase().QuestionShown(i)) << i;
    EXPECT_EQ(p.questionCaption(i)->text().toStdString(), QuestionCaption(i, true)) << i;
    any = any || x.w.kase().QuestionShown(i);
  }
  // The question panel itself is shown only when at least one question is asked.
  EXPECT_EQ(Shown(p.questionPanel()), any);
}

TEST(RhmPanels, InputColumnKeepsItsWidthAndSide) {
  for (bool arabic : {true, false}) {
    Window x(Maliki, arabic);
    // Narrows the window, then processes events so that the layout applies the new size before any
    // geometry is read.
    x.w.resize(640, 600);
    QApplication::processEvents();
    QWidget* column = x.p().inputColumn();
    EXPECT_GE(column->width(), 100) << arabic;
    // The panels stand on the right in Arabic and on the left in English.
    const QPoint columnAt = column->mapTo(&x.w, QPoint(0, 0));
    const QPoint gridAt = x.w.substitutionGrid()->mapTo(&x.w, QPoint(0, 0));
    EXPECT_EQ(columnAt.x() > gridAt.x(), arabic);
  }
}

}  // namespace
}  // namespace zalvar::test
