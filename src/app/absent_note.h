// The line under the result grid that lists the relatives entered as absent: one
// line, cut with an ellipsis, the whole text in its hint and shown in full by its
// button, so that it never takes the grid's room.
#pragma once

#include <QLabel>
#include <QToolButton>

namespace zalvar::app {

class AbsentNote : public QLabel {
  Q_OBJECT
 public:
  explicit AbsentNote(QWidget* parent);
  // The button that shows the whole text or one line again; placed by the owner.
  QToolButton* expandButton() const { return expand_; }
  void SetNote(const QString& text);
  bool expanded() const { return wordWrap(); }
  void SetExpanded(bool expanded);
  void ApplyLanguage(bool arabic);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void ShowButtonState();
  int MaxHeight() const;

  QToolButton* expand_;
  bool arabic_ = true;
};

}  // namespace zalvar::app
