// The deductions dialog: opened from the file menu, it shows each step while the
// amounts are typed, puts the net into the estate field on OK, keeps the case as it
// was when the amounts leave nothing to divide, and speaks either language.
#include "app_fixture.h"

namespace zalvar::test {
namespace {

// Father and mother are set and the grid view is chosen, so column 7 of the mother's row holds her
// amount.
class DeductionsWindowTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    d().Check(ab, true);
    d().Check(om, true);
    form().commands().action("OneColM")->trigger();
  }
  app::DeductionsWindow* w() { return form().deductionsWindow(); }
  // Clears the field and then types key by key, so each key goes through the dialog's handling as
  // a user's would.
  void Enter(DeductionField f, const char* text) {
    QLineEdit* field = w()->field(f);
    field->selectAll();
    field->del();
    AppDriver::Type(field, QString::fromUtf8(text));
  }
  void Open() { form().commands().action("DeductM")->trigger(); }
  // "no row" is kept apart from an empty amount, which means a row whose amount is not shown.
  std::string Amount(const std::string& relation) {
    const auto grid = d().GridText();
    const int row = GridRow(grid, relation);
    return row < 0 ? "no row" : grid[static_cast<size_t>(row)][7];
  }
};

// 12,000 − 500 − 1500 leaves 10000. The bequest of 5000 exceeds a third, so the net is 10000 −
// 3333.333 = 6666.667.
TEST_F(DeductionsWindowTest, OkPutsTheNetIntoTheEstateField) {
  Open();
  ASSERT_TRUE(w()->isVisible());
  EXPECT_EQ(w()->field(DeductionField::Gross)->text(), QStringLiteral("5000"))
      << "the estate is where the user starts";
  Enter(DeductionField::Gross, "١٢٬٠٠٠");
  Enter(DeductionField::Funeral, "500");
  Enter(DeductionField::Debts, "1500");
  Enter(DeductionField::Bequest, "5000");
  EXPECT_TRUE(
      w()->stepsLabel()->text().contains(QStringLiteral("الصافي للقسمة على الورثة: 6666.667")))
      << w()->stepsLabel()->text().toStdString();
  // Typing only updates the steps; the estate stays 5000 until OK.
  EXPECT_EQ(m().EstateTyped().Exact(), "5000") << "nothing reaches the case before OK";

  w()->okButton()->click();
  EXPECT_FALSE(w()->isVisible());
  EXPECT_EQ(form().toolBar()->estateEdit()->text(), QStringLiteral("6666.667"));
  EXPECT_EQ(m().EstateTyped().Exact(), "6666.667");
  // The two amounts add up to the net exactly, 4444.445 + 2222.222.
  EXPECT_EQ(Amount("أب"), "4444.445");
  EXPECT_EQ(Amount("أم"), "2222.222");
  // The gross is kept as typed, with its Arabic digits and separator.
  EXPECT_EQ(m().EstateDeductions().gross, "١٢٬٠٠٠");
  EXPECT_TRUE(m().Modified());
  EXPECT_TRUE(d().ui.messages.empty());

  // Opened again, it shows the deductions the estate came from.
  Open();
  EXPECT_EQ(w()->field(DeductionField::Bequest)->text(), QStringLiteral("5000"));
  w()->cancelButton()->click();
  // An estate typed afresh starts the next time from that estate.
  QLineEdit* estate = form().toolBar()->estateEdit();
  estate->setFocus();
  estate->selectAll();
  AppDriver::Type(estate, QStringLiteral("900"));
  Open();
  EXPECT_EQ(w()->field(DeductionField::Gross)->text(), QStringLiteral("900"));
  EXPECT_EQ(w()->field(DeductionField::Bequest)->text(), QString());
  w()->cancelButton()->click();
}

TEST_F(DeductionsWindowTest, AmountsThatLeaveNothingKeepTheCaseAndTheDialog) {
  struct Case {
    DeductionField field;
    const char* typed;
    const char* shown;
  };
  // Debts of 6000 exceed the 5000 estate, a negative funeral amount is refused, and "x" is no
  // number.
  const Case cases[] = {
      {DeductionField::Debts, "6000", "لا شيء للقسمة"},
      {DeductionField::Funeral, "-1", "لا يكون المبلغ سالباً"},
      {DeductionField::Bequest, "x", "ليس رقماً ولا فاصلاً"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Open();
    Enter(c.field, c.typed);
    EXPECT_TRUE(w()->problemLabel()->text().contains(QString::fromUtf8(c.shown)))
        << w()->problemLabel()->text().toStdString();
    w()->okButton()->click();
    EXPECT_TRUE(w()->isVisible()) << "the dialog stays to be corrected";
    // The estate and the mother's third of 5000, 1666.667, show the case is untouched.
    EXPECT_EQ(m().EstateTyped().Exact(), "5000");
    EXPECT_FALSE(m().EstateDeductions().Given());
    EXPECT_EQ(Amount("أم"), "1666.667");
    w()->cancelButton()->click();
  }
  // Problems show in the dialog's label, never as a message box.
  EXPECT_TRUE(d().ui.messages.empty());
}

TEST_F(DeductionsWindowTest, FollowsTheLanguageAndItsDirection) {
  Open();
  EXPECT_EQ(w()->layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(w()->windowTitle(), QStringLiteral("من التركة الإجمالية إلى الصافي للقسمة"));
  Enter(DeductionField::Debts, "1000");
  w()->cancelButton()->click();
  form().ArEnClick();
  EXPECT_EQ(form().commands().action("DeductM")->text(),
            QStringLiteral("From the &Gross Estate..."));
  Open();
  EXPECT_EQ(w()->layoutDirection(), Qt::LeftToRight);
  EXPECT_EQ(w()->windowTitle(), QStringLiteral("From the gross estate to the estate divided"));
  Enter(DeductionField::Debts, "1000");
  // In English the steps read top to bottom, gross first: 5000 − 1000 gives a net of 4000.
  EXPECT_TRUE(w()->stepsLabel()->text().startsWith(QStringLiteral("Gross estate: 5000\nFuneral")))
      << w()->stepsLabel()->text().toStdString();
  EXPECT_TRUE(w()->stepsLabel()->text().endsWith(QStringLiteral("Net estate to divide: 4000")));
  w()->okButton()->click();
  EXPECT_EQ(m().EstateTyped().Exact(), "4000");
}

}  // namespace
}  // namespace zalvar::test
