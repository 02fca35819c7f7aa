/*
 * Creates the window's controls one at a time: a builder converts its UTF-8 texts, constructs the
 * widget under the given parent and passes it through Placed for the steps they share. What a kind
 * of control needs beyond that, such as read-only mode, a scroll range or artwork, is set
 * afterwards on the returned pointer. The Qt parent owns the widget, so callers keep the pointer
 * without owning it.
 */
#include "app/form1_builders.h"

#include "app/picture_texts.h"
#include "widgets/accessibility.h"
#include "widgets/fonts.h"
#include "widgets/layout.h"

namespace app::build {

namespace {

// Returns the pointer with its concrete type, so a builder can still call members of that one
// class, such as SetParams, after the common steps. An empty font skips SetFont.
template <typename Control>
Control* Placed(Control* control, const char* name, Box box, const QString& accessible,
                const OptionalFont& font) {
  widgets::Place(control, name, box.left, box.top, box.width, box.height);
  widgets::SetAccessibleName(control, accessible);
  if (font) widgets::SetFont(control, font->height, font->colour, font->bold);
  return control;
}

QString Utf8(const char* text) { return QString::fromUtf8(text); }

}  // namespace

widgets::TPanel* LoweredPanel(QWidget* parent, const char* name, Box box, const char* accessible) {
  return Placed(new widgets::TPanel(widgets::TPanel::Bevel::Lowered, parent), name, box,
                Utf8(accessible), {});
}

widgets::TGroupBox* GroupBox(QWidget* parent, const char* name, Box box, const char* caption,
                             OptionalFont font) {
  return Placed(new widgets::TGroupBox(Utf8(caption), parent), name, box,
                widgets::SpokenCaption(Utf8(caption)), font);
}

widgets::TLabel* Label(QWidget* parent, const char* name, Box box, const QString& caption,
                       OptionalFont font) {
  auto* label = Placed(new widgets::TLabel(caption, parent), name, box,
                       widgets::SpokenCaption(caption), font);
  // Comes after Placed, when the box and the font are both set, since the room a text takes
  // depends on its font.
  label->GrowToFitText();
  return label;
}

widgets::TEdit* Edit(QWidget* parent, const char* name, Box box, const char* text,
                     const char* accessible, OptionalFont font) {
  return Placed(new widgets::TEdit(Utf8(text), parent), name, box, Utf8(accessible), font);
}

widgets::TEdit* ReadOnlyEdit(QWidget* parent, const char* name, Box box, const char* text,
                             const char* accessible, OptionalFont font) {
  widgets::TEdit* edit = Edit(parent, name, box, text, accessible, font);
  edit->setReadOnly(true);
  return edit;
}

widgets::TButton* Button(QWidget* parent, const char* name, Box box, const char* caption,
                         OptionalFont font) {
  return Placed(new widgets::TButton(Utf8(caption), parent), name, box,
                widgets::SpokenCaption(Utf8(caption)), font);
}

widgets::TRadioButton* Radio(QWidget* parent, const char* name, Box box, const char* caption,
                             OptionalFont font) {
  return Placed(new widgets::TRadioButton(Utf8(caption), parent), name, box,
                widgets::SpokenCaption(Utf8(caption)), font);
}

widgets::TCheckBox* BareCheckBox(QWidget* parent, const char* name, Box box,
                                 const char* accessible) {
  return Placed(new widgets::TCheckBox(QString(), parent), name, box, Utf8(accessible), {});
}

widgets::TScrollBar* VerticalBar(QWidget* parent, const char* name, Box box, BarRange range,
                                 const char* accessible) {
  auto* bar =
      Placed(new widgets::TScrollBar(Qt::Vertical, parent), name, box, Utf8(accessible), {});
  // BarRange holds five plain ints in the order position, min, max, arrow, page, so values swapped
  // in a brace list still compile.
  bar->SetParams(range.position, range.min, range.max);
  bar->SetSteps(range.arrow, range.page);
  return bar;
}

widgets::TImage* Picture(QWidget* parent, const char* name, Box box, const char* accessible) {
  auto* image = Placed(new widgets::TImage(parent), name, box, Utf8(accessible), {});
  image->setAccessibleDescription(PictureText(name));
  // The object name doubles as the resource key: Image_RC loads :/assets/Image_RC.svg, and the
  // same name picks the description above. Renaming a picture means renaming its artwork and its
  // text entry too.
  image->LoadPicture(QStringLiteral(":/assets/%1.svg").arg(QString::fromLatin1(name)));
  return image;
}

}  // namespace app::build
