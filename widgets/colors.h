#pragma once

#include <QColor>

namespace widgets {

/// The named colours of the desktop class library.
namespace colors {
inline const QColor clBlack{0, 0, 0};
inline const QColor clWhite{255, 255, 255};
inline const QColor clRed{255, 0, 0};
inline const QColor clGreen{0, 128, 0};
inline const QColor clBlue{0, 0, 255};
inline const QColor clAqua{0, 255, 255};
inline const QColor clTeal{0, 128, 128};
inline const QColor clOlive{128, 128, 0};
inline const QColor clPurple{128, 0, 128};
inline const QColor clFuchsia{255, 0, 255};
inline const QColor clSilver{192, 192, 192};
inline const QColor clCream{255, 251, 240};
}  // namespace colors

/// System colour of button faces and form backgrounds.
QColor clBtnFace();
/// System colour of window text.
QColor clWindowText();
/// System colour of the active title bar.
QColor clActiveCaption();

}  // namespace widgets
