// The capture reader: one small file of each layout, written here from the
// layout, read back with its times, values, names and units; the program's
// own curves file read back; long files kept within their budget; the step
// found where it is; every unreadable input refused with its message.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#if defined(__unix__)
#include <sys/stat.h>
#endif

#include "model/capture.h"
#include "model/channel_values.h"
#include "model/circuit_state.h"
#include "model/curves_csv.h"
#include "support/near.h"

namespace {

using model::Capture;
using model::CaptureLayout;
using model::CaptureReading;
using model::ReadCaptureBytes;

// One channel as the reader should return it, already in base units: 10 written under mA is
// expected as 0.01 under "A". `values` may be shorter than the case's times, because a row whose
// cell is empty adds no sample. The missing rows must then be the first ones, since the comparison
// lines the values up with the last times.
struct ExpectedChannel {
  std::string name;
  std::string unit;
  std::vector<double> values;
};

// `times` are in seconds whatever unit the text uses, and they cover each data row, including rows
// where some channel is empty. `name` ends up in the test's name, so it must be unique and hold
// only letters, digits or underscores, as GoogleTest requires.
struct LayoutCase {
  const char* name;
  std::string text;
  CaptureLayout layout;
  std::vector<double> times;
  std::vector<ExpectedChannel> channels;
};

// The old Tektronix layout: the 18 header pairs in the first two cells of
// the first rows, the time and the value in the fourth and fifth cells of
// every row, each row ending with a comma.
std::string TektronixClassic(const std::string& verticalUnits, const std::string& horizontalUnits,
                             int rows, double dt, double (*value)(int)) {
  // The empty pairs hold their place, so the pairs after them stay on their own rows. "Record
  // Length" and "Sample Interval" are fixed text: they agree with the rows only for 20 rows spaced
  // 1e-5 s apart, which is what both callers ask for, one of them as 1e-2 ms.
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {"Record Length", "2.000000e+01"},
      {"Sample Interval", "1.000000e-05"},
      {"Trigger Point", "1.000000000000e+01"},
      {"", ""},
      {"", ""},
      {"Source", "CH2"},
      {"Vertical Units", verticalUnits},
      {"Vertical Scale", "5.000000e-01"},
      {"Vertical Offset", "0.000000e+00"},
      {"Horizontal Units", horizontalUnits},
      {"Horizontal Scale", "2.500000e-05"},
      {"Pt Fmt", "Y"},
      {"Yzero", "0.000000e+00"},
      {"Probe Atten", "1.000000e+00"},
      {"Model Number", "TDS2012B"},
      {"Serial Number", "C012345"},
      {"Firmware Version", "FV:v22.11"},
      {"", ""},
  };
  std::string text;
  for (int k = 0; k < rows; ++k) {
    // Rows past the last pair get two empty cells and go on carrying time and value. One arm of
    // the conditional is a temporary, so the result is a temporary copy too, and binding it to the
    // reference keeps it alive to the end of the loop body.
    const auto& pair =
        k < int(pairs.size()) ? pairs[std::size_t(k)] : std::pair<std::string, std::string>{};
    // The longest row the present pairs give is under 60 characters. A longer pair could be cut by
    // `snprintf` without notice, and the row would lose its line end and run into the next one.
    char row[96];
    // The time is zero at row 10, matching the "Trigger Point" pair. Twelve decimals write
    // multiples of 1e-5 exactly, and `%g` keeps six digits, enough for values from 0 to 1.9.
    std::snprintf(row, sizeof row, "%s,%s,,%.12f,%g,\r\n", pair.first.c_str(), pair.second.c_str(),
                  (k - 10) * dt, value(k));
    text += row;
  }
  return text;
}

// In binary, 0.1 * 3 is slightly more than 0.3, while the file holds the text "0.3". The values
// read back therefore match these only within a tolerance, not bit for bit.
double Tenths(int k) { return 0.1 * k; }

// Must repeat the time formula of `TektronixClassic`, but in seconds. For the millisecond case the
// text is written with dt = 1e-2 and the expectation built with dt = 1e-5; 20 rows then run from
// -1e-4 s to 9e-5 s.
std::vector<double> TektronixTimes(int rows, double dt) {
  std::vector<double> times;
  for (int k = 0; k < rows; ++k) times.push_back((k - 10) * dt);
  return times;
}

// `scale` turns the written unit into volts: 1 for V, 1e-3 for mV, so row 19, written as 1.9, is
// expected as 0.0019 V in the millivolt case.
std::vector<double> TektronixValues(int rows, double scale) {
  std::vector<double> values;
  for (int k = 0; k < rows; ++k) values.push_back(Tenths(k) * scale);
  return values;
}

// Some expectations follow from the header alone. The Rigol rows hold an index and no time: start
// -2e-3 and increment 1e-3 give -2e-3, -1e-3 and 0. Keysight's columns "1" and "2" become CH1 and
// CH2. In `UnitForAName` the heading "Volt" is taken as the unit, and the channel gets the default
// name CH1.
std::vector<LayoutCase> LayoutCases() {
  // In the Veltrane cases `Courant_I0` is empty in each row and is expected to be left out, so
  // seven columns after the time give six channels. In `VeltraneSemicolons` the row at -0,001
  // fills only `Tension_E` and `Tension_Uc0`; those two have three samples and the other four have
  // two.
  return {
      {"Rigol",
       "X,CH1,CH2,Start,Increment,\r\n"
       "Sequence,Volt,Volt,-2.000000e-03,1.000000e-03\r\n"
       "0,1.20e-01,5.00e+00,\r\n"
       "1,2.40e-01,5.00e+00,\r\n"
       "2,3.60e-01,4.00e+00,\r\n",
       CaptureLayout::Rigol,
       {-2e-3, -1e-3, 0},
       {{"CH1", "V", {0.12, 0.24, 0.36}}, {"CH2", "V", {5, 5, 4}}}},
      {"Keysight",
       "x-axis,1,2\n"
       "second,Volt,Volt\n"
       "-1.00000000E-03,1.5E-01,2.0E+00\n"
       "0.00000000E+00,2.5E-01,2.0E+00\n"
       "1.00000000E-03,3.5E-01,1.0E+00\n",
       CaptureLayout::Keysight,
       {-1e-3, 0, 1e-3},
       {{"CH1", "V", {0.15, 0.25, 0.35}}, {"CH2", "V", {2, 2, 1}}}},
      {"TektronixClassic",
       TektronixClassic("V", "s", 20, 1e-5, Tenths),
       CaptureLayout::TektronixClassic,
       TektronixTimes(20, 1e-5),
       {{"CH2", "V", TektronixValues(20, 1)}}},
      {"TektronixClassicMillivoltsMilliseconds",
       TektronixClassic("mV", "ms", 20, 1e-2, Tenths),
       CaptureLayout::TektronixClassic,
       TektronixTimes(20, 1e-5),
       {{"CH2", "V", TektronixValues(20, 1e-3)}}},
      {"TektronixPreamble",
       "Model,MDO3024\r\n"
       "Firmware Version,1.26\r\n"
       ",\r\n"
       "Waveform Type,ANALOG\r\n"
       "Point Format,Y\r\n"
       "Horizontal Units,s\r\n"
       "Horizontal Scale,0.0004\r\n"
       "Sample Interval,4e-07\r\n"
       "Record Length,3\r\n"
       "Vertical Units,V\r\n"
       ",\r\n"
       "Label,\r\n"
       "TIME,CH1,CH2\r\n"
       "-4e-07,0.1,1\r\n"
       "0,0.2,1\r\n"
       "4e-07,0.3,2\r\n",
       CaptureLayout::TektronixPreamble,
       {-4e-7, 0, 4e-7},
       {{"CH1", "V", {0.1, 0.2, 0.3}}, {"CH2", "V", {1, 1, 2}}}},
      {"Siglent",
       "Record Length,Analog:3\r\n"
       "Sample Interval,Analog:1.00E-06\r\n"
       "Vertical Units,CH1:V\r\n"
       "Vertical Scale,CH1:5.00E-01\r\n"
       "Vertical Offset,CH1:0.00E+00\r\n"
       "Horizontal Units,S\r\n"
       "Horizontal Scale,1.00E-06\r\n"
       "Model Number,SDS1202X-E\r\n"
       "Serial Number,SDSMMEBQ000000\r\n"
       "Software Version,1.3.26\r\n"
       "Second,Volt\r\n"
       "-1.00000E-06,1.20E-01\r\n"
       "0.00000E+00,2.40E-01\r\n"
       "1.00000E-06,3.60E-01\r\n",
       CaptureLayout::Siglent,
       {-1e-6, 0, 1e-6},
       {{"CH1", "V", {0.12, 0.24, 0.36}}}},
      {"SoftwareScopeSlashUnitsBom",
       "\xef\xbb\xbf\"t / s\";\"CH1 / V\";\"CH2 / mA\"\r\n"
       "-0,001;0,5;10\r\n"
       "0;0,75;20\r\n"
       "0,001;1;-5\r\n",
       CaptureLayout::Table,
       {-1e-3, 0, 1e-3},
       {{"CH1", "V", {0.5, 0.75, 1}}, {"CH2", "A", {0.01, 0.02, -0.005}}}},
      {"LoggerUnitsLine",
       "Time,Channel A\r\n"
       "(ms),(mV)\r\n"
       "\r\n"
       "-1.0,100\r\n"
       "0.0,200\r\n"
       "1.0,300\r\n",
       CaptureLayout::Table,
       {-1e-3, 0, 1e-3},
       {{"Channel A", "V", {0.1, 0.2, 0.3}}}},
      {"FrenchMicroseconds",
       "Temps (µs);Tension (V)\n0;1,5\n2,5;2\n5;2,5\n",
       CaptureLayout::Table,
       {0, 2.5e-6, 5e-6},
       {{"Tension", "V", {1.5, 2, 2.5}}}},
      {"FrenchUsUnitsLine",
       "Temps;Courant\nus;mA\n0;1,5\n2,5;2\n5;2,5\n",
       CaptureLayout::Table,
       {0, 2.5e-6, 5e-6},
       {{"Courant", "A", {1.5e-3, 2e-3, 2.5e-3}}}},
      {"SimulatorHeader",
       "time\tV(out)\tI(R1)\n"
       "0.000000000000000e+000\t0.000000e+000\t1.000000e-003\n"
       "1.000000000000000e-004\t6.321206e-001\t3.678794e-004\n"
       "2.000000000000000e-004\t8.646647e-001\t1.353353e-004\n",
       CaptureLayout::Table,
       {0, 1e-4, 2e-4},
       {{"V(out)", "V", {0, 0.6321206, 0.8646647}},
        {"I(R1)", "A", {1e-3, 3.678794e-4, 1.353353e-4}}}},
      {"TabsDecimalCommasUnitsLine",
       "t\tuC\ns\tV\n0\t0,5\n0,001\t1,25\n0,002\t1,5\n",
       CaptureLayout::Table,
       {0, 1e-3, 2e-3},
       {{"uC", "V", {0.5, 1.25, 1.5}}}},
      {"QuotedDecimalCommasBetweenCommas",
       "\"Temps (ms)\",\"U (V)\"\r\n\"0,5\",\"1,25\"\r\n\"1\",\"1,5\"\r\n\"1,5\",\"-0,25\"\r\n",
       CaptureLayout::Table,
       {0.5e-3, 1e-3, 1.5e-3},
       {{"U", "V", {1.25, 1.5, -0.25}}}},
      {"UnitForAName",
       "Time,Volt\n0,1\n1,2\n",
       CaptureLayout::Table,
       {0, 1},
       {{"CH1", "V", {1, 2}}}},
      {"BareColumns",
       "  0   1\n 1e-3\t2\n2e-3   3  \n",
       CaptureLayout::BareColumns,
       {0, 1e-3, 2e-3},
       {{"CH1", "", {1, 2, 3}}}},
      {"VeltraneSemicolons",
       "# Veltrane 1.0 : courbes de l'oscilloscope\r\n"
       "# Circuit : RC\r\n"
       "Temps (s);Tension_E (V);Courant_i (A);Tension_Ri (V);Tension_Li' (V);Courant_I0 (A);"
       "Tension_uc (V);Tension_Uc0 (V)\r\n"
       "-0,001;0;;;;;;2\r\n"
       "0;50;0,48;48;0;;2;2\r\n"
       "0,001;50;0,1;10;0;;40;2\r\n",
       CaptureLayout::Veltrane,
       {-1e-3, 0, 1e-3},
       {{"Tension_E", "V", {0, 50, 50}},
        {"Courant_i", "A", {0.48, 0.1}},
        {"Tension_Ri", "V", {48, 10}},
        {"Tension_Li'", "V", {0, 0}},
        {"Tension_uc", "V", {2, 40}},
        {"Tension_Uc0", "V", {2, 2, 2}}}},
      {"VeltraneInternational",
       "# Veltrane 1.0 : oscilloscope curves\r\n"
       "Temps (s),Tension_E (V),Courant_i (A),Tension_Ri (V),Tension_Li' (V),Courant_I0 (A),"
       "Tension_uc (V),Tension_Uc0 (V)\r\n"
       "0,50,0.48,48,0,,2,2\r\n"
       "0.001,50,0.1,10,0,,40,2\r\n",
       CaptureLayout::Veltrane,
       {0, 1e-3},
       {{"Tension_E", "V", {50, 50}},
        {"Courant_i", "A", {0.48, 0.1}},
        {"Tension_Ri", "V", {48, 10}},
        {"Tension_Li'", "V", {0, 0}},
        {"Tension_uc", "V", {2, 40}},
        {"Tension_Uc0", "V", {2, 2}}}},
  };
}

class CaptureLayouts : public ::testing::TestWithParam<LayoutCase> {};

// The size checks are ASSERTs because the loops below index the expected and the read lists with
// the same counter. A mismatch has to end the test before an index runs past the shorter list.
TEST_P(CaptureLayouts, ReadBackWithTimesValuesAndUnits) {
  const LayoutCase& c = GetParam();
  const CaptureReading reading = ReadCaptureBytes(c.text, "essai.csv");
  ASSERT_EQ(reading.status, CaptureReading::Status::Read) << reading.message;
  const Capture& capture = reading.capture;
  EXPECT_EQ(capture.fileName, "essai.csv");
  EXPECT_EQ(capture.layout, c.layout) << model::CaptureLayoutName(capture.layout);
  // Counts data rows, not samples: a row counts even when some of its cells are empty. The samples
  // are counted per channel further down.
  EXPECT_EQ(capture.rows, c.times.size());
  EXPECT_TRUE(RelativelyNear(capture.timeFirst, c.times.front(), 1e-12));
  EXPECT_TRUE(RelativelyNear(capture.timeLast, c.times.back(), 1e-12));
  ASSERT_EQ(capture.channels.size(), c.channels.size());
  for (std::size_t k = 0; k < c.channels.size(); ++k) {
    const model::CaptureChannel& channel = capture.channels[k];
    const ExpectedChannel& expected = c.channels[k];
    EXPECT_EQ(channel.name, expected.name);
    EXPECT_EQ(channel.unit, expected.unit) << channel.name;
    // These files are short enough for both the fitting list and the drawing list to keep each
    // sample. That is why the two are held to the full size here, and compared with each other
    // exactly below.
    ASSERT_EQ(channel.fitSamples.size(), expected.values.size()) << channel.name;
    ASSERT_EQ(channel.points.size(), expected.values.size()) << channel.name;
    EXPECT_EQ(channel.count, expected.values.size());
    // A channel with empty cells has its samples at the rows that hold one.
    const std::size_t skipped = c.times.size() - expected.values.size();
    // For `Courant_i` in `VeltraneSemicolons` there are three times and two values, so `skipped`
    // is 1 and value 0 is compared at time index 1, which is 0 s. A case with an empty cell in the
    // middle of a column would be lined up wrongly by this shift.
    for (std::size_t i = 0; i < expected.values.size(); ++i) {
      const double t = c.times[i + skipped];
      // The tolerance is an absolute 1e-12 s for times under one second and becomes relative above
      // that.
      EXPECT_NEAR(channel.fitSamples[i].t, t, 1e-12 * std::fmax(1, std::fabs(t))) << channel.name;
      EXPECT_NEAR(channel.fitSamples[i].v, expected.values[i], 1e-12) << channel.name;
      EXPECT_EQ(channel.points[i].t, channel.fitSamples[i].t);
      EXPECT_EQ(channel.points[i].v, channel.fitSamples[i].v);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, CaptureLayouts, ::testing::ValuesIn(LayoutCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// E stays at 5 in each row while uc goes from 0 to 2, so the channel picked on reading is index 1
// and not simply the first column.
TEST(CaptureChannelChoice, FirstChannelWhoseValuesChange) {
  const CaptureReading reading = ReadCaptureBytes("t;E;uc\n0;5;0\n1;5;1\n2;5;2\n", "choix.csv");
  ASSERT_EQ(reading.status, CaptureReading::Status::Read) << reading.message;
  EXPECT_EQ(reading.capture.channel, 1u);
  EXPECT_FALSE(reading.capture.channels[0].Changes());
  EXPECT_TRUE(reading.capture.channels[1].Changes());
}

// The program's own file in both its forms, as it writes it, read back at
// its columns' times with the analytic values it wrote.
class CaptureOwnFile : public ::testing::TestWithParam<model::CsvForm> {};

// The same `state` writes the file and later supplies the reference through `ValuesAt`, so the
// test compares the reader with the formula itself and not with numbers copied from the text. Its
// coefficients are recomputed after the three values are set and before either use.
TEST_P(CaptureOwnFile, CurvesFileReadBack) {
  model::CircuitState state;
  state.Valeur_R = 1000;
  state.Valeur_C = 1e-6;
  state.Valeur_uc0 = 2;
  model::RecomputeCoefficients(state);
  const model::CsvTiming timing{0.01, 100, 401, 40};
  const std::string text = model::CurvesCsv(state, model::CircuitKind::RC, timing, {}, GetParam());
  const CaptureReading reading = ReadCaptureBytes(text, "courbes.csv");
  ASSERT_EQ(reading.status, CaptureReading::Status::Read) << reading.message;
  const Capture& capture = reading.capture;
  EXPECT_EQ(capture.layout, CaptureLayout::Veltrane);
  EXPECT_EQ(capture.rows, 401u);
  // Compared exactly: the time written as text must come back as the very same double in both
  // forms. Writing it with fewer digits would break this even if the curve looked unchanged.
  EXPECT_EQ(capture.timeFirst, model::ColumnTime(timing, 0));
  EXPECT_EQ(capture.timeLast, model::ColumnTime(timing, 400));
  const auto uc = std::find_if(capture.channels.begin(), capture.channels.end(),
                               [](const auto& c) { return c.name == "Tension_uc"; });
  ASSERT_NE(uc, capture.channels.end());
  EXPECT_EQ(uc->unit, "V");
  // `Tension_uc` has no values in the 40 columns before the switch closes, so 361 of the 401 rows
  // give a sample, and column x is found at index x - 40.
  ASSERT_EQ(uc->fitSamples.size(), 401u - 40u);
  // Checks 13 columns, from 40 to 400 in steps of 30, so the first and the last sample are both
  // among them.
  for (int x = 40; x < 401; x += 30) {
    const model::CapturePoint& p = uc->fitSamples[std::size_t(x - 40)];
    EXPECT_EQ(p.t, model::ColumnTime(timing, x));
    EXPECT_TRUE(RelativelyNear(p.v, model::ValuesAt(state, model::CircuitKind::RC, p.t).uc, 1e-15));
  }
  // The switch closes at column 40: the step is found there.
  EXPECT_NEAR(uc->step, 0, 0.3 * (model::ColumnTime(timing, 1) - model::ColumnTime(timing, 0)));
}

INSTANTIATE_TEST_SUITE_P(Forms, CaptureOwnFile,
                         ::testing::Values(model::CsvForm::French, model::CsvForm::International),
                         [](const auto& info) {
                           return info.param == model::CsvForm::French ? "French" : "International";
                         });

// A Rigol file of n rows: a sine of 7 periods with one spike.
std::string LongRigol(std::size_t n, std::size_t spike) {
  // The data rows carry only an index. Their times come from the start and increment in the second
  // line, so n rows run from 0 to (n - 1) microseconds.
  std::string text = "X,CH1,Start,Increment,\nSequence,Volt,0.000000e+00,1.000000e-06\n";
  // Enough for any row: at most 20 digits of index, 13 characters of value, two commas and a line
  // end.
  char row[64];
  for (std::size_t i = 0; i < n; ++i) {
    // The sine stays within ±1, so a spike of 9 is the single highest sample and can be recognised
    // by its exact value. An index at or beyond n gives a file without a spike.
    const double v = i == spike ? 9.0 : std::sin(7 * 2 * std::numbers::pi * double(i) / double(n));
    std::snprintf(row, sizeof row, "%zu,%.6e,\n", i, v);
    text += row;
  }
  return text;
}

// 100,003 rows is a multiple of neither 256 nor 1000, so the reduction cannot come out in equal
// whole groups. The upper bounds keep the lists in budget; the lower bounds, 128 points and 500
// samples, make sure the budget is used and detail isn't thrown away needlessly.
TEST(CaptureBudget, LongFileKeptWithinItsBudgetWithItsExtremes) {
  const std::size_t n = 100'003;
  const std::size_t spike = 54'321;
  model::CaptureLimits limits;
  limits.drawPoints = 256;
  limits.fitSamples = 1000;
  const CaptureReading reading = ReadCaptureBytes(LongRigol(n, spike), "long.csv", {}, limits);
  ASSERT_EQ(reading.status, CaptureReading::Status::Read) << reading.message;
  const model::CaptureChannel& channel = reading.capture.channels[0];
  EXPECT_EQ(reading.capture.rows, n);
  // The count, like the maximum and minimum, describes the whole file and not the reduced lists.
  EXPECT_EQ(channel.count, n);
  EXPECT_LE(channel.points.size(), limits.drawPoints);
  EXPECT_GE(channel.points.size(), limits.drawPoints / 2);
  EXPECT_LE(channel.fitSamples.size(), limits.fitSamples);
  EXPECT_GE(channel.fitSamples.size(), limits.fitSamples / 2);
  EXPECT_EQ(channel.maximum, 9.0);
  // The drawing keeps the spike and each bucket's low and high, in order.
  bool spikeKept = false;
  double low = HUGE_VAL;
  for (std::size_t i = 0; i < channel.points.size(); ++i) {
    spikeKept = spikeKept || channel.points[i].v == 9.0;
    low = std::min(low, channel.points[i].v);
    // Strictly rising times mean that the low and the high of a bucket are stored in the order
    // they occurred, and that a sample that is both isn't stored twice.
    if (i > 0) {
      EXPECT_LT(channel.points[i - 1].t, channel.points[i].t);
    }
  }
  EXPECT_TRUE(spikeKept);
  // Exact equality holds because the drawn points are samples taken from the file. Averaging them
  // would miss both this minimum and the spike.
  EXPECT_EQ(low, channel.minimum);
  // The fit's subsample is uniform.
  const double dt = channel.fitSamples[1].t - channel.fitSamples[0].t;
  // Each gap is compared with the first one. The check after the loop adds that the last sample
  // lies within one gap of the end of the record, so the subsample spans it and doesn't stop
  // early.
  for (std::size_t i = 1; i < channel.fitSamples.size(); ++i)
    EXPECT_NEAR(channel.fitSamples[i].t - channel.fitSamples[i - 1].t, dt, 1e-12);
  EXPECT_NEAR(channel.fitSamples.back().t, reading.capture.timeLast, dt);
}

// The callback's return value decides whether reading goes on. The fractions may repeat but not
// fall, and a completed reading ends on exactly 1.0.
TEST(CaptureProgressTest, ProgressRisesToOneAndCancelStops) {
  const std::string text = LongRigol(200'000, 0);
  std::vector<double> seen;
  const CaptureReading read = ReadCaptureBytes(text, "long.csv", [&](double fraction) {
    seen.push_back(fraction);
    return true;
  });
  ASSERT_EQ(read.status, CaptureReading::Status::Read);
  ASSERT_GE(seen.size(), 3u);
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i - 1], seen[i]);
  EXPECT_EQ(seen.back(), 1.0);

  int calls = 0;
  // The callback returns true on its first call and false on its second. A count of exactly 2
  // shows that the reader stops at once and doesn't call back again, and the empty message sets a
  // cancelled reading apart from a refused one.
  const CaptureReading cancelled =
      ReadCaptureBytes(text, "long.csv", [&](double) { return ++calls < 2; });
  EXPECT_EQ(cancelled.status, CaptureReading::Status::Cancelled);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(cancelled.message.empty());
}

// Samples of a step at t0 within a record, with noise and 8-bit rounding.
enum class Shape { FirstOrder, FlatStart, Jump };

// The fixed seed gives the same samples on each run with a given standard library, though
// `normal_distribution` may differ between libraries. `n` must be at least 2, since the spacing
// divides by n - 1.
std::vector<model::CapturePoint> StepSamples(Shape shape, double t0, double first, double last,
                                             std::size_t n) {
  std::mt19937 random(7);
  std::normal_distribution<double> noise(0, 0.01);
  std::vector<model::CapturePoint> samples;
  for (std::size_t i = 0; i < n; ++i) {
    // The first sample falls on `first` and the last on `last`, both included.
    const double t = first + (last - first) * double(i) / double(n - 1);
    // Time since the step in milliseconds. One such unit is the time constant of `FirstOrder`,
    // which reaches about 3.16 of its final 5 there; `Jump` leaps to 5 at the step and decays at
    // the same rate.
    const double x = (t - t0) / 1e-3;
    double v = 0;
    if (x > 0) {
      if (shape == Shape::FirstOrder) v = 5 * (1 - std::exp(-x));
      if (shape == Shape::FlatStart)  // critically damped from rest
        v = 5 * (1 - (1 + 3 * x) * std::exp(-3 * x));
      if (shape == Shape::Jump) v = 5 * std::exp(-x);
    }
    // The rounding step is 8 / 256 = 0.03125, about three times the noise's deviation. The noise
    // is added first, so near a rounding limit it flips the result between two levels: 0.02 is
    // 0.64 of a step and becomes 0.03125, while 0.01 becomes 0.
    v = std::round((v + noise(random)) / (8.0 / 256)) * (8.0 / 256);
    samples.push_back({t, v});
  }
  return samples;
}

struct StepCase {
  const char* name;
  Shape shape;
  double t0, first, last;
  double samples;  // the tolerance, in sample intervals
};

class CaptureStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(CaptureStep, FoundAtItsInstant) {
  const StepCase& c = GetParam();
  const std::size_t n = 4000;
  // Must divide by n - 1 as `StepSamples` does. A record of 10 ms gives about 2.5 µs, so a
  // tolerance of 1 means 2.5 µs and the 10 of `LateFlatStart` means 25 µs.
  const double dt = (c.last - c.first) / double(n - 1);
  const double step = model::DetectStep(StepSamples(c.shape, c.t0, c.first, c.last, n));
  EXPECT_NEAR(step, c.t0, c.samples * dt) << "sample interval " << dt;
}

INSTANTIATE_TEST_SUITE_P(
    Steps, CaptureStep,
    // A curve that starts flat leaves its level in the noise for longer: its
    // tolerance, 10 samples here, is 7,5 % of its 1/ω0.
    ::testing::Values(StepCase{"AtZeroWithPretrigger", Shape::FirstOrder, 0, -2e-3, 8e-3, 1},
                      StepCase{"Late", Shape::FirstOrder, 6.5e-3, 0, 10e-3, 1},
                      StepCase{"LateFlatStart", Shape::FlatStart, 7e-3, 0, 10e-3, 10},
                      StepCase{"LateJump", Shape::Jump, 7.3e-3, -1e-3, 12e-3, 1},
                      StepCase{"EarlyNegative", Shape::FirstOrder, -3.1e-3, -4e-3, 6e-3, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A flat channel must answer NaN, not some instant, because `StepInstant` has to tell "no step"
// from a step at zero. The spike lies at about 1.5 ms and reaches 4 of the final 5, so stopping at
// the first large value would miss the step at 7 ms; the tolerance is about four samples.
TEST(CaptureStepTest, FlatChannelHasNoStepAndLoneSpikeIsNone) {
  std::vector<model::CapturePoint> flat;
  for (int i = 0; i < 100; ++i) flat.push_back({double(i), 1.0});
  EXPECT_TRUE(std::isnan(model::DetectStep(flat)));
  std::vector<model::CapturePoint> spiked = StepSamples(Shape::FirstOrder, 7e-3, 0, 10e-3, 2000);
  spiked[300].v = 4;
  EXPECT_NEAR(model::DetectStep(spiked), 7e-3, 2e-5);
}

// The capture is filled by hand to separate this rule from detection. Channel 1 gives 0.25, then
// 0.25 - 0.05 = 0.2 with the shift. Channel 0 has no step, so the start of the record stands in,
// and the shift applies to it as well: -1 - 0.05 = -1.05.
TEST(CaptureStepTest, StepInstantIsTheShownChannelsStepWithTheShift) {
  Capture capture;
  capture.timeFirst = -1;
  capture.channels.resize(2);
  capture.channels[0].step = NAN;
  capture.channels[1].step = 0.25;
  capture.channel = 1;
  EXPECT_EQ(model::StepInstant(capture), 0.25);
  capture.shift = -0.05;
  EXPECT_EQ(model::StepInstant(capture), 0.2);
  capture.channel = 0;
  EXPECT_EQ(model::StepInstant(capture), -1.05);
}

// `limits` comes last and has a default, so only the cases about a budget need to give one.
// `message` is the complete text, compared character for character.
struct BadCase {
  const char* name;
  std::string text;
  std::string message;
  model::CaptureLimits limits = {};
};

model::CaptureLimits Rows(std::size_t rows) {
  model::CaptureLimits limits;
  limits.maxRows = rows;
  return limits;
}

model::CaptureLimits Bytes(std::uint64_t bytes) {
  model::CaptureLimits limits;
  limits.maxBytes = bytes;
  return limits;
}

// The name inside must be the one `CaptureRefusals` passes to the reader, or each expected message
// fails.
const std::string kRefused = "Impossible de lire « mesure.csv » : ";

std::string Repeated(const std::string& line, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line;
  return text;
}

std::vector<BadCase> BadCases() {
  // `Binary` gives its length of 16 because the text contains zero bytes, where a plain literal
  // would end. `OverRowBudget` allows 3 rows and is refused at the fourth. `OverByteBudget` holds
  // 16 bytes against 12, and its message names no line because the size concerns the whole file.
  return {
      {"Empty", "", kRefused + "le fichier est vide"},
      {"BlankLines", "\r\n  \n\t\n", kRefused + "le fichier est vide"},
      {"Binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
       kRefused + "ligne 2 : le fichier n'est pas un fichier texte"},
      {"BinaryAfterValues", std::string("t;u\n0;1\n1;") + "\x01\x02\n",
       kRefused + "ligne 3 : le fichier n'est pas un fichier texte"},
      {"HeaderWithoutData", "X,CH1,Start,Increment,\nSequence,Volt,0,1e-3\n",
       kRefused + "ligne 2 : l'en-tête n'est suivi d'aucune ligne de valeurs"},
      {"LongHeaderWithoutValues", Repeated("Remarque,aucune valeur\n", 300),
       kRefused + "ligne 257 : aucune ligne de valeurs dans les 256 premières lignes"},
      {"OverlongHeaderLine", "Remarque," + std::string(70'000, 'x') + "\n0;1\n1;2\n",
       kRefused + "ligne 1 : aucune ligne de valeurs dans les 64 premiers Kio"},
      {"OneRow", "t;u\n0;1\n", kRefused + "ligne 2 : il faut au moins deux lignes de valeurs"},
      {"TimeBackwards", "t;u\n0;1\n2;2\n1;3\n", kRefused + "ligne 4 : le temps recule"},
      {"TimeRepeats", "t;u\n0;1\n0;2\n", kRefused + "ligne 3 : le temps se répète"},
      {"TextInColumn", "t;u\n0;1\n1;abc\n", kRefused + "ligne 3 : « abc » n'est pas un nombre"},
      {"TextColumnFromStart", "t;u;note\n0;1;ok\n1;2;ok\n",
       kRefused + "ligne 2 : « ok » n'est pas un nombre"},
      {"MissingTime", "t;u\n0;1\n;2\n", kRefused + "ligne 3 : le temps manque"},
      {"NaN", "0,1\n1,nan\n", kRefused + "ligne 2 : « nan » n'est pas une valeur finie"},
      {"Infinite", "0;1\n1;-inf\n", kRefused + "ligne 2 : « -inf » n'est pas une valeur finie"},
      {"OverRange", "Time,Channel A\n(ms),(V)\n0,1\n1,∞\n",
       kRefused + "ligne 4 : « ∞ » n'est pas une valeur finie"},
      {"Overflow", "0;1\n1;1e999\n", kRefused + "ligne 2 : « 1e999 » n'est pas une valeur finie"},
      {"TooManyCells", "t;u\n0;1\n1;2;3\n", kRefused + "ligne 3 : 3 colonnes au lieu de 2"},
      {"RigolWithoutIncrement", "X,CH1,Start,Increment,\nSequence,Volt,0\n0,1,\n1,2,\n",
       kRefused + "ligne 2 : le début et le pas des temps (Start, Increment) manquent"},
      {"OverRowBudget", "0;1\n1;2\n2;3\n3;4\n",
       kRefused + "ligne 4 : le fichier dépasse 3 lignes de valeurs", Rows(3)},
      {"OverByteBudget", "0;1\n1;2\n2;3\n3;4\n", kRefused + "le fichier dépasse 12 octets",
       Bytes(12)},
  };
}

class CaptureRefusals : public ::testing::TestWithParam<BadCase> {};

TEST_P(CaptureRefusals, RefusedWithItsMessage) {
  const BadCase& c = GetParam();
  const CaptureReading reading = ReadCaptureBytes(c.text, "mesure.csv", {}, c.limits);
  EXPECT_EQ(reading.status, CaptureReading::Status::Refused);
  EXPECT_EQ(reading.message, c.message);
  // A refusal leaves no partial capture, even when good rows came before the bad one, as in
  // `TimeBackwards`.
  EXPECT_TRUE(reading.capture.channels.empty());
}

INSTANTIATE_TEST_SUITE_P(BadInputs, CaptureRefusals, ::testing::ValuesIn(BadCases()),
                         [](const auto& info) { return std::string(info.param.name); });

class CaptureFilesOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name in the folder's name keeps tests of this fixture from sharing files if they
    // run at the same time.
    folder_ =
        std::filesystem::temp_directory_path() /
        ("veltrane_capture_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run may have left under the same name; removing a folder that
    // doesn't exist is not an error.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
};

TEST_F(CaptureFilesOnDisk, FileReadsAsItsBytes) {
  const std::string text = LongRigol(300'000, 17);  // several chunks
  const std::filesystem::path path = folder_ / "rigol.csv";
  // The stream is a temporary, destroyed at the end of this statement, so the file is flushed and
  // closed before it is read. Binary mode keeps the line ends as they are, without which the
  // file's bytes could differ from `text`.
  std::ofstream(path, std::ios::binary) << text;
  std::vector<double> seen;
  const CaptureReading fromFile = model::ReadCapture(path.string(), [&](double fraction) {
    seen.push_back(fraction);
    return true;
  });
  const CaptureReading fromBytes = ReadCaptureBytes(text, path.string());
  ASSERT_EQ(fromFile.status, CaptureReading::Status::Read) << fromFile.message;
  EXPECT_EQ(fromFile.capture.fileName, path.string());
  EXPECT_EQ(fromFile.capture.rows, fromBytes.capture.rows);
  const auto& a = fromFile.capture.channels[0];
  const auto& b = fromBytes.capture.channels[0];
  ASSERT_EQ(a.points.size(), b.points.size());
  // Exact, because where the file is split into chunks must not change a value, even when a number
  // straddles two of them.
  for (std::size_t i = 0; i < a.points.size(); ++i) EXPECT_EQ(a.points[i].v, b.points[i].v);
  EXPECT_EQ(a.fitSamples.size(), b.fitSamples.size());
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), 1.0);
}

// Three refusals that concern the path or the size and not a line, so no line number appears. The
// last file holds 12 bytes against a limit of 8.
TEST_F(CaptureFilesOnDisk, FolderMissingFileAndOversizedFileRefused) {
  const std::string folder = folder_.string();
  EXPECT_EQ(model::ReadCapture(folder).message,
            "Impossible de lire « " + folder + " » : c'est un dossier");
  const std::string missing = (folder_ / "absent.csv").string();
  EXPECT_EQ(model::ReadCapture(missing).message,
            "Impossible de lire « " + missing + " » : le fichier n'existe pas");
  const std::filesystem::path big = folder_ / "grand.csv";
  std::ofstream(big, std::ios::binary) << "0;1\n1;2\n2;3\n";
  model::CaptureLimits limits;
  limits.maxBytes = 8;
  EXPECT_EQ(model::ReadCapture(big.string(), {}, limits).message,
            "Impossible de lire « " + big.string() + " » : le fichier dépasse 8 octets");
}

#if defined(__unix__)
// The reader has to settle what kind of file the path names before opening it. If that order were
// lost, this test would hang rather than fail.
TEST_F(CaptureFilesOnDisk, PipeRefusedWithoutBlocking) {
  const std::filesystem::path pipe = folder_ / "tube.csv";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // No writer ever opens the pipe: a reader that opened it would wait forever.
  const CaptureReading reading = model::ReadCapture(pipe.string());
  EXPECT_EQ(reading.status, CaptureReading::Status::Refused);
  EXPECT_EQ(reading.message,
            "Impossible de lire « " + pipe.string() + " » : ce n'est pas un fichier ordinaire");
}
#endif

}  // namespace
