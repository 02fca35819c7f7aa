#include "scope/screen/screen_overlay.h"

#include <QFontMetrics>
#include <algorithm>

#include "scope/screen/screen_look.h"

namespace scope {

void OverlayLayer::Clear() {
  points.clear();
  exact.clear();
  lines.clear();
  textCount = 0;
}

void OverlayLayer::BeginLine(Ink ink) {
  lines.push_back({static_cast<int>(points.size()), 0, ink});
}

void OverlayLayer::AddPoint(QPoint point) { AddPoint(point, QPointF(point)); }

void OverlayLayer::AddPoint(QPoint point, QPointF where) {
  points.push_back(point);
  exact.push_back(where);
  ++lines.back().count;
}

void OverlayLayer::AddSegment(QPoint from, QPoint to, Ink ink) {
  AddSegment(from, to, ink, QPointF(from), QPointF(to));
}

void OverlayLayer::AddSegment(QPoint from, QPoint to, Ink ink, QPointF exactFrom, QPointF exactTo) {
  if (to.x() < from.x()) {
    std::swap(from, to);
    std::swap(exactFrom, exactTo);
  }
  BeginLine(ink);
  AddPoint(from, exactFrom);
  AddPoint(to, exactTo);
}

void OverlayLayer::AddText(const QString& text, QPoint at, const QFontMetrics& metrics, Ink ink) {
  if (textCount == static_cast<int>(texts.size())) texts.emplace_back();
  Text& t = texts[textCount++];
  // The same texts come back in the same slots at each repaint: the width
  // laid out last time serves again.
  const bool same = t.text == text && t.box.height() == metrics.height() &&
                    t.ascent == metrics.ascent() && !t.box.isEmpty();
  const int width = same ? t.box.width() : std::max(1, metrics.horizontalAdvance(text));
  if (!same) t.text = text;  // reuses the buffer of the text this slot held
  t.box = QRect(at, QSize(width, metrics.height()));
  t.ascent = metrics.ascent();
  t.ink = ink;
}

QColor InkColour(const Ink& ink, const ScreenLook& look) {
  switch (ink.kind) {
    case Ink::Kind::Reference:
      return look.references[static_cast<int>(ink.channel)];
    case Ink::Kind::Aid:
      return look.aid;
    case Ink::Kind::Capture:
      return look.capture;
    case Ink::Kind::Key:
      break;
  }
  return look.keyText;
}

void DrawOverlayLayer(widgets::TCanvas& canvas, const OverlayLayer& layer, const ScreenLook& look) {
  canvas.SetPenWidth(1);
  // Lines of one ink follow each other: the colour is looked up once a run.
  Ink inked{Ink::Kind::Key, Channel::Uc0};
  bool any = false;
  for (const OverlayLayer::Line& line : layer.lines) {
    if (line.count == 0) continue;
    if (!any || line.ink.kind != inked.kind || line.ink.channel != inked.channel) {
      canvas.SetPenColor(InkColour(line.ink, look));
      inked = line.ink;
      any = true;
    }
    const QPoint* p = layer.points.data() + line.first;
    canvas.MoveTo(p[0].x(), p[0].y());
    canvas.PolylineTo(line.count - 1, [p](int i) { return p[i + 1]; });
    // A segment leaves its end pixel: the last point gets its own.
    const QPoint last = p[line.count - 1];
    canvas.MoveTo(last.x(), last.y());
    canvas.LineTo(last.x() + 1, last.y());
  }
  for (int i = 0; i < layer.textCount; ++i) {
    const OverlayLayer::Text& text = layer.texts[i];
    canvas.SetFontColor(InkColour(text.ink, look));
    canvas.TextOut(text.box.left(), text.box.top(), text.text);
  }
}

}  // namespace scope
