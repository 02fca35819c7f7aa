#pragma once

#include <QAccessibleInterface>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>

namespace scope {

/// A short text a screen reader speaks at once, whatever has the focus:
/// an accessible notification of the owner, shown anew at each text. The
/// toolkit's bridge sends a description change without the new text, which
/// a screen reader cannot speak, while it speaks a notification that shows.
/// It is no child of the owner in the accessible tree, which stays as it is.
class SpokenNotice : public QAccessibleInterface {
 public:
  explicit SpokenNotice(QWidget* owner) : owner_(owner) {}

  /// Sets the text and shows the notification; nothing while no assistive
  /// technology listens.
  void Say(const QString& text);
  /// The last text said, and how many were said.
  const QString& Said() const { return text_; }
  std::uint64_t SaidCount() const { return said_; }

  bool isValid() const override { return !owner_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override;

 private:
  QPointer<QWidget> owner_;
  QString text_;
  std::uint64_t said_ = 0;
};

}  // namespace scope
