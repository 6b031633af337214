// Driving the main window as a user does (clicks, steps, keys) in a fresh program
// folder, with every modal question answered by a test double.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/zalvar_form.h"

namespace zalvar::test {

// A fresh folder below the system's temporary folder, removed when done.
class TempHome {
 public:
  TempHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zalvar-app-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempHome() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Answers every question of the windows from queues; records what was asked.
class FakeUi : public SessionUi, public app::WindowUi {
 public:
  std::deque<Answer> answers, replaceAnswers;
  std::deque<std::optional<std::string>> openPaths, savePaths;
  std::optional<QColor> colour;
  std::optional<QFont> font;
  std::optional<QString> pdfPath, jpegPath;
  std::vector<std::string> questions, messages;
  std::vector<std::string> saveSuggestions;
  std::vector<std::string> replaceQuestions;

  Answer AskSaveChanges(const std::string& text, const std::string&) override {
    questions.push_back(text);
    if (answers.empty()) return Answer::Cancel;
    const Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  Answer AskReplaceFile(const std::string& text) override {
    replaceQuestions.push_back(text);
    if (replaceAnswers.empty()) return Answer::Cancel;
    const Answer a = replaceAnswers.front();
    replaceAnswers.pop_front();
    return a;
  }
  std::optional<std::string> AskOpenPath(const std::string&) override { return Next(openPaths); }
  std::optional<std::string> AskSavePath(const std::string&, const std::string& name) override {
    saveSuggestions.push_back(name);
    return Next(savePaths);
  }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  std::optional<QColor> AskColour(QWidget*, const QColor&) override { return colour; }
  std::optional<QFont> AskFont(QWidget*, const QFont&) override { return font; }
  void Inform(QWidget*, const QString& text) override { messages.push_back(text.toStdString()); }
  std::optional<QString> AskPdfPath(QWidget*, const QString& title,
                                    const std::filesystem::path& suggested) override {
    messages.push_back(title.toStdString());
    saveSuggestions.push_back(suggested.filename().string());
    return pdfPath;
  }
  std::optional<QString> AskJpegPath(QWidget*, const QString& title,
                                     const std::filesystem::path& suggested) override {
    messages.push_back(title.toStdString());
    saveSuggestions.push_back(suggested.filename().string());
    return jpegPath;
  }

 private:
  static std::optional<std::string> Next(std::deque<std::optional<std::string>>& q) {
    if (q.empty()) return std::nullopt;
    auto v = q.front();
    q.pop_front();
    return v;
  }
};

// A started main window: created, shown and past its about panel.
class AppDriver {
 public:
  // `shipped`: where the shipped topics and guide are looked for; by default a folder
  // that does not exist, so that a test sees only the texts it writes itself.
  explicit AppDriver(const std::filesystem::path& home, QSize size = {1280, 900},
                     std::optional<std::filesystem::path> shipped = std::nullopt) {
    form = std::make_unique<app::TZalvarForm>(home, ui, ui);
    form->SetShippedData(shipped ? *shipped : home / "no shipped data");
    // Cases stay in the test's folder, never in the user's documents.
    form->session().casesFolder = home / "cases";
    form->resize(size);
    form->show();
    form->activateWindow();
    // Focus needs an active window; the offscreen platform activates at once.
    if (!QTest::qWaitForWindowActive(form.get(), 1000)) form->setFocus();
    QTest::mouseClick(form->aboutPanel()->okButton(), Qt::LeftButton);
  }
  ~AppDriver() {
    // Leaving without the closing question: tests that want it close themselves.
    form->model().TrkChanged(false);
    form->options().LastCase = false;
  }

  CaseModel& model() { return form->model(); }
  MainView& mainView() { return form->mainView(); }
  app::HeirInputBox* input(int i) { return form->heirPanel()->input(i); }
  QLabel* label(int i) { return form->heirPanel()->label(i); }

  // One click on the input's text, as a user opens its dialog.
  void ClickInput(int i) {
    QLineEdit* edit = input(i)->findChild<QLineEdit*>();
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
  }
  void Step(int i, int steps) {
    input(i)->setFocus();
    for (int k = 0; k < std::abs(steps); ++k)
      QTest::keyClick(input(i), steps > 0 ? Qt::Key_Up : Qt::Key_Down);
  }
  void Check(int i, bool on) {
    QCheckBox* box = form->heirPanel()->overlay(i)->box();
    if (box->isChecked() != on) box->click();
  }
  void ReleaseOnGrandfatherBox() {
    QCheckBox* box = form->heirPanel()->overlay(jd)->box();
    QTest::mouseRelease(box, Qt::LeftButton, {}, box->rect().center());
  }
  // The descendants dialog: daughters of the first level.
  void EnterDaughters(int count) {
    ClickInput(bnt);
    auto* w = form->descendantsWindow();
    if (!w->femaleRow(1)->isChecked()) w->femaleRow(1)->click();
    w->femaleCount(1)->setValue(count);
    w->okButton()->click();
  }
  void EnterSons(int count) {
    ClickInput(ebn);
    auto* w = form->descendantsWindow();
    if (!w->maleRow(1)->isChecked()) w->maleRow(1)->click();
    w->maleCount()->setValue(count);
    w->okButton()->click();
  }
  // Typing text into a widget, one key per character (any script).
  static void Type(QWidget* w, const QString& text) {
    for (const QChar ch : text)
      QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }

  // The rows of the grid as the view shows them (header first).
  std::vector<std::vector<std::string>> GridText() {
    auto* table = form->resultGrid()->model();
    std::vector<std::vector<std::string>> out;
    std::vector<std::string> header;
    for (int c = 0; c < table->columnCount(); ++c)
      header.push_back(
          table->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toStdString());
    out.push_back(header);
    for (int r = 0; r < table->rowCount(); ++r) {
      std::vector<std::string> row;
      for (int c = 0; c < table->columnCount(); ++c)
        row.push_back(table->index(r, c).data().toString().toStdString());
      out.push_back(row);
    }
    return out;
  }

  FakeUi ui;
  std::unique_ptr<app::TZalvarForm> form;
};

}  // namespace zalvar::test
