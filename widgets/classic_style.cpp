#include "widgets/classic_style.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>

#include "widgets/bevel.h"

namespace widgets {

namespace {

// The track of a scroll bar: the desktop checkers it with the lit shade and
// the face; one solid colour halfway between them reads the same.
QColor TrackColor(const bevel::Shades& shades) {
  const QColor& a = shades.highlight;
  const QColor& b = shades.face;
  return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

// The controls this style paints whole.
bool PaintedWhole(const QWidget* widget) {
  return qobject_cast<const QScrollBar*>(widget) || qobject_cast<const QLineEdit*>(widget);
}

Qt::ArrowType ArrowOf(QStyle::SubControl part, Qt::Orientation orientation) {
  const bool sub = part == QStyle::SC_ScrollBarSubLine;
  if (orientation == Qt::Horizontal) return sub ? Qt::LeftArrow : Qt::RightArrow;
  return sub ? Qt::UpArrow : Qt::DownArrow;
}

}  // namespace

ClassicStyle::ClassicStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

int ClassicStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                              const QWidget* widget) const {
  if (metric == PM_DefaultFrameWidth && qobject_cast<const QLineEdit*>(widget)) return kEditEdge;
  return QProxyStyle::pixelMetric(metric, option, widget);
}

// Fusion's own polish clears the opaque mark of scroll bars, so it is set
// after it.
void ClassicStyle::polish(QWidget* widget) {
  QProxyStyle::polish(widget);
  if (PaintedWhole(widget)) widget->setAttribute(Qt::WA_OpaquePaintEvent);
}

QIcon ClassicStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                 const QWidget* widget) const {
  // An option may carry a state or palette that changes the icon.
  // An option may carry a state or palette that changes the icon; a widget
  // only its direction.
  if (option) return QProxyStyle::standardIcon(standardIcon, option, widget);
  const int key =
      2 * int(standardIcon) + (widget && widget->layoutDirection() == Qt::RightToLeft ? 1 : 0);
  const auto kept = icons_.constFind(key);
  if (kept != icons_.constEnd()) return *kept;
  return icons_.insert(key, QProxyStyle::standardIcon(standardIcon, nullptr, widget)).value();
}

void ClassicStyle::polish(QPalette& palette) {
  palette = baseStyle()->standardPalette();
  // Not the program's own colours role by role: widgets share it unchanged.
  palette.setResolveMask(0);
}

void ClassicStyle::unpolish(QWidget* widget) {
  if (PaintedWhole(widget)) widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
  QProxyStyle::unpolish(widget);
}

void ClassicStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
  switch (element) {
    case PE_PanelLineEdit: {
      // The whole rectangle: the field, then its edge unless it has none.
      const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
      painter->fillRect(option->rect, option->palette.brush(QPalette::Base));
      if (frame && frame->lineWidth > 0) drawPrimitive(PE_FrameLineEdit, option, painter, widget);
      return;
    }
    case PE_FrameLineEdit:
      bevel::SunkenEdge(painter, option->rect, bevel::Shades::Of(option->palette));
      return;
    case PE_PanelButtonCommand:
      // Fusion caches each face under the palette's key: drawn with the
      // shared palette of its colours, equal buttons share their faces.
      if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
        QStyleOptionButton shared(*button);
        shared.palette = palettes_.Of(button->palette);
        QProxyStyle::drawPrimitive(element, &shared, painter, widget);
        return;
      }
      break;
    case PE_FrameGroupBox:
      bevel::EtchedFrame(painter, option->rect, option->palette.color(QPalette::Mid),
                         option->palette.color(QPalette::Light));
      return;
    default:
      break;
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void ClassicStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                      QPainter* painter, const QWidget* widget) const {
  if (control == CC_ScrollBar) {
    if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
      DrawScrollBar(bar, painter, widget);
      return;
    }
  }
  QProxyStyle::drawComplexControl(control, option, painter, widget);
}

// A scroll bar takes the system's colours, not its container's: the
// desktop's bars never show a group box's caption colour.
void ClassicStyle::DrawScrollBar(const QStyleOptionSlider* option, QPainter* painter,
                                 const QWidget* widget) const {
  const bool enabled = option->state & State_Enabled;
  QPalette system = QApplication::palette();
  system.setCurrentColorGroup(enabled ? QPalette::Active : QPalette::Disabled);
  const bevel::Shades shades = bevel::Shades::Of(system);
  const auto rectOf = [&](SubControl part) {
    return proxy()->subControlRect(CC_ScrollBar, option, part, widget);
  };
  const auto pressed = [&](SubControl part) {
    return (option->activeSubControls & part) && (option->state & State_Sunken);
  };

  // The track, with the pressed page part darkened as the desktop does.
  painter->fillRect(option->rect, TrackColor(shades));
  for (SubControl page : {SC_ScrollBarSubPage, SC_ScrollBarAddPage})
    if (pressed(page)) painter->fillRect(rectOf(page), shades.shadow);

  for (SubControl line : {SC_ScrollBarSubLine, SC_ScrollBarAddLine}) {
    QRect button = rectOf(line);
    if (pressed(line)) {
      bevel::PressedButton(painter, button, shades);
      button.translate(1, 1);
    } else {
      bevel::RaisedButton(painter, button, shades);
    }
    const Qt::ArrowType arrow = ArrowOf(line, option->orientation);
    if (enabled) {
      bevel::Arrow(painter, button, arrow, shades.glyph);
    } else {
      // Greyed as the desktop greys it: in the shaded colour over a lit
      // copy a pixel down and right.
      bevel::Arrow(painter, button.translated(1, 1), arrow, shades.highlight);
      bevel::Arrow(painter, button, arrow, shades.shadow);
    }
  }

  if (!enabled || option->minimum == option->maximum) return;
  const QRect thumb = rectOf(SC_ScrollBarSlider);
  bevel::RaisedButton(painter, thumb, shades);
  if (option->state & State_HasFocus)
    bevel::DottedFrame(painter, thumb.adjusted(3, 3, -3, -3), shades.glyph);
}

}  // namespace widgets
