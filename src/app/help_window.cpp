/*
 * Builds a separate top-level window holding one text browser and fills it from the guide file of
 * the chosen language, opened at an anchor named after the context number. When no guide is found,
 * it shows the two folders it was looked for in instead. The window's size is set only on its
 * first showing, so later showings keep whatever size the user gave it.
 */
#include "app/help_window.h"

#include <QUrl>
#include <QVBoxLayout>

#include "app/qt_text.h"
#include "files/shipped_data.h"

namespace zalvar::app {

HelpWindow::HelpWindow(std::filesystem::path programFolder, std::filesystem::path shippedData,
                       QWidget* parent)
    : QWidget(parent, Qt::Window),
      programFolder_(std::move(programFolder)),
      shipped_(std::move(shippedData)) {
  setObjectName(QStringLiteral("HelpWindow"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  browser_ = new QTextBrowser(this);
  browser_->setObjectName(QStringLiteral("HelpBrowser"));
  browser_->setOpenExternalLinks(true);
  layout->addWidget(browser_);
}

void HelpWindow::ShowContext(int context, bool arabic) {
  setWindowTitle(arabic ? QStringLiteral("دليل زلفار") : QStringLiteral("Zalvar user guide"));
  setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
  const std::optional<std::filesystem::path> guide = FindGuide(programFolder_, shipped_, arabic);
  found_ = guide.has_value();
  if (guide) {
    // Pictures are found beside the page and in the guide's shared folder.
    browser_->setSearchPaths(
        {Q(guide->parent_path().string()), Q(guide->parent_path().parent_path().string())});
    QUrl url = QUrl::fromLocalFile(Q(guide->string()));
    // For context 7 the fragment is "ctx7", so the guide page must hold an anchor of that name for
    // the jump to land anywhere.
    url.setFragment(QStringLiteral("ctx%1").arg(context));
    browser_->setSource(url);
    // Asked again for the section shown, after the user scrolled away from it.
    browser_->scrollToAnchor(url.fragment());
  } else {
    const QString own = Q((programFolder_ / "help").string());
    const QString shipped = Q((shipped_ / "help").string());
    const QString text =
        arabic ? QStringLiteral("<h3>لم يُعثر على دليل المستخدم.</h3><p>يُبحث عنه في المجلدين:</p>")
               : QStringLiteral(
                     "<h3>The user guide was not found.</h3><p>It is looked for in "
                     "these folders:</p>");
    // The paths are HTML-escaped so that characters such as < or & in them show as text, and the
    // paragraph is forced left to right so the paths read correctly in the Arabic message too.
    browser_->setHtml(text + QStringLiteral("<p dir=\"ltr\">%1<br>%2</p>")
                                 .arg(own.toHtmlEscaped(), shipped.toHtmlEscaped()));
  }
  if (!placed_) {
    resize(820, 620);
    placed_ = true;
  }
  show();
  raise();
  activateWindow();
}

}  // namespace zalvar::app
