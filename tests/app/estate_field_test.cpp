// The estate field: every change recomputes the grid at once, the estate is read
// as a person writes it, and a text that is no estate is refused with the estate
// before kept.
#include <QClipboard>
#include <QGuiApplication>

#include "app_fixture.h"

namespace zalvar::test {
namespace {

class EstateFieldTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    d().Check(ab, true);
    d().Check(om, true);
    form().commands().action("OneColM")->trigger();
    field()->setFocus();
    field()->selectAll();
  }
  QLineEdit* field() { return form().toolBar()->estateEdit(); }
  // The amount of one person as the grid shows it.
  std::string Amount(const std::string& relation) {
    const auto grid = d().GridText();
    const int row = GridRow(grid, relation);
    return row < 0 ? "no row" : grid[static_cast<size_t>(row)][7];
  }
};

TEST_F(EstateFieldTest, EveryKeyRecomputesTheAmounts) {
  struct Step {
    const char* key;
    const char* text;    // the field after the key
    const char* mother;  // a third of it
  };
  const Step steps[] = {
      {"1", "1", "0.333"},     {"2", "12", "4.000"},     {"0", "120", "40.000"},
      {".", "120.", "40.000"}, {"3", "120.3", "40.100"}, {"٥", "120.3٥", "40.117"},
  };
  for (const auto& s : steps) {
    AppDriver::Type(field(), QString::fromUtf8(s.key));
    EXPECT_EQ(field()->text().toStdString(), s.text);
    EXPECT_EQ(Amount("أم"), s.mother) << s.text;
  }
  EXPECT_EQ(m().EstateTyped().Typed(), "120.3٥");
  EXPECT_EQ(m().EstateTyped().Exact(), "120.35");
  EXPECT_TRUE(d().ui.messages.empty());
}

TEST_F(EstateFieldTest, ArabicDigitsAndSeparatorsArePastedAndComputed) {
  struct Case {
    const char* pasted;
    const char* father;
    const char* mother;
  };
  const Case cases[] = {
      {"١٢٬٥٠٠٫٧٥", "8333.833", "4166.917"},
      {"۱۲۰۰۰", "8000.000", "4000.000"},
      {"12 000", "8000.000", "4000.000"},
      {"3,000,000,000", "2000000000.000", "1000000000.000"},
  };
  for (const auto& c : cases) {
    QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
    field()->selectAll();
    QTest::keyClick(field(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(field()->text().toStdString(), c.pasted);
    EXPECT_EQ(Amount("أب"), c.father) << c.pasted;
    EXPECT_EQ(Amount("أم"), c.mother) << c.pasted;
    // The text stays as it was written.
    EXPECT_EQ(m().EstateTyped().Typed(), c.pasted);
  }
}

TEST_F(EstateFieldTest, RefusedTextShowsNoAmountAndEnterBringsTheEstateBack) {
  struct Case {
    const char* typed;
    const char* shown;  // part of the message
    bool leaveField;    // Enter, or leaving the field
  };
  const Case cases[] = {
      {"12a", "12a", false},
      {"12,5", "12,5", true},
      {"1234567890123456789012345", "1234567890123456789012345", false},
      {"1.2.3", "1.2.3", true},
  };
  for (const auto& c : cases) {
    field()->setFocus();
    field()->selectAll();
    AppDriver::Type(field(), "12");
    ASSERT_EQ(Amount("أم"), "4.000");
    d().ui.messages.clear();

    // Pasted whole: typed key by key, every valid beginning would be computed.
    QGuiApplication::clipboard()->setText(QString::fromUtf8(c.typed));
    field()->selectAll();
    QTest::keyClick(field(), Qt::Key_V, Qt::ControlModifier);
    // While the field holds no estate, no amount on screen belongs to the one before.
    EXPECT_EQ(field()->text().toStdString(), c.typed);
    EXPECT_EQ(Amount("أم"), "") << c.typed;
    EXPECT_NE(m().StatusPanels()[2].find(c.shown), std::string::npos) << m().StatusPanels()[2];
    EXPECT_TRUE(d().ui.messages.empty()) << "no message box while typing";

    if (c.leaveField)
      d().input(zojat)->setFocus();
    else
      QTest::keyClick(field(), Qt::Key_Return);
    ASSERT_EQ(d().ui.messages.size(), 1u) << c.typed;
    EXPECT_NE(d().ui.messages[0].find(c.shown), std::string::npos) << d().ui.messages[0];
    EXPECT_EQ(field()->text().toStdString(), "12") << c.typed;
    EXPECT_EQ(m().EstateTyped().Typed(), "12");
    EXPECT_EQ(Amount("أم"), "4.000") << c.typed;
  }
}

TEST_F(EstateFieldTest, TypingPastTheLargestEstateKeepsTheLastOneThatCanBeComputed) {
  const QString digits = QStringLiteral("3000000000000000000000001");
  AppDriver::Type(field(), digits);
  QTest::keyClick(field(), Qt::Key_Return);
  ASSERT_EQ(d().ui.messages.size(), 1u);
  EXPECT_EQ(field()->text(), digits.left(24));
  EXPECT_EQ(Amount("أم"), "100000000000000000000000.000");
}

TEST_F(EstateFieldTest, AnEmptyFieldIsNoEstateOfOne) {
  field()->selectAll();
  QTest::keyClick(field(), Qt::Key_Delete);
  EXPECT_EQ(Amount("أم"), "");
  QTest::keyClick(field(), Qt::Key_Return);
  ASSERT_EQ(d().ui.messages.size(), 1u);
  EXPECT_EQ(field()->text().toStdString(), "5000");
  EXPECT_EQ(Amount("أم"), "1666.667");
}

}  // namespace
}  // namespace zalvar::test
