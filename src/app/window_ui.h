// The modal questions the windows ask (colour, font, messages). The Qt dialogs are
// behind an interface so that tests answer them without a user.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <filesystem>
#include <optional>

class QWidget;

namespace zalvar::app {

class WindowUi {
 public:
  virtual ~WindowUi() = default;
  virtual std::optional<QColor> AskColour(QWidget* parent, const QColor& start) = 0;
  virtual std::optional<QFont> AskFont(QWidget* parent, const QFont& start) = 0;
  virtual void Inform(QWidget* parent, const QString& text) = 0;
  // Where a PDF export goes; `title` is the export's own message.
  virtual std::optional<QString> AskPdfPath(QWidget* parent, const QString& title,
                                            const std::filesystem::path& suggested) = 0;
  // Where a JPEG export goes (its first page; the others beside it).
  virtual std::optional<QString> AskJpegPath(QWidget* parent, const QString& title,
                                             const std::filesystem::path& suggested) = 0;
};

class QtWindowUi : public WindowUi {
 public:
  std::optional<QColor> AskColour(QWidget* parent, const QColor& start) override;
  std::optional<QFont> AskFont(QWidget* parent, const QFont& start) override;
  void Inform(QWidget* parent, const QString& text) override;
  std::optional<QString> AskPdfPath(QWidget* parent, const QString& title,
                                    const std::filesystem::path& suggested) override;
  std::optional<QString> AskJpegPath(QWidget* parent, const QString& title,
                                     const std::filesystem::path& suggested) override;
};

// The sixteen custom colours offered by every colour dialog of the program.
void SetCustomColours();

}  // namespace zalvar::app
