// Pictures of the main window in each view and language and of every dialog, for
// looking at the program without a display: app_screenshots OUTPUT_FOLDER.
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <fstream>
#include <iostream>

#include "app/app_setup.h"
#include "app_driver.h"

using namespace zalvar;

namespace {
// Runs pending events first so layout and painting reflect the latest change before the grab; a
// failed write is reported on stderr and the run goes on.
void Save(QWidget* w, const QString& folder, const QString& name) {
  QApplication::processEvents();
  const QString file = folder + QLatin1Char('/') + name + QStringLiteral(".png");
  if (!w->grab().save(file)) std::cerr << "cannot write " << file.toStdString() << "\n";
}

// Wife, two daughters, mother and father, entered as a user enters them.
void EnterFamily(test::AppDriver& d) {
  d.Step(zojat, 1);
  d.EnterDaughters(2);
  d.Check(om, true);
  d.Check(ab, true);
}
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app::PrepareApplication(app);
  // Without an output folder the program prints its usage and exits with status 2.
  if (argc < 2) {
    std::cerr << "usage: app_screenshots OUTPUT_FOLDER\n";
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  // mkpath also creates any missing parent folders, and it leaves an existing folder as it is.
  QDir().mkpath(out);
  // The driver works in a fresh home from TempHome, so the pictures do not depend on files already
  // on the machine.
  test::TempHome home;
  // Every run passes the same size, 1280 by 860, so the pictures from different runs can be
  // compared.
  test::AppDriver d(home.path(), {1280, 860});
  auto* f = d.form.get();

  Save(f, out, QStringLiteral("heirs-empty-ar"));
  // ArEnClick flips the language, so the second call returns to the starting language before the
  // siblings picture.
  f->ArEnClick();
  Save(f, out, QStringLiteral("heirs-empty-en"));
  f->ArEnClick();
  d.Check(om, true);
  d.Step(shg, 1);
  Save(f, out, QStringLiteral("heirs-siblings-box-ar"));
  // The all-zero button clears the entries made for the siblings picture, so EnterFamily starts
  // from an empty case.
  QTest::mouseClick(f->toolBar()->allZeroButton(), Qt::LeftButton);
  EnterFamily(d);
  d.Type(f->toolBar()->nameEdit(), QStringLiteral("أحمد"));
  // One pass per language; the toggle is clicked only when the current language differs, because
  // ArEnClick flips the language instead of setting it.
  for (bool arabic : {true, false}) {
    const QString lang = arabic ? QStringLiteral("ar") : QStringLiteral("en");
    if (d.model().Arabic() != arabic) f->ArEnClick();
    f->WarthaShowClick();
    Save(f, out, QStringLiteral("heirs-") + lang);
    f->OneColMClick();
    Save(f, out, QStringLiteral("combined-") + lang);
    f->TrkaShowClick();
    Save(f, out, QStringLiteral("estate-") + lang);
    f->OneColMClick();

    // Each dialog is opened from its input, pictured, then cancelled, so the next dialog opens
    // over the same case.
    d.ClickInput(bnt);
    Save(f->descendantsWindow(), out, QStringLiteral("dialog-descendants-") + lang);
    f->descendantsWindow()->cancelButton()->click();
    // The grandfathers dialog is opened by a release on its box, not by ClickInput.
    d.ReleaseOnGrandfatherBox();
    Save(f->grandfathersWindow(), out, QStringLiteral("dialog-grandfathers-") + lang);
    f->grandfathersWindow()->cancelButton()->click();
    d.ClickInput(jda);
    Save(f->grandmothersWindow(), out, QStringLiteral("dialog-grandmothers-") + lang);
    f->grandmothersWindow()->cancelButton()->click();
    d.ClickInput(ebnshg);
    Save(f->nephewsWindow(), out, QStringLiteral("dialog-nephews-") + lang);
    f->nephewsWindow()->cancelButton()->click();
    d.ClickInput(amshg);
    Save(f->unclesWindow(), out, QStringLiteral("dialog-uncles-") + lang);
    f->unclesWindow()->cancelButton()->click();
    f->optForm()->ShowWindow();
    Save(f->optForm(), out, QStringLiteral("options-") + lang);
    f->optForm()->close();
  }
  // The loop ends in English, so this toggle makes the info, about and final pictures in Arabic.
  f->ArEnClick();
  f->infoForm()->ShowInFront();
  Save(f->infoForm(), out, QStringLiteral("info"));
  f->infoForm()->close();
  f->ShowAbout();
  Save(f, out, QStringLiteral("about"));
  f->HolOkClick();
  f->OneColMClick();
  Save(f, out, QStringLiteral("screenshot"));

  // The books panel with a topic and with the user's notes, and the guide. The texts
  // are placeholders written here, not the shipped ones.
  const auto write = [&](const std::filesystem::path& file, const std::string& text) {
    // The folders are created first, because the stream cannot open a file in a folder that does
    // not exist; binary mode writes the bytes unchanged.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  };
  write(home.path() / "RTF" / "rahbya", "{\\rtf1\\ansi\\ansicpg1256 \\b \\'e4\\'d5 "
                                        "\\'ca\\'cc\\'d1\\'ed\\'c8\\'ed\\b0\\par "
                                        "\\'c7\\'e1\\'d3\\'d8\\'d1 2\\par}");
  // Written before ShowHelp at the end, so the help window has a page to show.
  write(home.path() / "help" / "ar" / "index.html",
        "<html dir=\"rtl\"><body><h1>دليل زلفار</h1><h2 id=\"ctx4\">النافذة الرئيسية</h2>"
        "<p>نص تجريبي.</p></body></html>");
  app::BooksPanelView* books = f->booksPanel();
  for (bool arabic : {true, false}) {
    const QString lang = arabic ? QStringLiteral("ar") : QStringLiteral("en");
    if (d.model().Arabic() != arabic) f->ArEnClick();
    books->OpenNode(books->NodeOf(20));
    Save(f, out, QStringLiteral("books-topic-") + lang);
    // The note is inserted at the end of the notes topic, so the picture shows an added line
    // without replacing what was there.
    books->OpenNode(books->NodeOf(kUserNotesTopic));
    books->textArea()->moveCursor(QTextCursor::End);
    books->textArea()->insertPlainText(arabic ? QStringLiteral("ملاحظة من المستخدم\n")
                                              : QStringLiteral("A note of the user\n"));
    Save(f, out, QStringLiteral("books-notes-") + lang);
  }
  // The second loop also ends in English, so this toggle shows the help in Arabic, matching the
  // name help-ar.
  f->ArEnClick();
  f->ShowHelp(app::kHelpMainWindow);
  Save(f->helpWindow(), out, QStringLiteral("help-ar"));
  f->helpWindow()->close();
  std::cout << "pictures in " << out.toStdString() << "\n";
  return 0;
}
