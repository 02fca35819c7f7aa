#pragma once

#include <QAccessible>
#include <QString>
#include <functional>
#include <initializer_list>

#include "widgets/announcements.h"

class QObject;
class QScrollArea;
class QWidget;

namespace widgets {

/// Gives the program's controls the accessible interfaces Qt's own do not:
/// radio and check buttons whose marks the controls keep themselves, bars
/// with a description of their value, pictures and the scope screen as
/// images, the program's containers as groupings or silent fillers, and
/// every line edit of the process a text that answers at every offset.
/// Installed once, by the first form.
void InstallAccessibleInterfaces();

/// Names the bars of a window's scroll area, which Qt leaves nameless; the
/// area's other parts only hold the window's content and stay unnamed.
void NameScrollingParts(QScrollArea* area);

class TLabel;

/// A control and the name a screen reader speaks for it (UTF-8).
struct ListenerName {
  QWidget* control;
  const char* name;
};
/// Gives controls names in plain French where their captions are English,
/// abbreviated or shared; the captions stay as drawn.
void SetListenerNames(std::initializer_list<ListenerName> names);

/// Ties a label to the controls or group it captions, before the label is
/// first read by an assistive technology.
void TieCaption(TLabel* label, std::initializer_list<QWidget*> controls);

/// The name a screen reader speaks for a caption: the underscores that join
/// its words read as spaces ("Tension_E" is spoken "Tension E").
QString SpokenCaption(const QString& caption);

}  // namespace widgets
