#pragma once
// Capture files written by the tests in the layout the French lab tools'
// text exports use: a header of quoted names with their units, then rows
// of semicolon-separated numbers with a decimal comma.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cmath>
#include <functional>
#include <string_view>

#include "model/capture.h"

namespace capture_files {

/// The text of a capture: samples at start + i × step for i < count, each
/// value(t); unit is "V" or "A".
inline QByteArray CaptureText(double start, double step, int count,
                              const std::function<double(double)>& value, const char* unit = "V") {
  QByteArray text = QByteArray("\"t / s\";\"CH1 / ") + unit + "\"\n";
  for (int i = 0; i < count; ++i) {
    const double t = start + i * step;
    text += QByteArray::number(t, 'g', 10).replace('.', ',') + ';' +
            QByteArray::number(value(t), 'g', 10).replace('.', ',') + '\n';
  }
  return text;
}

/// A first-order charge from 0 to final with time constant tau, switched
/// at t = 0, sampled from before the switch.
inline QByteArray FirstOrderText(double tau, double final, double start, double step, int count) {
  return CaptureText(start, step, count,
                     [=](double t) { return t < 0 ? 0.0 : final * (1 - std::exp(-t / tau)); });
}

/// The step response of an underdamped series RLC, from 0 to final with
/// damping m and natural pulsation w0, switched at t = 0.
inline QByteArray SecondOrderText(double m, double w0, double final, double start, double step,
                                  int count) {
  const double wd = w0 * std::sqrt(1 - m * m);
  return CaptureText(start, step, count, [=](double t) {
    if (t < 0) return 0.0;
    return final *
           (1 - std::exp(-m * w0 * t) * (std::cos(wd * t) + m * w0 / wd * std::sin(wd * t)));
  });
}

/// The capture these bytes give, read by the program's reader; an empty
/// capture (no channel) when it refuses them.
inline model::Capture ReadCapture(const QByteArray& bytes, const char* name) {
  model::CaptureReading reading =
      model::ReadCaptureBytes(std::string_view(bytes.constData(), bytes.size()), name);
  return reading.status == model::CaptureReading::Status::Read ? std::move(reading.capture)
                                                               : model::Capture();
}

/// Writes bytes to a file whole; false when it could not.
inline bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

}  // namespace capture_files
