#pragma once

#include <QColor>
#include <QString>
#include <optional>

#include "widgets/button.h"
#include "widgets/check_box.h"
#include "widgets/colors.h"
#include "widgets/edit.h"
#include "widgets/group_box.h"
#include "widgets/image.h"
#include "widgets/label.h"
#include "widgets/layout.h"
#include "widgets/panel.h"
#include "widgets/radio_button.h"
#include "widgets/scroll_bar.h"

/// Small builders that let the main window's layout read like its tables:
/// one call per control with its name, place, text and font, and wrappers
/// for the start state. Every builder also gives the control its accessible
/// name: its caption, or what it sets or shows when it has none.
namespace app::build {

using widgets::Box;
using widgets::Font;
using OptionalFont = std::optional<Font>;

// Character heights of the layout.
constexpr int kSmall = 11;  // 8 pt, the default
constexpr int kLarge = 13;  // 10 pt
constexpr bool kBold = true;

// The colours the layout names.
inline const QColor& kBlue = widgets::colors::clBlue;
inline const QColor& kGreen = widgets::colors::clGreen;
inline const QColor& kRed = widgets::colors::clRed;
inline const QColor& kPurple = widgets::colors::clPurple;
inline const QColor& kTeal = widgets::colors::clTeal;
inline const QColor& kAqua = widgets::colors::clAqua;
inline const QColor& kBlack = widgets::colors::clBlack;

/// A vertical bar's range, start position and steps.
struct BarRange {
  int position, min, max, arrow, page;
};

widgets::TPanel* LoweredPanel(QWidget* parent, const char* name, Box box, const char* accessible);
widgets::TGroupBox* GroupBox(QWidget* parent, const char* name, Box box, const char* caption,
                             OptionalFont font = {});
widgets::TLabel* Label(QWidget* parent, const char* name, Box box, const QString& caption,
                       OptionalFont font = {});
widgets::TEdit* Edit(QWidget* parent, const char* name, Box box, const char* text,
                     const char* accessible, OptionalFont font = {});
/// A read-out field: an edit the user cannot change.
widgets::TEdit* ReadOnlyEdit(QWidget* parent, const char* name, Box box, const char* text,
                             const char* accessible, OptionalFont font = {});
widgets::TButton* Button(QWidget* parent, const char* name, Box box, const char* caption,
                         OptionalFont font = {});
widgets::TRadioButton* Radio(QWidget* parent, const char* name, Box box, const char* caption,
                             OptionalFont font = {});
/// A check box with no visible caption.
widgets::TCheckBox* BareCheckBox(QWidget* parent, const char* name, Box box,
                                 const char* accessible);
widgets::TScrollBar* VerticalBar(QWidget* parent, const char* name, Box box, BarRange range,
                                 const char* accessible);
/// A picture with the artwork ":/assets/<name>.svg" and its text alternative.
widgets::TImage* Picture(QWidget* parent, const char* name, Box box, const char* accessible);

/// Start states.
template <typename Control>
Control* Disabled(Control* control) {
  control->setEnabled(false);
  return control;
}

template <typename Control>
Control* Hidden(Control* control) {
  control->setVisible(false);
  return control;
}

template <typename Control>
Control* Selected(Control* control) {
  control->SetInitialChecked(true);
  return control;
}

/// A control whose caption alone does not say what it does: the name a screen
/// reader speaks instead of the caption.
template <typename Control>
Control* Named(Control* control, const char* accessible) {
  control->setAccessibleName(QString::fromUtf8(accessible));
  return control;
}

template <typename Control>
Control* Hinted(Control* control, const char* hint) {
  control->setToolTip(QString::fromUtf8(hint));
  return control;
}

}  // namespace app::build
