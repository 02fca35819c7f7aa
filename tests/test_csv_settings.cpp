// The curves file says where it came from: its leading comment lines hold
// the circuit, its values, the time base, the volts and the probe as the
// window shows them, and Python's csv module reads the rest as a table once
// they are skipped.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>

#include "app/screen_actions.h"
#include "model/circuit_state.h"
#include "model/number_text.h"
#include "scope/form_oscillo.h"
#include "test_main_window_driver.h"

namespace {

using app::FileKind;
using app::SaveChoice;
using app::ScreenActions;

// The file as the script of a lab report would read it.
QJsonObject ReadWithPython(const QString& path, const char* form = "fr") {
  // Debian's own interpreter, whose pandas tools/setup.sh installs, before
  // any other on the path.
  const QString debian = QStringLiteral("/usr/bin/python3");
  QProcess python;
  python.start(QFileInfo::exists(debian) ? debian : QStringLiteral("python3"),
               {QStringLiteral(VELTRANE_CSV_READER), path, QString::fromLatin1(form)});
  EXPECT_TRUE(python.waitForFinished(30000));
  EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// A setting "figure prefixed-unit" in the unit's own scale: "100 mH" is 0,1.
double Value(const QJsonObject& settings, const char* name, const char* unit) {
  const QString text = settings.value(QString::fromLatin1(name)).toString();
  const QString figure = text.section(u' ', 0, 0);
  QString prefixed = text.section(u' ', 1);
  EXPECT_TRUE(prefixed.endsWith(QString::fromUtf8(unit))) << name << ": " << text.toStdString();
  prefixed.chop(QString::fromUtf8(unit).size());
  const struct {
    const char* prefix;
    double scale;
  } prefixes[] = {{"", 1}, {"k", 1E3}, {"m", 1E-3}, {"µ", 1E-6}, {"n", 1E-9}};
  for (const auto& p : prefixes)
    if (prefixed == QString::fromUtf8(p.prefix))
      return model::TextToFloat(figure.toStdString()) * p.scale;
  ADD_FAILURE() << name << ": no known prefix in " << text.toStdString();
  return 0;
}

struct WindowCase {
  const char* name;
  widgets::TRadioButton* app::TForm1::*circuit;
  bool freeTimeBase;   // the time vernier moved off its lock
  QStringList absent;  // settings the circuit does not take
};

class CsvSettings : public MainWindowTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(CsvSettings, ReadBackEqualTheWindows) {
  const WindowCase& c = GetParam();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  auto* actions = form->findChild<ScreenActions*>();
  ASSERT_NE(actions, nullptr);
  const QString path = folder.filePath(QStringLiteral("courbes.csv"));
  actions->chooseFile = [&](ScreenActions::FileKind, const QString&,
                            ScreenActions::SaveChoice& choice) {
    choice.path = path;
    return true;
  };
  // i0 set in RL first: it stays in the state whichever circuit follows.
  driver::ClickIndicator(form->RadioButton_RL);
  driver::Apply(form->Edit_Valeur_i0, QStringLiteral("0,1"));
  driver::Apply(form->Edit_Valeur_R, QStringLiteral("47"));
  driver::ClickIndicator((*form).*c.circuit);
  scope::TFormOscillo& oscillo = *form->Oscillo;
  driver::ClickButton(oscillo.Button_2ms);
  driver::ClickButton(oscillo.Button_5V);
  driver::ClickIndicator(oscillo.RadButSondeCour_x10);
  if (c.freeTimeBase) driver::DragTo(oscillo.ScrollBarVernierTemps, 73);
  actions->exportCsv->trigger();
  ASSERT_TRUE(recorder.errors.empty());

  const QJsonObject read = ReadWithPython(path);
  const QJsonObject settings = read.value(QStringLiteral("settings")).toObject();
  const char* circuit = c.circuit == &app::TForm1::RadioButton_RL   ? "RL"
                        : c.circuit == &app::TForm1::RadioButton_RC ? "RC"
                                                                    : "RLC";
  EXPECT_EQ(settings.value(QStringLiteral("Circuit")).toString(), QString::fromLatin1(circuit));
  // The fields show their values in the units chosen beside them; the state
  // holds them in SI units, which the file writes with their prefixes.
  const model::CircuitState& state = model::Circuit;
  const struct {
    const char* name;
    const char* unit;
    double value;
  } values[] = {{"R", "Ω", state.Valeur_R},   {"L", "H", state.Valeur_L},
                {"C", "F", state.Valeur_C},   {"E", "V", state.Valeur_E},
                {"i0", "A", state.Valeur_i0}, {"uc0", "V", state.Valeur_uc0}};
  EXPECT_EQ(state.Valeur_R, 47);
  EXPECT_EQ(state.Valeur_i0, 0.1);
  for (const auto& v : values) {
    SCOPED_TRACE(v.name);
    if (c.absent.contains(QString::fromLatin1(v.name))) {
      EXPECT_FALSE(settings.contains(QString::fromLatin1(v.name)));
      continue;
    }
    EXPECT_NEAR(Value(settings, v.name, v.unit), v.value, 1E-14 * std::abs(v.value));
  }
  EXPECT_EQ(
      settings.value(QStringLiteral("Base de temps")).toString(),
      c.freeTimeBase ? QStringLiteral("Free_s/Div (calibre 2ms/Div)") : QStringLiteral("2ms/Div"));
  EXPECT_EQ(settings.value(QStringLiteral("Vernier de la base de temps")).toString(),
            c.freeTimeBase ? QStringLiteral("0,73") : QStringLiteral("1"));
  EXPECT_EQ(settings.value(QStringLiteral("Amplitude")).toString(), QStringLiteral("5V/Div"));
  EXPECT_EQ(settings.value(QStringLiteral("Sonde de courant")).toString(),
            QStringLiteral("10 V/A"));

  // The table under the settings: the header, then one line per column.
  const QJsonArray header = read.value(QStringLiteral("header")).toArray();
  ASSERT_EQ(header.size(), 8);
  EXPECT_EQ(header[0].toString(), QStringLiteral("Temps (s)"));
  EXPECT_EQ(header[5].toString(), QStringLiteral("Courant_I0 (A)"));
  EXPECT_EQ(read.value(QStringLiteral("count")).toInt(), oscillo.PaintBox1->width());
  const QJsonArray last = read.value(QStringLiteral("last")).toArray();
  ASSERT_EQ(last.size(), 8);
  // 400 columns of 2 ms/10 columns a division, times the vernier.
  const double span = 0.02 * (c.freeTimeBase ? 0.73 : 1.0);
  EXPECT_NEAR(model::TextToFloat(last[0].toString().toStdString()), span * 400 / 401, 1E-15);
  // I0 has a value only where i0 enters the result.
  EXPECT_EQ(last[5].toString().isEmpty(), c.absent.contains(QStringLiteral("i0")));
}

INSTANTIATE_TEST_SUITE_P(
    Circuits, CsvSettings,
    ::testing::Values(
        WindowCase{"RL",
                   &app::TForm1::RadioButton_RL,
                   false,
                   {QStringLiteral("C"), QStringLiteral("uc0")}},
        WindowCase{
            "RC", &app::TForm1::RadioButton_RC, true, {QStringLiteral("L"), QStringLiteral("i0")}},
        WindowCase{"RLC", &app::TForm1::RadioButton_RLC, false, {QStringLiteral("i0")}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each form of the table read back as a student's tools read it: Python's
// csv module with the form's delimiter, and pandas with the one line the
// README gives (where pandas is installed).
TEST_F(MainWindowTest, EachFormOfTheTableReadsBackWithTheUsualTools) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  auto* actions = form->findChild<ScreenActions*>();
  ASSERT_NE(actions, nullptr);
  struct Case {
    const char* name;
    model::CsvForm form;
    const char* reader;
    const char* time;  // the last column's time, as the form writes it
  };
  // 400 columns of 5 ms/10 columns a division: 0,0498753... s.
  const Case cases[] = {
      {"French spreadsheet", model::CsvForm::French, "fr", "0,04987531172069826"},
      {"international", model::CsvForm::International, "intl", "0.04987531172069826"},
  };
  bool pandas = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = folder.filePath(QStringLiteral("courbes %1.csv").arg(c.reader));
    actions->chooseFile = [&](FileKind, const QString&, SaveChoice& choice) {
      choice.path = path;
      choice.csvForm = c.form;
      return true;
    };
    actions->exportCsv->trigger();
    ASSERT_TRUE(recorder.errors.empty());
    const QJsonObject read = ReadWithPython(path, c.reader);
    EXPECT_EQ(read.value(QStringLiteral("settings")).toObject().value(u"Circuit").toString(),
              QStringLiteral("RC"))
        << "the settings' lines stay";
    ASSERT_EQ(read.value(QStringLiteral("header")).toArray().size(), 8);
    EXPECT_EQ(read.value(QStringLiteral("count")).toInt(), form->Oscillo->PaintBox1->width());
    const QJsonArray last = read.value(QStringLiteral("last")).toArray();
    ASSERT_EQ(last.size(), 8);
    EXPECT_EQ(last[0].toString(), QString::fromLatin1(c.time));
    const QJsonValue table = read.value(QStringLiteral("pandas"));
    if (table.isNull()) {
      pandas = false;
      continue;
    }
    const QJsonObject p = table.toObject();
    EXPECT_EQ(p.value(u"count").toInt(), form->Oscillo->PaintBox1->width());
    ASSERT_EQ(p.value(u"columns").toArray().size(), 8);
    EXPECT_EQ(p.value(u"columns").toArray()[6].toString(), QStringLiteral("Tension_uc (V)"));
    // E, 50 V after the switch, reads as whole numbers; the rest as decimals.
    for (const QJsonValue type : p.value(u"numeric").toArray())
      EXPECT_TRUE(type.toString() == u"float64" || type.toString() == u"int64")
          << "every column read as numbers, not " << type.toString().toStdString();
    EXPECT_EQ(p.value(u"numeric").toArray()[6].toString(), QStringLiteral("float64"));
    // pandas' own reading of decimals, not Python's, may miss the last bit.
    EXPECT_NEAR(p.value(u"last_time").toDouble(), 0.04987531172069826, 1E-15);
  }
  if (!pandas) GTEST_SKIP() << "pandas is not installed: the csv module alone read the files";
}

}  // namespace
