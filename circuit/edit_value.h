#pragma once

#include "widgets/edit.h"

namespace app {

/// The number in a value edit, read by the edits' grammar. A text that is
/// not a number raises the conversion error quoting the edit's text as it
/// stands, carried whole (a NUL and what follows it included) to the box.
double EditValue(const widgets::TEdit& edit);

}  // namespace app
