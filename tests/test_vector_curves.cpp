// The SVG's traces and references are drawn from the circuit's solution,
// not the screen's rows: each point lies on the curve solved from first
// principles within a tenth of a screen pixel, with at least four points a
// column, and no chord between two points strays further from it, for the
// three circuits with the time vernier and the horizontal shift; a
// capture's fitted curve lies on its function so.
#include <gtest/gtest.h>

#include <QStringList>
#include <QXmlStreamReader>
#include <cmath>
#include <vector>

#include "model/capture_fit.h"
#include "scope/form_oscillo.h"
#include "scope/screen/screen_export.h"
#include "scope/screen/screen_look.h"
#include "scope/screen/screen_scene.h"
#include "scope/teaching/screen_capture.h"
#include "support/capture_files.h"
#include "support/closed_forms.h"
#include "test_main_window_driver.h"

namespace {

using closed_forms::ClosedFormCase;
using closed_forms::kCases;
using closed_forms::ValueOf;
using model::CircuitKind;
using scope::Channel;

struct Polyline {
  QString id;
  std::vector<QPointF> points;
};

std::vector<Polyline> Polylines(const QByteArray& svg) {
  std::vector<Polyline> lines;
  QXmlStreamReader reader(svg);
  while (!reader.atEnd()) {
    if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != u"polyline")
      continue;
    Polyline line;
    line.id = reader.attributes().value(QLatin1String("id")).toString();
    for (const QString& pair : reader.attributes()
                                   .value(QLatin1String("points"))
                                   .toString()
                                   .split(u' ', Qt::SkipEmptyParts))
      line.points.emplace_back(pair.section(u',', 0, 0).toDouble(),
                               pair.section(u',', 1, 1).toDouble());
    lines.push_back(line);
  }
  return lines;
}

// The screen's layout: the zero row at H/2 plus the vertical position, the
// volts per pixel from the scale and its vernier (times the probe for a
// current), the time across the screen from the time base and its vernier;
// a pen of odd width through the middle of its pixels, of even width along
// their top-left edges, as the screen stamps it.
struct ScreenFrame {
  int width, height;
  double zeroRow, perVolt, probe, secondsPerColumn, shift, centre;

  double Row(const ClosedFormCase& c, Channel channel, double x) const {
    const double t = (x - centre - shift) * secondsPerColumn;
    const double perUnit = model::IsCurrent(channel) ? perVolt * probe : perVolt;
    return zeroRow - perUnit * ValueOf(c.at(c, t), channel) + centre;
  }
};

class VectorCurves : public MainWindowTest {
 protected:
  void Choose(const ClosedFormCase& c) {
    driver::ClickIndicator(c.kind == CircuitKind::RL   ? form->RadioButton_RL
                           : c.kind == CircuitKind::RC ? form->RadioButton_RC
                                                       : form->RadioButton_RLC);
    closed_forms::SetInputs(model::Circuit, c);
    form->Oscillo->OnPaint();
  }

  ScreenFrame Frame() const {
    const scope::OscilloState& s = scope::Scope;
    const scope::TFormOscillo& o = *form->Oscillo;
    const int width = o.PaintBox1->width();
    return {width,
            o.PaintBox1->height(),
            double(o.PaintBox1->height() / 2 + s.Decalage_Vertical),
            s.Echelle_Verticale * s.Vernier_Tension,
            s.Gain_Sonde,
            s.Duree_Ecran * o.ScrollBarVernierTemps->Position() / (100.0 * width),
            o.CheckBox_PosiHori->Checked() ? double(s.Decalage_Horizontal) : 0.0,
            scope::SceneOf(o).settings.penWidth % 2 ? 0.5 : 0.0};
  }
};

struct Setting {
  const char* name;
  int vernier;  // time vernier position
  int shift;    // horizontal position moved by this many steps, 0 for none
};

TEST_F(VectorCurves, SvgPointsLieOnTheSolutionWithinATenthOfAPixel) {
  const Setting settings[] = {{"calibrated", 100, 0}, {"vernier 73", 73, 0}, {"shifted", 100, 30}};
  for (const ClosedFormCase& c : kCases) {
    for (const Setting& setting : settings) {
      SCOPED_TRACE(std::string(c.name) + ", " + setting.name);
      Choose(c);
      scope::TFormOscillo& o = *form->Oscillo;
      for (widgets::TCheckBox* box : o.ChannelBoxes()) box->SetChecked(true);
      o.ScrollBarVernierTemps->SetPosition(setting.vernier);
      o.CheckBox_PosiHori->SetChecked(setting.shift > 0);
      if (setting.shift > 0)
        o.ScrollBar_PosiHori->SetPosition(o.ScrollBar_PosiHori->Position() + setting.shift);
      o.OnPaint();
      const ScreenFrame frame = Frame();
      const std::vector<Polyline> lines =
          Polylines(scope::SvgBytes(scope::SceneOf(o), scope::PaperColours()));
      ASSERT_EQ(lines.size(), std::size_t(scope::kChannelCount));
      int checked = 0;
      for (int k = 0; k < scope::kChannelCount; ++k) {
        const Channel channel = scope::kChannelTraces[k].channel;
        const bool fixed = channel == Channel::I0 || channel == Channel::Uc0;
        ScreenFrame f = frame;
        if (fixed) f.shift = 0;
        const std::vector<QPointF>& points = lines[k].points;
        // The samples after the switch, on the screen (a held point lies on
        // the bounds beyond it).
        const auto onScreen = [&](const QPointF& p) {
          return p.x() >= f.shift + f.centre && p.x() < f.width && p.y() > -1 &&
                 p.y() < f.height + 1;
        };
        // The screen's own start comes before the samples: the first
        // column's second sample unshifted; shifted, the zero row up to
        // the shift for a lead-in, or the zero row at the shift.
        const bool leadIn = frame.shift > 0 && !fixed &&
                            scope::kChannelTraces[k].start == scope::TraceStart::LeadIn;
        const std::size_t first = leadIn ? 2 : 1;
        int after = 0;
        for (std::size_t p = first; p < points.size(); ++p) {
          ++after;
          if (!onScreen(points[p])) continue;
          const double expected = f.Row(c, channel, points[p].x());
          ASSERT_NEAR(points[p].y(), expected, 0.1)
              << lines[k].id.toStdString() << " at x = " << points[p].x();
          ++checked;
          if (p == first || !onScreen(points[p - 1])) continue;
          const QPointF middle = (points[p - 1] + points[p]) / 2;
          ASSERT_NEAR(middle.y(), f.Row(c, channel, middle.x()), 0.1)
              << lines[k].id.toStdString() << ": the chord to x = " << points[p].x();
        }
        EXPECT_GE(after, 4 * (f.width - (fixed ? 0 : f.shift)))
            << lines[k].id.toStdString() << ": four points a column at least";
      }
      EXPECT_GT(checked, 4 * frame.width) << "points compared on the screen";
    }
  }
}

// The points of an SVG's paths ("M x,y L x,y ..."), each path's in turn.
std::vector<std::vector<QPointF>> PathPoints(const QByteArray& svg) {
  std::vector<std::vector<QPointF>> paths;
  QXmlStreamReader reader(svg);
  while (!reader.atEnd()) {
    if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != u"path") continue;
    QString d = reader.attributes().value(QLatin1String("d")).toString();
    for (QChar& c : d)
      if (c.isLetter()) c = u' ';
    std::vector<QPointF> points;
    for (const QString& pair : d.split(u' ', Qt::SkipEmptyParts))
      points.emplace_back(pair.section(u',', 0, 0).toDouble(), pair.section(u',', 1, 1).toDouble());
    paths.push_back(points);
  }
  return paths;
}

TEST_F(VectorCurves, SvgReferencesLieOnTheirKeptCircuitsSolution) {
  const ClosedFormCase& live = kCases[6];  // the underdamped RLC
  ClosedFormCase kept = live;
  kept.R = 2 * live.R;
  Choose(kept);
  scope::TFormOscillo& o = *form->Oscillo;
  o.KeepReference();
  Choose(live);
  for (widgets::TCheckBox* box : o.ChannelBoxes()) box->SetChecked(false);
  o.ChannelBoxes()[static_cast<int>(Channel::Uc)]->SetChecked(true);
  o.OnPaint();
  const ScreenFrame f = Frame();
  const QByteArray svg = scope::SvgBytes(scope::SceneOf(o), scope::PaperColours());
  // The first polyline is the live trace, named so, the others the key's
  // samples; the reference is a path.
  const std::vector<Polyline> lines = Polylines(svg);
  ASSERT_GE(lines.size(), 1u);
  EXPECT_EQ(lines[0].id, QStringLiteral("trace_Tension_uc"));
  for (std::size_t k = 1; k < lines.size(); ++k) EXPECT_TRUE(lines[k].id.isEmpty()) << k;
  for (std::size_t p = 1; p < lines[0].points.size(); ++p) {
    const QPointF& point = lines[0].points[p];
    if (point.x() < f.width && point.y() > -1 && point.y() < f.height + 1) {
      ASSERT_NEAR(point.y(), f.Row(live, Channel::Uc, point.x()), 0.1) << point.x();
    }
  }
  // The reference's dashes: a reference pen is one pixel wide, through the
  // middle of its pixels.
  ScreenFrame onePixel = f;
  onePixel.centre = 0.5;
  int checked = 0;
  for (const std::vector<QPointF>& path : PathPoints(svg)) {
    for (const QPointF& point : path) {
      if (point.x() >= f.width || point.y() <= -1 || point.y() >= f.height + 1) continue;
      ASSERT_NEAR(point.y(), onePixel.Row(kept, Channel::Uc, point.x()), 0.1) << point.x();
      ++checked;
    }
  }
  // Dashed 8 columns on, 4 off: along each dash, from the middle of its
  // first column to that of its last, a point every quarter column.
  EXPECT_GE(checked, (f.width / 12) * (4 * 7 + 1));
}

TEST_F(VectorCurves, SvgFittedCurveLiesOnItsFunction) {
  scope::TFormOscillo& o = *form->Oscillo;
  model::Capture capture = capture_files::ReadCapture(
      capture_files::FirstOrderText(0.002, 30, -0.005, 2e-5, 4000), "charge.txt");
  ASSERT_FALSE(capture.channels.empty());
  o.Capture->Show(std::move(capture));
  o.Capture->ShowFit(true);
  for (widgets::TCheckBox* box : o.ChannelBoxes()) box->SetChecked(false);
  o.OnPaint();
  const model::CaptureFit& fit = o.Capture->Fit(o.SelectedCircuit());
  ASSERT_TRUE(fit.converged);
  const ScreenFrame f = Frame();
  int dashes = 0, checked = 0;
  for (const Polyline& line :
       Polylines(scope::SvgBytes(scope::SceneOf(o), scope::PaperColours()))) {
    if (!line.id.startsWith(u"ajustement_")) continue;
    ++dashes;
    for (const QPointF& point : line.points) {
      if (point.x() >= f.width || point.y() <= -1 || point.y() >= f.height + 1) continue;
      // Through the middle of the one-pixel line's pixels, from the step
      // at column 0.
      const double t = (point.x() - 0.5) * f.secondsPerColumn;
      const double row = f.zeroRow - f.perVolt * model::FittedValueAt(fit, t) + 0.5;
      ASSERT_NEAR(point.y(), row, 0.1) << line.id.toStdString() << " at x = " << point.x();
      ++checked;
    }
  }
  // Dashed 5 columns on, 3 off: a point every quarter column along each.
  EXPECT_GE(dashes, f.width / 8);
  EXPECT_GE(checked, (f.width / 8) * (4 * 4 + 1));
}

// The reading aids where they truly lie: the 63 % level of an RC from rest
// and the tangent at the origin, between the screen's rows.
TEST_F(VectorCurves, SvgAidsLieWhereTheSolutionPutsThem) {
  const ClosedFormCase& c = kCases[2];  // RC from rest: E = 50 V, RC = 10 ms
  Choose(c);
  scope::TFormOscillo& o = *form->Oscillo;
  o.Aids.level63 = true;
  o.Aids.tangent = true;
  o.OnPaint();
  const ScreenFrame f = Frame();
  // Through the middle of the one-pixel lines' pixels.
  const double level = f.zeroRow - f.perVolt * c.E * (1 - std::exp(-1.0)) + 0.5;
  const double final = f.zeroRow - f.perVolt * c.E + 0.5;
  const double tau = c.R * c.C / f.secondsPerColumn + 0.5;  // the tangent meets E at τ
  ASSERT_GT(std::abs(level - std::round(level - 0.5) - 0.5), 0.1)
      << "a level between the screen's rows";
  int levelDashes = 0, tangentDashes = 0;
  for (const Polyline& line :
       Polylines(scope::SvgBytes(scope::SceneOf(o), scope::PaperColours()))) {
    if (!line.id.isEmpty() || line.points.size() != 2) continue;
    const QPointF a = line.points[0], b = line.points[1];
    if (std::abs(a.y() - b.y()) < 1e-9 && std::abs(a.y() - level) < 1) {
      EXPECT_NEAR(a.y(), level, 0.01);
      ++levelDashes;
    } else if (a.x() < tau && b.x() <= tau + 0.01 && b.y() < a.y()) {
      // Each dash of the tangent on the line from (0.5, uc0's row) to (τ, E's row).
      for (const QPointF& p : {a, b}) {
        const double onLine =
            f.zeroRow + 0.5 + (final - f.zeroRow - 0.5) * (p.x() - 0.5) / (tau - 0.5);
        EXPECT_NEAR(p.y(), onLine, 0.01) << p.x();
      }
      ++tangentDashes;
    }
  }
  EXPECT_GE(levelDashes, 40) << "the level's dashes across the screen";
  EXPECT_GE(tangentDashes, 5);
}

}  // namespace
