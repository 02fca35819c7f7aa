/*
 * Turns an Exercise into indented JSON text and back. ExerciseBytes builds the document from one
 * function per part, then puts the capture's sample lists in as single lines. ReadExerciseFile
 * hands its bytes to ReadExercise, which checks size, syntax, format and version before
 * MemberReader takes the members one by one. The first fault is thrown as a Refusal with the path
 * of its member, and PlaceFinder walks the bytes again to turn that path into a line and a column.
 * Member names stand in both the writing and the reading code, so a renamed one must change on
 * both sides.
 */
#include "app/exercise_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRandomGenerator>
#include <QStringList>
#include <cmath>
#include <cstring>
#include <variant>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace app {

namespace {

// The members' names, as a teacher reads them in a text editor.
constexpr std::array<const char*, 3> kComponentNames = {"R", "L", "C"};
// The order is that of Exercise::sources: writer and reader pair name and entry by index, so
// swapping two names would swap their values without an error.
constexpr std::array<const char*, 3> kSourceNames = {"E", "i0", "uc0"};
// Paired by index with Exercise::aids, in the same way.
constexpr std::array<const char*, 5> kAidNames = {"repere_0V_et_valeur_finale", "tangente_et_tau",
                                                  "niveau_63", "enveloppe", "maxima"};

QString Latin(const char* text) { return QString::fromLatin1(text); }

QJsonObject ComponentJson(const ExerciseComponent& c) {
  return {{"unite", c.unit}, {"position", c.position}, {"rapide", c.fast}, {"texte", c.text}};
}

QJsonObject SourceJson(const ExerciseSource& s) {
  return {{"position", s.position}, {"valeur", s.value}, {"texte", s.text}};
}

// ReadScope requires all the members written here, under the same names and nesting; one left out
// makes the saved file unreadable.
QJsonObject ScopeJson(const ExerciseScope& s) {
  QJsonObject channels;
  for (std::size_t i = 0; i < s.channels.size(); ++i)
    channels.insert(Latin(kExerciseChannelNames[i]), s.channels[i]);
  return {
      {"voies", channels},
      {"base_de_temps", s.timeBase},
      {"vernier_temps", QJsonObject{{"position", s.timeVernier}, {"libre", s.timeFree}}},
      {"position_horizontale",
       QJsonObject{{"position", s.horizontalPosition}, {"appliquee", s.horizontalApplied}}},
      {"volts_par_division", s.voltsPerDivision},
      {"vernier_tension", QJsonObject{{"position", s.voltsVernier}, {"libre", s.voltsFree}}},
      {"position_verticale", s.verticalPosition},
      {"sonde", s.probe},
      {"focalisation", s.focus},
      {"tracking",
       QJsonObject{
           {"actif", s.trackingOn}, {"courbe", s.tracked}, {"position", s.trackingPosition}}},
  };
}

QJsonObject ReferenceJson(const ExerciseReference& r) {
  return {{"circuit", r.circuit}, {"R", r.R},    {"L", r.L}, {"C", r.C}, {"E", r.E},
          {"i0", r.i0},           {"uc0", r.uc0}};
}

// ---- The capture ---------------------------------------------------------

constexpr std::array<model::CaptureLayout, 8> kLayouts = {model::CaptureLayout::Rigol,
                                                          model::CaptureLayout::Keysight,
                                                          model::CaptureLayout::TektronixClassic,
                                                          model::CaptureLayout::TektronixPreamble,
                                                          model::CaptureLayout::Siglent,
                                                          model::CaptureLayout::Veltrane,
                                                          model::CaptureLayout::Table,
                                                          model::CaptureLayout::BareColumns};

QString Text(const std::string& text) { return QString::fromStdString(text); }

/// A number, or null for NaN (a step never found).
QJsonValue NumberOrNull(double value) { return std::isnan(value) ? QJsonValue() : value; }

/// The samples as one flat list t0, v0, t1, v1… on one line of the file:
/// the settings stay readable above and below them.
QByteArray SamplesJson(const std::vector<model::CapturePoint>& points) {
  // Two samples (0, 1) and (0.5, 2) give [0,1,0.5,2]. Samples reads the list back in pairs.
  QJsonArray flat;
  for (const model::CapturePoint& p : points) {
    flat.append(p.t);
    flat.append(p.v);
  }
  return QJsonDocument(flat).toJson(QJsonDocument::Compact);
}

/// The capture's members; each sample list stands as a marked string that
/// ExerciseBytes replaces by the list written on one line.
QJsonObject CaptureJson(const model::Capture& c, bool fitShown, const QString& mark,
                        std::vector<QByteArray>& lists) {
  // The number in the mark is the list's index in lists. For two channels the marks end in 0 and 1
  // for the first one's points and fit samples, and in 2 and 3 for the second's.
  const auto markedList = [&](const std::vector<model::CapturePoint>& points) {
    lists.push_back(SamplesJson(points));
    return QStringLiteral("%1-%2").arg(mark).arg(lists.size() - 1);
  };
  QJsonArray channels;
  for (const model::CaptureChannel& ch : c.channels)
    channels.append(QJsonObject{{"nom", Text(ch.name)},
                                {"unite", Text(ch.unit)},
                                {"echantillons", double(ch.count)},
                                {"minimum", NumberOrNull(ch.minimum)},
                                {"maximum", NumberOrNull(ch.maximum)},
                                {"echelon", NumberOrNull(ch.step)},
                                {"points", markedList(ch.points)},
                                {"points_ajustement", markedList(ch.fitSamples)}});
  // JSON numbers are read back as doubles, hence the conversion of the counts; Count turns them
  // back into whole sizes.
  return {{"fichier", Text(c.fileName)},
          {"disposition", Latin(model::CaptureLayoutName(c.layout))},
          {"lignes", double(c.rows)},
          {"premier_temps", NumberOrNull(c.timeFirst)},
          {"dernier_temps", NumberOrNull(c.timeLast)},
          {"voies", channels},
          {"voie", double(c.channel)},
          {"decalage", c.shift},
          {"ajustement_affiche", fitShown}};
}

// ---- Where a member stands in the text ----------------------------------

/// One step of a path into the document: a member's name or an index.
using PathStep = std::variant<QString, int>;
using Path = std::vector<PathStep>;

// Indexes count from 0 in the path and from 1 in the text: the steps "references", 0, "R" give
// "references[1].R".
QString PathText(const Path& path) {
  QString text;
  for (const PathStep& step : path) {
    if (const QString* key = std::get_if<QString>(&step)) {
      if (!text.isEmpty()) text += u'.';
      text += *key;
    } else {
      text += QStringLiteral("[%1]").arg(std::get<int>(step) + 1);
    }
  }
  return text;
}

/// Finds the offset of a member's value in a text that QJsonDocument has
/// read already. QJsonDocument keeps no places, and a refusal must say
/// where reading stopped: this walks the same text along the path, skipping
/// the values it passes. A member that is missing gives the place of the
/// object that lacks it.
class PlaceFinder {
 public:
  // Keeps a reference to the bytes, which must outlive this object.
  explicit PlaceFinder(const QByteArray& bytes) : b_(bytes) {}

  qsizetype Find(const Path& path) {
    i_ = 0;
    SkipSpace();
    // i_ stands on the first byte of a value at the start of each step. The container's offset is
    // noted first, because the search moves i_ forward even when it finds nothing.
    for (const PathStep& step : path) {
      const qsizetype container = i_;
      const qsizetype found = std::holds_alternative<QString>(step)
                                  ? FindMember(std::get<QString>(step))
                                  : FindElement(std::get<int>(step));
      if (found < 0) return container;
      i_ = found;
    }
    return i_;
  }

 private:
  bool At(char c) const { return i_ < b_.size() && b_[i_] == c; }
  void SkipSpace() {
    while (i_ < b_.size() && (b_[i_] == ' ' || b_[i_] == '\t' || b_[i_] == '\n' || b_[i_] == '\r'))
      ++i_;
  }
  // From an opening quote to after the closing one; the raw token.
  QByteArray SkipString() {
    const qsizetype start = i_;
    // A backslash takes the byte after it along, so an escaped quote does not end the string. That
    // jump can pass the end of the text, which the min below brings back.
    ++i_;
    while (i_ < b_.size() && b_[i_] != '"') i_ += b_[i_] == '\\' ? 2 : 1;
    i_ = std::min(i_ + 1, b_.size());
    return b_.mid(start, i_ - start);
  }
  void SkipValue() {
    if (At('"')) {
      SkipString();
      return;
    }
    if (At('{') || At('[')) {
      // One depth serves braces and brackets alike, as the parser has already checked that they
      // pair up. Strings are skipped whole, so a brace inside a text is not counted. For {"a":[1]}
      // the depth goes 1, 2, 1, 0 and i_ ends after the last brace.
      int depth = 0;
      do {
        if (At('"')) {
          SkipString();
          continue;
        }
        if (At('{') || At('[')) ++depth;
        if (At('}') || At(']')) --depth;
        ++i_;
      } while (depth > 0 && i_ < b_.size());
      return;
    }
    // A number, true, false or null has no end mark of its own: it stops at a comma, a closing
    // bracket or white space.
    while (i_ < b_.size() && !At(',') && !At('}') && !At(']') && !At(' ') && !At('\n') &&
           !At('\r') && !At('\t'))
      ++i_;
  }
  static QString KeyOf(const QByteArray& token) {
    // A name without escapes is the bytes between its quotes. One with escapes is wrapped in a
    // list of one element so that Qt decodes it, and then compares equal to the plain name it
    // stands for.
    if (!token.contains('\\')) return QString::fromUtf8(token.mid(1, token.size() - 2));
    return QJsonDocument::fromJson('[' + token + ']').array().at(0).toString();
  }
  // At an object's brace: the offset of the member's value, the last one
  // when a name repeats (as QJsonDocument keeps it), or -1.
  qsizetype FindMember(const QString& key) {
    if (!At('{')) return -1;
    ++i_;
    qsizetype found = -1;
    for (;;) {
      SkipSpace();
      if (!At('"')) break;
      const QString name = KeyOf(SkipString());
      SkipSpace();
      if (At(':')) ++i_;
      SkipSpace();
      // The search goes on after a match, so a later member of the same name replaces the offset
      // found.
      if (name == key) found = i_;
      SkipValue();
      SkipSpace();
      if (!At(',')) break;
      ++i_;
    }
    return found;
  }
  // Counts from 0 and leaves i_ on the element. A list that is too short gives -1, and Find then
  // answers with the place of the list.
  qsizetype FindElement(int index) {
    if (!At('[')) return -1;
    ++i_;
    for (int n = 0;; ++n) {
      SkipSpace();
      if (At(']') || i_ >= b_.size()) return -1;
      if (n == index) return i_;
      SkipValue();
      SkipSpace();
      if (!At(',')) return -1;
      ++i_;
    }
  }

  const QByteArray& b_;
  qsizetype i_ = 0;
};

// ---- Reading ------------------------------------------------------------

/// Ends the reading at the first fault; caught in ReadExercise.
struct Refusal {
  // An empty reason means that the member is missing; ReadExercise words the message and chooses
  // the place by that.
  QString reason;
  Path path;
};

// ReadExercise also asks for the MissingObject text when the JSON is sound but its outermost value
// is a list.
QString JsonFault(QJsonParseError::ParseError error) {
  switch (error) {
    case QJsonParseError::UnterminatedObject:
      return QStringLiteral("un objet n'est pas fermé par « } »");
    case QJsonParseError::MissingNameSeparator:
      return QStringLiteral("il manque « : » après le nom d'un membre");
    case QJsonParseError::UnterminatedArray:
      return QStringLiteral("une liste n'est pas fermée par « ] »");
    case QJsonParseError::MissingValueSeparator:
      return QStringLiteral("il manque « , » entre deux valeurs");
    case QJsonParseError::IllegalValue:
      return QStringLiteral("une valeur est incorrecte");
    case QJsonParseError::TerminationByNumber:
      return QStringLiteral("le fichier s'arrête au milieu d'un nombre");
    case QJsonParseError::IllegalNumber:
      return QStringLiteral("un nombre est incorrect");
    case QJsonParseError::IllegalEscapeSequence:
      return QStringLiteral("une séquence d'échappement est incorrecte");
    case QJsonParseError::IllegalUTF8String:
      return QStringLiteral("un texte n'est pas en UTF-8");
    case QJsonParseError::UnterminatedString:
      return QStringLiteral("un texte n'est pas fermé par « \" »");
    case QJsonParseError::MissingObject:
      return QStringLiteral("le fichier ne commence pas par un objet JSON « { »");
    case QJsonParseError::DeepNesting:
      return QStringLiteral("les objets sont imbriqués trop profondément");
    case QJsonParseError::DocumentTooLarge:
      return QStringLiteral("le document est trop grand");
    case QJsonParseError::GarbageAtEnd:
      return QStringLiteral("du texte suit la fin de l'objet");
    case QJsonParseError::NoError:
      break;
  }
  return QStringLiteral("ce n'est pas du JSON");
}

QString PlaceText(TextPlace place) {
  return QStringLiteral("(lecture arrêtée à la ligne %1, colonne %2)")
      .arg(place.line)
      .arg(place.column);
}

QString RefusalText(const QString& fileName, const QString& reason) {
  return QStringLiteral("Impossible d'ouvrir l'exercice « %1 » : %2.")
      .arg(QDir::toNativeSeparators(fileName), reason);
}

/// Reads the members of one version-1 document, each of the type it must
/// have; any fault ends the reading with its path.
class MemberReader {
 public:
  // One path serves the whole reading: it grows on entering a member and shrinks on leaving it, so
  // a fault can name where it is. Members are read in a fixed order, whatever their order in the
  // file, and that order decides which of several faults is reported.
  Exercise Read(const QJsonObject& root) {
    Exercise e;
    Path path;
    e.title = String(root, path, "titre");
    e.instructions = String(root, path, "consigne");
    e.circuit = String(root, path, "circuit");
    {
      const Scoped scoped(path, "composants");
      // The empty key stands for a null pointer: the name is the last step of the path, which
      // Scoped has just added.
      const QJsonObject components = Object(root, path, {});
      for (std::size_t i = 0; i < kComponentNames.size(); ++i) {
        const Scoped one(path, kComponentNames[i]);
        const QJsonObject c = Object(components, path, {});
        // The values follow the field order of ExerciseComponent, and a braced list is evaluated
        // from left to right, so the unit is checked before the position.
        e.components[i] = {String(c, path, "unite"), Whole(c, path, "position"),
                           Bool(c, path, "rapide"), String(c, path, "texte")};
      }
    }
    {
      const Scoped scoped(path, "sources");
      const QJsonObject sources = Object(root, path, {});
      for (std::size_t i = 0; i < kSourceNames.size(); ++i) {
        const Scoped one(path, kSourceNames[i]);
        const QJsonObject s = Object(sources, path, {});
        e.sources[i] = {Whole(s, path, "position"), Number(s, path, "valeur"),
                        String(s, path, "texte")};
      }
    }
    {
      const Scoped scoped(path, "oscilloscope");
      e.scope = ReadScope(Object(root, path, {}), path);
    }
    {
      const Scoped scoped(path, "references");
      const QJsonArray list = Array(root, path);
      for (int i = 0; i < list.size(); ++i) {
        // Pushed by hand because Scoped takes names, not indexes. A throw skips the pop below,
        // which does no harm: the Refusal has its own copy and the reading ends there.
        path.push_back(i);
        if (!list.at(i).isObject()) throw Refusal{Expected("un objet"), path};
        const QJsonObject r = list.at(i).toObject();
        e.references.push_back({String(r, path, "circuit"), Number(r, path, "R"),
                                Number(r, path, "L"), Number(r, path, "C"), Number(r, path, "E"),
                                Number(r, path, "i0"), Number(r, path, "uc0")});
        path.pop_back();
      }
    }
    {
      const Scoped scoped(path, "aides");
      const QJsonObject aids = Object(root, path, {});
      for (std::size_t i = 0; i < kAidNames.size(); ++i) e.aids[i] = Bool(aids, path, kAidNames[i]);
    }
    {
      const Scoped scoped(path, "curseurs");
      const QJsonObject c = Object(root, path, {});
      e.cursors = {Bool(c, path, "affiches"), Whole(c, path, "A"), Whole(c, path, "B"),
                   String(c, path, "actif")};
    }
    {
      const Scoped scoped(path, "mesures");
      const QJsonObject m = Object(root, path, {});
      e.measuresOpen = Bool(m, path, "ouverte");
      // The member must be there even when it has nothing to say: null leaves measuredChannel
      // empty, while a missing member is refused.
      const QJsonValue channel = Member(m, path, "voie");
      if (!channel.isNull())
        e.measuredChannel =
            Typed(channel, path, "voie", "un texte ou null", &QJsonValue::isString).toString();
    }
    // Null means an exercise without a capture and leaves e.capture unset.
    const QJsonValue capture = Member(root, path, "capture");
    if (!capture.isNull()) {
      const Scoped scoped(path, "capture");
      // Called for its check alone. The key is null since Scoped has already put "capture" in the
      // path; giving it again would name the member twice.
      Typed(capture, path, nullptr, "un objet ou null", &QJsonValue::isObject);
      e.capture = ReadCapture(capture.toObject(), path);
      e.captureFitShown = Bool(capture.toObject(), path, "ajustement_affiche");
    }
    return e;
  }

 private:
  /// Enters a member for the members read inside it.
  struct Scoped {
    // The destructor also runs when a Refusal passes through, but the thrown object copied the
    // path beforehand and keeps its full length.
    Scoped(Path& path, const char* key) : path_(path) { path_.push_back(Latin(key)); }
    ~Scoped() { path_.pop_back(); }
    Path& path_;
  };

  static QString Expected(const char* what) {
    return QStringLiteral("il devrait être %1").arg(Latin(what));
  }

  // The member's value; with key null, the member the path ends with.
  QJsonValue Member(const QJsonObject& object, Path& path, const char* key) {
    // Pushed before the test so that the refusal names the missing member, and taken off again
    // once it is found, leaving the caller's path as it was.
    if (key) path.push_back(Latin(key));
    const QString name = std::get<QString>(path.back());
    if (!object.contains(name)) throw Refusal{QString(), path};
    if (key) path.pop_back();
    return object.value(name);
  }
  // The test is passed as a member function of QJsonValue, so one function covers all the types.
  // The path is extended only on failure, just before the throw.
  QJsonValue Typed(const QJsonValue& value, Path& path, const char* key, const char* what,
                   bool (QJsonValue::*is)() const) {
    if ((value.*is)()) return value;
    if (key) path.push_back(Latin(key));
    throw Refusal{Expected(what), path};
  }
  QJsonValue Get(const QJsonObject& object, Path& path, const char* key, const char* what,
                 bool (QJsonValue::*is)() const) {
    return Typed(Member(object, path, key), path, key, what, is);
  }
  QJsonObject Object(const QJsonObject& parent, Path& path, const char* key) {
    return Get(parent, path, key, "un objet", &QJsonValue::isObject).toObject();
  }
  QJsonArray Array(const QJsonObject& parent, Path& path) {
    return Get(parent, path, nullptr, "une liste", &QJsonValue::isArray).toArray();
  }
  QString String(const QJsonObject& o, Path& path, const char* key) {
    return Get(o, path, key, "un texte", &QJsonValue::isString).toString();
  }
  bool Bool(const QJsonObject& o, Path& path, const char* key) {
    return Get(o, path, key, "true ou false", &QJsonValue::isBool).toBool();
  }
  double Number(const QJsonObject& o, Path& path, const char* key) {
    return Get(o, path, key, "un nombre", &QJsonValue::isDouble).toDouble();
  }
  double Whole(const QJsonObject& o, Path& path, const char* key) {
    const double value = Number(o, path, key);
    // 3 and 3.0 pass, 2.5 is refused. The value stays a double, so a huge whole number gets
    // through here without overflowing an integer.
    if (value == std::nearbyint(value)) return value;
    path.push_back(Latin(key));
    throw Refusal{Expected("un nombre entier"), path};
  }

  // A number or null (NaN).
  double NumberOrNaN(const QJsonObject& o, Path& path, const char* key) {
    // Null and missing differ: null gives NaN, as NumberOrNull wrote it, and a missing member has
    // already been refused by Member.
    const QJsonValue value = Member(o, path, key);
    if (value.isNull()) return NAN;
    return Typed(value, path, key, "un nombre ou null", &QJsonValue::isDouble).toDouble();
  }
  std::size_t Count(const QJsonObject& o, Path& path, const char* key) {
    const double value = Whole(o, path, key);
    // Tested before the conversion, because turning a negative or oversized double into an integer
    // is undefined. Up to 1e15 a double holds whole numbers exactly.
    if (value >= 0 && value <= 1e15) return std::size_t(value);
    path.push_back(Latin(key));
    throw Refusal{Expected("un nombre entier positif"), path};
  }
  // A flat list t0, v0, t1, v1… of finite numbers, the times in order, at
  // most limit samples.
  std::vector<model::CapturePoint> Samples(const QJsonObject& o, Path& path, const char* key,
                                           std::size_t limit) {
    const QJsonArray flat = Get(o, path, key, "une liste", &QJsonValue::isArray).toArray();
    path.push_back(Latin(key));
    // Six numbers make three samples; five are refused, as the last time would have no value. The
    // limit counts samples, so a limit of 1000 allows 2000 numbers.
    if (flat.size() % 2 != 0 || std::size_t(flat.size() / 2) > limit)
      throw Refusal{
          QStringLiteral("il devrait tenir des paires temps, valeur, %1 au plus").arg(limit), path};
    std::vector<model::CapturePoint> points;
    points.reserve(std::size_t(flat.size() / 2));
    for (qsizetype i = 0; i < flat.size(); i += 2) {
      const QJsonValue t = flat.at(i), v = flat.at(i + 1);
      if (!t.isDouble() || !v.isDouble()) {
        // Points at the number at fault and not at its pair: with a bad value in the second
        // sample, i is 2 and the path gets 3, shown as [4].
        path.push_back(int(t.isDouble() ? i + 1 : i));
        throw Refusal{Expected("un nombre"), path};
      }
      // Equal times are accepted; only a step backwards is refused. The first sample has nothing
      // before it to be compared with.
      if (!points.empty() && t.toDouble() < points.back().t) {
        path.push_back(int(i));
        throw Refusal{QStringLiteral("les temps devraient aller croissant"), path};
      }
      points.push_back({t.toDouble(), v.toDouble()});
    }
    path.pop_back();
    return points;
  }

  model::Capture ReadCapture(const QJsonObject& o, Path& path) {
    model::Capture c;
    c.fileName = String(o, path, "fichier").toStdString();
    const QString layout = String(o, path, "disposition");
    // A layout name that matches none of the known ones is not a fault: the capture then counts as
    // bare columns.
    c.layout = model::CaptureLayout::BareColumns;
    for (model::CaptureLayout known : kLayouts)
      if (layout == Latin(model::CaptureLayoutName(known))) c.layout = known;
    c.rows = Count(o, path, "lignes");
    c.timeFirst = NumberOrNaN(o, path, "premier_temps");
    c.timeLast = NumberOrNaN(o, path, "dernier_temps");
    {
      const Scoped scoped(path, "voies");
      const QJsonArray list = Array(o, path);
      if (list.isEmpty()) throw Refusal{Expected("une liste d'au moins une voie"), path};
      // The default limits bound both sample lists of a channel, each with its own maximum.
      const model::CaptureLimits limits;
      for (int i = 0; i < list.size(); ++i) {
        path.push_back(i);
        if (!list.at(i).isObject()) throw Refusal{Expected("un objet"), path};
        const QJsonObject ch = list.at(i).toObject();
        model::CaptureChannel channel;
        channel.name = String(ch, path, "nom").toStdString();
        channel.unit = String(ch, path, "unite").toStdString();
        channel.count = Count(ch, path, "echantillons");
        channel.minimum = NumberOrNaN(ch, path, "minimum");
        channel.maximum = NumberOrNaN(ch, path, "maximum");
        channel.step = NumberOrNaN(ch, path, "echelon");
        channel.points = Samples(ch, path, "points", limits.drawPoints);
        channel.fitSamples = Samples(ch, path, "points_ajustement", limits.fitSamples);
        c.channels.push_back(std::move(channel));
        path.pop_back();
      }
    }
    // A channel beyond the list is the applier's to correct.
    c.channel = Count(o, path, "voie");
    c.shift = Number(o, path, "decalage");
    return c;
  }

  // A member {"position": whole, box: bool}.
  void PositionAndBox(const QJsonObject& o, Path& path, const char* key, const char* box,
                      double& position, bool& checked) {
    // Stays in scope for both reads below, so a fault in either is reported under key, for
    // instance "vernier_temps.libre".
    const Scoped scoped(path, key);
    const QJsonObject member = Object(o, path, {});
    position = Whole(member, path, "position");
    checked = Bool(member, path, box);
  }

  ExerciseScope ReadScope(const QJsonObject& o, Path& path) {
    ExerciseScope s;
    {
      const Scoped scoped(path, "voies");
      const QJsonObject channels = Object(o, path, {});
      for (std::size_t i = 0; i < s.channels.size(); ++i)
        s.channels[i] = Bool(channels, path, kExerciseChannelNames[i]);
    }
    s.timeBase = String(o, path, "base_de_temps");
    PositionAndBox(o, path, "vernier_temps", "libre", s.timeVernier, s.timeFree);
    PositionAndBox(o, path, "position_horizontale", "appliquee", s.horizontalPosition,
                   s.horizontalApplied);
    s.voltsPerDivision = String(o, path, "volts_par_division");
    PositionAndBox(o, path, "vernier_tension", "libre", s.voltsVernier, s.voltsFree);
    s.verticalPosition = Whole(o, path, "position_verticale");
    s.probe = Number(o, path, "sonde");
    s.focus = Whole(o, path, "focalisation");
    {
      const Scoped scoped(path, "tracking");
      const QJsonObject t = Object(o, path, {});
      s.trackingOn = Bool(t, path, "actif");
      s.tracked = String(t, path, "courbe");
      s.trackingPosition = Whole(t, path, "position");
    }
    return s;
  }
};

}  // namespace

TextPlace PlaceOfOffset(const QByteArray& bytes, qsizetype offset) {
  TextPlace place;
  // An offset before the start or past the end is brought to the nearest one, so the loops below
  // stay inside the bytes.
  offset = std::clamp<qsizetype>(offset, 0, bytes.size());
  qsizetype lineStart = 0;
  for (qsizetype i = 0; i < offset; ++i) {
    // Lines are counted by the line feed alone, so a CR LF pair counts once and the carriage
    // return belongs to the line it ends.
    if (bytes[i] == '\n') {
      ++place.line;
      lineStart = i + 1;
    }
  }
  // Characters, not bytes: UTF-8 continuation bytes do not count.
  for (qsizetype i = lineStart; i < offset; ++i)
    if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80) ++place.column;
  return place;
}

QByteArray ExerciseBytes(const Exercise& e) {
  QJsonObject components, sources;
  for (std::size_t i = 0; i < e.components.size(); ++i)
    components.insert(Latin(kComponentNames[i]), ComponentJson(e.components[i]));
  for (std::size_t i = 0; i < e.sources.size(); ++i)
    sources.insert(Latin(kSourceNames[i]), SourceJson(e.sources[i]));
  QJsonArray references;
  for (const ExerciseReference& r : e.references) references.append(ReferenceJson(r));
  QJsonObject aids;
  for (std::size_t i = 0; i < e.aids.size(); ++i) aids.insert(Latin(kAidNames[i]), e.aids[i]);
  // Sixteen places in base 16 for a 64-bit number; the mark stays the same for all the lists of
  // one writing.
  const QString mark =
      QStringLiteral("échantillons-%1").arg(QRandomGenerator::global()->generate64(), 16, 16);
  // Stays empty without a capture, so the replacing loop at the end does nothing. That loop
  // searches for the mark with its quotes, which keeps the mark ending in 1 from matching the
  // start of one ending in 10.
  std::vector<QByteArray> lists;
  const QJsonObject root{
      {"capture", e.capture ? QJsonValue(CaptureJson(*e.capture, e.captureFitShown, mark, lists))
                            : QJsonValue()},
      {"titre", e.title},
      {"consigne", e.instructions},
      {"circuit", e.circuit},
      {"composants", components},
      {"sources", sources},
      {"oscilloscope", ScopeJson(e.scope)},
      {"references", references},
      {"aides", aids},
      {"curseurs", QJsonObject{{"affiches", e.cursors.on},
                               {"A", e.cursors.columnA},
                               {"B", e.cursors.columnB},
                               {"actif", e.cursors.active}}},
      {"mesures",
       QJsonObject{{"ouverte", e.measuresOpen},
                   {"voie", e.measuredChannel.isEmpty() ? QJsonValue() : e.measuredChannel}}},
  };
  // QJsonObject writes its members in the order of their names; the format
  // and its version go first, so that a reader (or the desktop's type
  // detection) sees them at once.
  QByteArray text = QJsonDocument(root).toJson(QJsonDocument::Indented);
  const QByteArray head = QByteArray("{\n    \"format\": \"") + kExerciseFormat +
                          "\",\n    \"version\": " + QByteArray::number(kExerciseVersion) + ",\n";
  // The two bytes replaced are the opening brace and its line feed, which head writes again before
  // its own members. Head ends with a comma, which is valid because root always has members after
  // it.
  text.replace(0, 2, head);
  // The sample lists in place of their marked strings; the mark is new at
  // each writing, so that no text of the file can be taken for it.
  for (std::size_t i = 0; i < lists.size(); ++i)
    text.replace('"' + QStringLiteral("%1-%2").arg(mark).arg(i).toUtf8() + '"', lists[i]);
  return text;
}

// The checks run from cheap to detailed, and each relies on those before it: PlaceFinder needs
// text that parses, and the members are looked at once format and version are known.
ExerciseReading ReadExercise(const QByteArray& bytes, const QString& fileName) {
  const auto refuse = [&](const QString& reason, qsizetype offset) {
    return ExerciseReading{
        std::nullopt,
        RefusalText(fileName, reason + u' ' + PlaceText(PlaceOfOffset(bytes, offset)))};
  };
  if (bytes.size() > kExerciseSizeLimit)
    return refuse(QStringLiteral("le fichier dépasse %1 Mio, la taille d'un exercice")
                      .arg(kExerciseSizeLimit / (1024 * 1024)),
                  kExerciseSizeLimit);
  // Reported apart, and before parsing, so that a blank file is called empty and not bad JSON.
  if (bytes.trimmed().isEmpty()) return refuse(QStringLiteral("le fichier est vide"), bytes.size());
  QJsonParseError parse;
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &parse);
  if (parse.error != QJsonParseError::NoError) return refuse(JsonFault(parse.error), parse.offset);
  if (!document.isObject()) return refuse(JsonFault(QJsonParseError::MissingObject), 0);
  const QJsonObject root = document.object();
  PlaceFinder places(bytes);
  // For faults found after parsing, which are known by member and not by offset; the bytes are
  // searched only when a refusal is made.
  const auto refuseAt = [&](const QString& reason, const Path& path) {
    return refuse(reason, places.Find(path));
  };
  const Path formatPath{QStringLiteral("format")};
  if (root.value(QStringLiteral("format")).toString() != Latin(kExerciseFormat))
    return refuseAt(QStringLiteral("ce n'est pas un exercice de Veltrane (son membre « format » "
                                   "ne vaut pas « %1 »)")
                        .arg(Latin(kExerciseFormat)),
                    formatPath);
  const QJsonValue versionValue = root.value(QStringLiteral("version"));
  // The default of -1 covers a missing or non-numeric version, and the test below then refuses it
  // as less than 1.
  const double version = versionValue.toDouble(-1);
  if (!versionValue.isDouble() || version < 1 || version != std::nearbyint(version))
    return refuseAt(QStringLiteral("son membre « version » devrait être un nombre entier à "
                                   "partir de 1"),
                    {QStringLiteral("version")});
  try {
    // A later version number is not refused in advance: members this reader does not know are
    // ignored, so a file that only adds some is read. The catch below blames the version once a
    // member fails.
    return {MemberReader().Read(root), QString()};
  } catch (const Refusal& refusal) {
    // A later version that changed a member, not only added some, is not
    // this version's to read.
    if (version > kExerciseVersion)
      return refuseAt(QStringLiteral("il vient d'une version plus récente du programme (format "
                                     "version %1, ce programme lit la version %2)")
                          .arg(QString::number(version, 'f', 0))
                          .arg(kExerciseVersion),
                      {QStringLiteral("version")});
    const QString member = QStringLiteral("« %1 »").arg(PathText(refusal.path));
    const QString reason =
        refusal.reason.isEmpty()
            ? QStringLiteral("il manque le membre %1").arg(member)
            : QStringLiteral("le membre %1 est mal formé : %2").arg(member, refusal.reason);
    // For a missing "composants.R" the message names R but the place is that of the "composants"
    // object. For a missing top-level member the path becomes empty, which Find answers with the
    // root's opening brace.
    Path at = refusal.path;
    // A missing member: the place of the object that lacks it.
    if (refusal.reason.isEmpty()) at.pop_back();
    return refuseAt(reason, at);
  }
}

ExerciseReading ReadExerciseFile(const QString& path) {
  const auto refuse = [&](const QString& reason) {
    return ExerciseReading{std::nullopt, RefusalText(path, reason)};
  };
  // Answers the two plain cases with a clear message first; the opening below still has to cope
  // with a file that has gone or changed since.
  const QFileInfo info(path);
  if (!info.exists()) return refuse(QStringLiteral("le fichier n'existe pas ou plus"));
  if (info.isDir()) return refuse(QStringLiteral("c'est un dossier, pas un fichier"));
  QFile file;
#ifdef Q_OS_UNIX
  // A pipe or a device opened plainly would wait for a writer: opened
  // without waiting, then refused unless it is a plain file.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    return refuse(QStringLiteral("le fichier ne peut pas être lu (%1)")
                      .arg(QString::fromLocal8Bit(std::strerror(errno))));
  // Asks about the open descriptor and not the path, so the file tested is the very one that is
  // read.
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return refuse(QStringLiteral("ce n'est pas un fichier ordinaire (un tube ou un périphérique)"));
  }
  // From a successful open on, QFile owns the descriptor and closes it; the failing branches
  // before that close it themselves.
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return refuse(QStringLiteral("le fichier ne peut pas être lu"));
  }
#else
  if (!info.isFile())
    return refuse(QStringLiteral("ce n'est pas un fichier ordinaire (un tube ou un périphérique)"));
  file.setFileName(path);
  if (!file.open(QIODevice::ReadOnly))
    return refuse(QStringLiteral("le fichier ne peut pas être lu (%1)").arg(file.errorString()));
#endif
  // One byte past the limit tells a file over it without reading it all.
  const QByteArray bytes = file.read(kExerciseSizeLimit + 1);
  // A failed read can also give no bytes, which ReadExercise would report as an empty file, so the
  // error is tested first.
  if (file.error() != QFileDevice::NoError)
    return refuse(QStringLiteral("le fichier ne peut pas être lu (%1)").arg(file.errorString()));
  return ReadExercise(bytes, path);
}

// A quick test on the first 1024 bytes, without parsing: a true answer does not promise that
// ReadExercise will accept the file.
bool LooksLikeExercise(const QByteArray& head) {
  QByteArray start = head.left(1024);
  // The three bytes are the UTF-8 byte order mark, which would otherwise count as text before the
  // brace.
  if (start.startsWith("\xEF\xBB\xBF")) start.remove(0, 3);
  const qsizetype brace = start.indexOf('{');
  if (brace < 0 || !start.left(brace).trimmed().isEmpty()) return false;
  const QByteArray format = QByteArray("\"") + kExerciseFormat + '"';
  const qsizetype member = start.indexOf("\"format\"");
  // indexOf gives -1 for what it does not find, and brace is at least 0 here, so a missing member
  // or value fails the comparison. The value need only come somewhere after the name.
  return member > brace && start.indexOf(format, member) > member;
}

}  // namespace app
