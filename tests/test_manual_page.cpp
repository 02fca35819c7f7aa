// The manual pages list every shortcut of the main window's actions, in
// English and in French, so that a new action's key is not left out.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QKeySequence>
#include <QStringList>

#include "test_main_window_driver.h"

namespace {

QString Page(const char* name) {
  QFile file(QStringLiteral(VELTRANE_MAN_DIR "/") + QString::fromLatin1(name));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return QString::fromUtf8(file.readAll());
}

TEST_F(MainWindowTest, TheManualPagesListEveryShortcutOfTheWindow) {
  const QString english = Page("veltrane.1.in");
  const QString french = Page("veltrane.fr.1.in");
  QStringList keys;
  for (const QAction* action : form->findChildren<QAction*>())
    for (const QKeySequence& shortcut : action->shortcuts())
      keys << shortcut.toString(QKeySequence::PortableText);
  keys.removeDuplicates();
  ASSERT_GE(keys.size(), 14) << keys.join(u' ').toStdString();
  for (const QString& key : keys) {
    // Each key on a line of its own, as the pages' lists set them.
    EXPECT_TRUE(english.contains(QStringLiteral("\n.B ") + key + u'\n')) << key.toStdString();
    QString french_key = key;
    french_key.replace(QStringLiteral("Shift"), QStringLiteral("Maj"));
    EXPECT_TRUE(french.contains(QStringLiteral("\n.B ") + french_key + u'\n'))
        << french_key.toStdString();
  }
}

}  // namespace
