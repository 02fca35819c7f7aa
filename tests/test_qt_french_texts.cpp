// Qt's own texts, those of the standard context menus, in French: the
// program speaks French whatever the user's language.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <memory>

#include "widgets/edit.h"
#include "widgets/translations.h"

namespace {

QString WithoutMnemonic(QString text) {
  text.remove(QChar('&'));
  // Qt appends the shortcut after a tab.
  return text.section(QChar('\t'), 0, 0);
}

TEST(QtFrenchTexts, TheEditsContextMenuIsFrench) {
  widgets::TEdit edit(QStringLiteral("100"), nullptr);
  const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
  QStringList texts;
  for (QAction* action : menu->actions())
    if (!action->isSeparator()) texts << WithoutMnemonic(action->text());
  for (const char* expected : {"Annuler", "Copier", "Coller"})
    EXPECT_TRUE(texts.contains(QString::fromUtf8(expected)))
        << expected << " in " << texts.join(", ").toStdString();
  EXPECT_FALSE(texts.contains(QStringLiteral("Copy")));
}

TEST(QtFrenchTexts, TheScrollBarsMenuTextsAreFrench) {
  // The scroll bar builds its menu as it opens it, modal; its texts come
  // from the same catalogue.
  EXPECT_EQ(QCoreApplication::translate("QScrollBar", "Scroll here"),
            QString::fromUtf8("Défiler jusqu'ici"));
}

TEST(QtFrenchTexts, TheSetUpInstallsQtsTranslations) {
  EXPECT_TRUE(widgets::InstallQtFrenchTexts(*QCoreApplication::instance()));
}

}  // namespace
