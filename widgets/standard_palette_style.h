#pragma once

#include <QProxyStyle>

namespace widgets {

/// The application style: a base style whose own standard palette becomes
/// the application palette, whatever palette the desktop theme offers.
///
/// The palette is given through polish() rather than
/// QApplication::setPalette(): a palette set that way counts as the
/// program's own choice of every colour, and each new widget then takes a
/// copy of it with a cache key of its own, so that Qt's pixmap cache keeps
/// the style's pictures once more for every widget ever made (7 KiB or so for
/// each error box, never given back). A polished palette is shared as it is.
class StandardPaletteStyle : public QProxyStyle {
  Q_OBJECT

 public:
  /// Takes ownership of the base style.
  explicit StandardPaletteStyle(QStyle* base) : QProxyStyle(base) {}

  void polish(QPalette& palette) override;
  using QProxyStyle::polish;
};

}  // namespace widgets
