#include "widgets/standard_palette_style.h"

namespace widgets {

void StandardPaletteStyle::polish(QPalette& palette) {
  palette = baseStyle()->standardPalette();
  // Not the program's own colours role by role: widgets share it unchanged.
  palette.setResolveMask(0);
}

}  // namespace widgets
