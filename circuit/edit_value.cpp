/*
 * Reads an edit's text once, then returns its number or throws an error quoting that same text.
 */
#include "circuit/edit_value.h"

#include "model/errors.h"
#include "model/number_text.h"
#include "widgets/error_message.h"

namespace app {

double EditValue(widgets::TEdit& edit) {
  edit.ForgetUndo();
  const QString text = edit.Text();
  double value = 0;
  if (model::TryTextToFloat(text.toStdString(), value)) return value;
  // The size is passed along because a string_view need not end in a NUL.
  const auto fromModel = [](std::string_view part) {
    return QString::fromUtf8(part.data(), qsizetype(part.size()));
  };
  throw widgets::TypedTextError(
      {fromModel(model::kConversionOpening), text, fromModel(model::kConversionClosing)});
}

}  // namespace app
