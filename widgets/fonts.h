#pragma once

#include <QColor>
#include <QFont>

class QWidget;

namespace widgets {

/// Character heights in pixels of the layout: 11 (8 pt), 13 (10 pt), 16 (12 pt).
constexpr int kDefaultFontHeight = 11;

/// The interface face at a pixel height: "MS Sans Serif" where it exists,
/// else the nearest installed sans face (Liberation Sans has Arial's widths).
QFont InterfaceFont(int pixelHeight, bool bold = false);

/// Registers the font substitutions; called once at start-up.
void InstallFontSubstitutes();

/// Gives a control its font and text colour.
void SetFont(QWidget* control, int pixelHeight, const QColor& color, bool bold = false);

/// Gives a control its background colour: the text field of an edit, the
/// face of any other control or surface.
void SetBackground(QWidget* control, const QColor& color);

}  // namespace widgets
