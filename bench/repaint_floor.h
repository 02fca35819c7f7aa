// The floor of one oscilloscope repaint: only the work no repaint can avoid,
// written as plainly and as cheaply as possible, so that the real repaint is
// measured against it in the same run. It tabulates the 412 samples (one
// exponential per sample for RC; two exponentials, a cosine and a sine for
// the underdamped RLC), fills the 401 × 321 screen once and draws the
// one-pixel segments of the graticule, the seven traces and the cursor
// (about 2,900). The rounding is the magic-number add, nearest with halves
// to even in the default rounding mode; clipping is one bounds test per
// pixel. Its pictures are not the program's: it only does the same amount of
// work.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "model/circuit_state.h"

namespace bench {

class RepaintFloor {
 public:
  static constexpr int kW = 401;
  static constexpr int kH = 321;
  static constexpr int kSamples = kW + 11;
  static constexpr int kChannels = 7;

  RepaintFloor() : pixels_(kW * kH) {}

  /// One repaint of the RC circuit (rc > 0) or of the underdamped RLC one.
  // Kept out of line so that instruction counts can be taken per call.
  [[gnu::noinline]] void Repaint(const model::CircuitState& s, bool rlc) {
    Tabulate(s, rlc);
    for (std::uint32_t& pixel : pixels_) pixel = 0xff000000u;
    DrawGraticule();
    static constexpr std::uint32_t kColours[kChannels] = {
        0xff00ffffu, 0xff99b4d1u, 0xff0000ffu, 0xff008000u, 0xff008000u, 0xffff0000u, 0xffff0000u};
    for (int c = 0; c < kChannels; ++c) {
      int x0 = 0, y0 = rows_[c][1];
      for (int x = 0; x <= kW; ++x) {
        Line(x0, y0, x, rows_[c][x], kColours[c]);
        x0 = x;
        y0 = rows_[c][x];
      }
    }
    Line(200, 0, 200, kH, 0xffffffffu);
    Line(0, rows_[1][200], kW, rows_[1][200], 0xffffffffu);
  }

  const std::uint32_t* Pixels() const { return pixels_.data(); }

 private:
  static std::int32_t Row(double value) {
    // Nearest with halves to even: adding and taking away 1.5 × 2^52 leaves
    // the rounded value in the default rounding mode.
    constexpr double kMagic = 6755399441055744.0;
    return static_cast<std::int32_t>((value + kMagic) - kMagic);
  }

  void Tabulate(const model::CircuitState& s, bool rlc) {
    const double zero = kH / 2, k = kH / 160.0, g = 30 * k;
    const double dt = 0.05 / kW;
    for (int i = 0; i < kSamples; ++i) {
      const double t = i * dt;
      double uc, current;
      if (!rlc) {
        const double e = std::exp(-t / s.Constante_RC);
        uc = s.Valeur_E + (s.Valeur_uc0 - s.Valeur_E) * e;
        current = (s.Valeur_E - s.Valeur_uc0) / s.Valeur_R * e;
      } else {
        const double envelope = s.Amplitude_A * std::exp(s.Coeff_Alpha * t);
        const double angle = s.Coeff_Beta * t + s.Phase_Phi;
        const double cosine = std::cos(angle), sine = std::sin(angle);
        uc = s.Valeur_E + envelope * cosine;
        current = s.Valeur_C * envelope * (s.Coeff_Alpha * cosine - s.Coeff_Beta * sine);
      }
      rows_[0][i] = Row(zero - k * s.Valeur_E);
      rows_[1][i] = Row(zero - k * uc);
      rows_[2][i] = Row(zero - k * s.Valeur_uc0);
      rows_[3][i] = Row(zero - g * current);
      rows_[4][i] = Row(zero - k * s.Valeur_R * current);
      rows_[5][i] = rows_[0][i] - rows_[4][i] - rows_[1][i] + 2 * kH / 2;
      rows_[6][i] = Row(zero - g * s.Valeur_i0);
    }
  }

  void DrawGraticule() {
    constexpr std::uint32_t kSilver = 0xffc0c0c0u;
    for (int i = 0; i < 9; ++i) Line(0, i * 40, kW, i * 40, kSilver);
    for (int i = 0; i < 42; ++i) Line(197, i * 8, 204, i * 8, kSilver);
    for (int i = 0; i < 11; ++i) Line(i * 40, 0, i * 40, kH, kSilver);
    for (int i = 0; i < 52; ++i) Line(i * 8, 157, i * 8, 164, kSilver);
  }

  // The start pixel and not the end one, stepping along the longer axis
  // with an integer error term (no division).
  void Line(int x0, int y0, int x1, int y1, std::uint32_t colour) {
    const int adx = std::abs(x1 - x0), ady = std::abs(y1 - y0);
    const int sx = x1 < x0 ? -1 : 1, sy = y1 < y0 ? -1 : 1;
    const bool alongX = adx >= ady;
    const int steps = alongX ? adx : ady, minor = alongX ? ady : adx;
    int x = x0, y = y0, error = steps / 2;
    for (int k = 0; k < steps; ++k) {
      if (unsigned(x) < unsigned(kW) && unsigned(y) < unsigned(kH)) pixels_[y * kW + x] = colour;
      error -= minor;
      const bool across = error < 0;
      if (across) error += steps;
      if (alongX) {
        x += sx;
        y += across ? sy : 0;
      } else {
        y += sy;
        x += across ? sx : 0;
      }
    }
  }

  std::vector<std::uint32_t> pixels_;
  std::int32_t rows_[kChannels][kSamples]{};
};

}  // namespace bench
