#pragma once

#include "widgets/edit.h"

namespace app {

/// The number in a value edit, read by the edits' grammar. A text that is
/// not a number raises the conversion error quoting the edit's text as it
/// stands, carried whole (a NUL and what follows it included) to the box.
/// The edit's undo history is forgotten either way: the entry has been
/// applied, and what led to it is not kept.
double EditValue(widgets::TEdit& edit);

}  // namespace app
