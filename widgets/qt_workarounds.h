#pragma once
// The faults of Qt's accessibility that parts of widgets/ stand in for. Each
// switch is on for the Qt versions that have its fault; it names the first
// Qt release that fixes it where one is known, and is on for every version
// where none is (the fault was still in Qt's sources as last read). Each has
// a test in tests/test_qt_faults.cpp that runs Qt's own code on the Qt in
// use: it fails while the fault is there, and is skipped with a message
// once Qt's code answers, which tells that the part can go.

#include <QtGlobal>

// Qt's text interface of a line edit never returns for the word at the
// offset of the text's end, and gives empty runs of attributes (Orca then
// drops the last character): widgets/accessible_line_edit,
// widgets/text_segments. Fixed in: not known (present in Qt 6.4.2).
#define VELTRANE_QT_LINE_EDIT_TEXT_LOOPS 1

// Qt's spin box makes a text interface of its own with the same loop at the
// end of its text: widgets/accessible_spin_box. Fixed in: not known.
#define VELTRANE_QT_SPIN_BOX_TEXT_LOOPS 1

// Qt gives a closed drop-down list no text interface, where Orca reads a
// list's value: widgets/accessible_combo_box. Fixed in: not known.
#define VELTRANE_QT_COMBO_BOX_HAS_NO_TEXT 1

// Qt makes one interface per action, for the first menu that shows it, and
// holds it invalid once that menu is gone, so that the entries of a context
// menu made at each opening are silent after the first; a context menu's
// parent does not count it among its children: widgets/accessible_menu.
// Fixed in: not known (still so in Qt's sources of 2026).
#define VELTRANE_QT_MENU_ITEM_KEEPS_FIRST_MENU 1

// Qt's AT-SPI bridge sends a changed name or description without its text,
// and Orca says nothing of it: the notices of widgets/announcements carry
// the program's results instead. Fixed in: not known.
#define VELTRANE_QT_BRIDGE_SENDS_CHANGES_WITHOUT_TEXT 1

// Qt's AT-SPI bridge does not pass a menu entry's checkable state on, so an
// unchecked entry is heard as a plain one: checkable entries take the role
// of a check box in widgets/accessible_menu. Fixed in: not known.
#define VELTRANE_QT_BRIDGE_DROPS_CHECKABLE 1

// The two faults of the bridge are not reached headless (the suite runs on
// Qt's offscreen platform, without the bridge): they are heard with
// /work/shared/tools/orca-speech only.
