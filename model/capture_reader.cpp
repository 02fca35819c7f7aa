// The capture reader: recognises the layout from the file's first lines,
// then streams the rows into fixed-size summaries of each channel (min and
// max per bucket for the drawing, a uniform subsample for the fit), so that
// a file of ten million rows is read in the memory of a short one.
#include "model/capture_reader.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <map>

#include "model/capture_text.h"

namespace model::capture_reading {

namespace {

using capture_text::Cells;
using capture_text::Lower;
using capture_text::NumberKind;
using capture_text::ParseNumber;
using capture_text::ParseUnit;
using capture_text::Separator;
using capture_text::Split;
using capture_text::SplitName;
using capture_text::Trim;
using capture_text::Unit;

// The first lines held back to recognise the layout; a file whose values
// have not begun by then is read as a header without data.
constexpr std::size_t kHeaderLines = 256;
constexpr std::size_t kHeaderBytes = 1 << 16;

// Preamble keys of the scopes' files: a line that starts with one is a
// setting, never the names of the columns.
constexpr std::string_view kPreambleKeys[] = {
    "record length",
    "sample interval",
    "trigger point",
    "trigger time",
    "source",
    "vertical units",
    "vertical scale",
    "vertical offset",
    "vertical position",
    "horizontal units",
    "horizontal scale",
    "horizontal delay",
    "pt fmt",
    "point format",
    "yzero",
    "probe atten",
    "probe attenuation",
    "model number",
    "model",
    "serial number",
    "firmware version",
    "software version",
    "waveform type",
    "gating",
    "label",
    "note",
    "date",
    "time base",
};

bool IsPreambleKey(std::string_view cell) {
  const std::string lower = Lower(Trim(cell));
  for (std::string_view key : kPreambleKeys)
    if (lower == key) return true;
  return !lower.empty() && lower.back() == ':';
}

constexpr const char* kNotText = "le fichier n'est pas un fichier texte";

bool HasControlByte(std::string_view text) {
  for (unsigned char c : text)
    if ((c < 0x20 && c != '\t' && c != '\r' && c != '\f' && c != '\v') || c == 0x7f) return true;
  return false;
}

// A cell as a message quotes it, cut after a few words.
std::string Quoted(std::string_view text) {
  constexpr std::size_t kShown = 40;
  std::string shown(text.substr(0, kShown));
  if (text.size() > kShown) shown += "…";
  return "« " + shown + " »";
}

// One channel's summaries, in the file's units until the end.
struct ChannelSums {
  std::size_t count = 0;
  double minimum = HUGE_VAL;
  double maximum = -HUGE_VAL;
  struct Bucket {
    CapturePoint low{0, HUGE_VAL};
    CapturePoint high{0, -HUGE_VAL};
  };
  std::vector<Bucket> buckets;
  std::vector<double> kept;  // at the kept rows, NaN for an empty cell
};

// How the values of a layout sit in the rows.
struct Columns {
  Separator separator = Separator::Comma;
  bool decimalComma = false;
  std::size_t time = 0;             // the cell of the time (or index)
  std::vector<std::size_t> values;  // the cells of the channels
  std::size_t cells = 0;            // cells of a row, at most
  bool indexed = false;             // Rigol: time = start + index × increment
  double start = 0;
  double increment = 1;
};

}  // namespace

class LineReader::Reader {
 public:
  Reader(const std::string& name, const CaptureLimits& limits) : limits_(limits) {
    capture_.fileName = name;
    // Buckets merge in pairs and kept rows halve: even counts.
    limits_.drawPoints = std::max<std::size_t>(4, limits_.drawPoints / 4 * 4);
    limits_.fitSamples = std::max<std::size_t>(2, limits_.fitSamples / 2 * 2);
  }

  // One line without its end; false once refused.
  bool Line(std::string_view line) {
    ++lineNumber_;
    if (lineNumber_ == 1 && line.substr(0, 3) == "\xef\xbb\xbf") line.remove_prefix(3);
    if (!started_) return HeaderLine(line);
    return DataLine(line, lineNumber_);
  }

  // The end of the file.
  bool Finish() {
    if (!started_) {
      if (lineNumber_ == 0 || nonBlankLines_ == 0) return Refuse(0, "le fichier est vide");
      if (!header_.empty() && !started_)
        return Refuse(lastHeaderLine_, "l'en-tête n'est suivi d'aucune ligne de valeurs");
    }
    if (rows_ < 2) return Refuse(lastDataLine_, "il faut au moins deux lignes de valeurs");
    Summarise();
    return true;
  }

  const Refusal& refusal() const { return refusal_; }
  Capture TakeCapture() { return std::move(capture_); }

 private:
  struct HeaderEntry {
    std::size_t number;
    std::string text;
  };

  bool Refuse(std::size_t line, std::string reason) {
    refusal_ = {line, std::move(reason)};
    return false;
  }

  bool HeaderLine(std::string_view line) {
    if (HasControlByte(line)) return Refuse(lineNumber_, kNotText);
    if (!Trim(line).empty()) {
      ++nonBlankLines_;
      lastHeaderLine_ = lineNumber_;
    }
    if (nonBlankLines_ == 1 && !Trim(line).empty() && TektronixClassic(line)) {
      started_ = true;
      return DataLine(line, lineNumber_);
    }
    if (!Trim(line).empty() && Trim(line).front() != '#' && StartsData(line)) {
      if (!Recognise()) return false;
      started_ = true;
      return DataLine(line, lineNumber_);
    }
    headerBytes_ += line.size();
    if (header_.size() == kHeaderLines)
      return Refuse(lineNumber_, "aucune ligne de valeurs dans les " +
                                     std::to_string(kHeaderLines) + " premières lignes");
    if (headerBytes_ > kHeaderBytes)
      return Refuse(lineNumber_, "aucune ligne de valeurs dans les " +
                                     std::to_string(kHeaderBytes >> 10) + " premiers Kio");
    header_.push_back({lineNumber_, std::string(line)});
    return true;
  }

  // A line of values: its first cell is a number and it has more cells,
  // split by the separator that makes the most of them numbers.
  bool StartsData(std::string_view line) {
    struct Candidate {
      Separator separator;
      char mark;
      bool decimalComma;
    };
    constexpr Candidate kCandidates[] = {{Separator::Semicolon, ';', true},
                                         {Separator::Blanks, '\t', true},
                                         {Separator::Comma, ',', false},
                                         {Separator::Blanks, ' ', true}};
    std::size_t best = 0;
    // Quoted cells may hold decimal commas whatever the separator.
    const bool quoted = line.find('"') != std::string_view::npos;
    for (const Candidate& candidate : kCandidates) {
      if (candidate.mark != ' ' && line.find(candidate.mark) == std::string_view::npos) continue;
      const bool decimalComma = candidate.decimalComma || quoted;
      Split(line, candidate.separator, cells_);
      if (cells_.count < 2 || cells_.count > capture_text::kMaxCells) continue;
      double value = 0;
      if (ParseNumber(cells_.cell[0], decimalComma, value) != NumberKind::Number) continue;
      std::size_t numbers = 0;
      for (std::size_t i = 0; i < cells_.count; ++i)
        if (ParseNumber(cells_.cell[i], decimalComma, value) == NumberKind::Number) ++numbers;
      if (numbers <= best) continue;
      best = numbers;
      columns_.separator = candidate.separator;
      columns_.decimalComma = decimalComma;
      columns_.cells = cells_.count;
    }
    return best > 0;
  }

  // The old Tektronix layout: "Record Length" and its value in the first
  // cells, the time and the value in the fourth and fifth, on every row.
  bool TektronixClassic(std::string_view line) {
    Split(line, Separator::Comma, cells_);
    if (cells_.count < 5 || Lower(cells_.cell[0]) != "record length") return false;
    double value = 0;
    if (ParseNumber(cells_.cell[3], false, value) != NumberKind::Number ||
        ParseNumber(cells_.cell[4], false, value) != NumberKind::Number)
      return false;
    capture_.layout = CaptureLayout::TektronixClassic;
    columns_.separator = Separator::Comma;
    columns_.time = 3;
    columns_.values = {4};
    columns_.cells = 6;
    AddChannel("CH1", {});
    tektronixPairs_ = true;
    return true;
  }

  void AddChannel(std::string name, Unit unit) {
    CaptureChannel channel;
    channel.name = std::move(name);
    channel.unit = std::string(unit.si);
    capture_.channels.push_back(std::move(channel));
    factors_.push_back(unit.si.empty() ? 1 : unit.factor);
    sums_.emplace_back().buckets.resize(1);  // the current bucket
  }

  // The names, units and settings above the first row of values.
  bool Recognise() {
    std::vector<const HeaderEntry*> lines;
    bool veltrane = false;
    for (const HeaderEntry& entry : header_) {
      const std::string_view text = Trim(entry.text);
      if (text.empty()) continue;
      if (text.front() == '#') {
        veltrane = veltrane || text.substr(0, 10) == "# Veltrane";
        continue;
      }
      lines.push_back(&entry);
    }
    // The separator of the values splits the header too.
    std::vector<std::vector<std::string>> split;
    for (const HeaderEntry* entry : lines) {
      Split(entry->text, columns_.separator, cells_);
      std::vector<std::string> row;
      for (std::size_t i = 0; i < std::min(cells_.count, capture_text::kMaxCells); ++i)
        row.emplace_back(cells_.cell[i]);
      split.push_back(std::move(row));
    }
    const std::vector<std::string>* names = nullptr;
    const std::vector<std::string>* units = nullptr;
    std::size_t settingsEnd = split.size();
    if (!split.empty() && IsUnitsLine(split.back())) {
      units = &split.back();
      settingsEnd = split.size() - 1;
      if (split.size() >= 2 && IsNamesLine(split[split.size() - 2])) {
        names = &split[split.size() - 2];
        settingsEnd = split.size() - 2;
      }
    } else if (!split.empty() && IsNamesLine(split.back())) {
      names = &split.back();
      settingsEnd = split.size() - 1;
    }
    for (std::size_t i = 0; i < settingsEnd; ++i)
      if (split[i].size() >= 2) settings_[Lower(split[i][0])] = split[i][1];

    const std::string first = names && !names->empty() ? Lower((*names)[0]) : "";
    if (names && std::find_if(names->begin(), names->end(), [](const std::string& cell) {
                   return Lower(cell) == "start";
                 }) != names->end())
      return RecogniseRigol(*names, units);
    if (veltrane)
      capture_.layout = CaptureLayout::Veltrane;
    else if (first == "x-axis")
      capture_.layout = CaptureLayout::Keysight;
    else if (first == "time" && settingsEnd > 0)
      capture_.layout = CaptureLayout::TektronixPreamble;
    else if (!names && units && settingsEnd > 0)
      capture_.layout = CaptureLayout::Siglent;
    else if (names || units)
      capture_.layout = CaptureLayout::Table;
    else
      capture_.layout = CaptureLayout::BareColumns;

    columns_.time = 0;
    timeUnit_ = TimeUnit(names ? (*names)[0] : "", units && !units->empty() ? (*units)[0] : "");
    // A named column past the first row's cells is a channel too: that row
    // left its last cells empty.
    const std::size_t count = std::max(columns_.cells, names ? names->size() : 0);
    for (std::size_t i = 1; i < count; ++i) {
      const std::string nameCell = names && i < names->size() ? (*names)[i] : "";
      const std::string unitCell = units && i < units->size() ? (*units)[i] : "";
      if (i >= columns_.cells && nameCell.empty()) continue;
      columns_.values.push_back(i);
      AddNamedChannel(nameCell, unitCell, columns_.values.size());
    }
    columns_.cells = std::max(columns_.cells, columns_.values.back() + 1);
    return true;
  }

  // Rigol: "X,CH1,…,Start,Increment," above "Sequence,Volt,…,start,increment".
  bool RecogniseRigol(const std::vector<std::string>& names,
                      const std::vector<std::string>* units) {
    capture_.layout = CaptureLayout::Rigol;
    std::size_t start = 0;
    std::size_t increment = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (Lower(names[i]) == "start") start = i;
      if (Lower(names[i]) == "increment") increment = i;
    }
    if (!units || start >= units->size() || increment == 0 || increment >= units->size() ||
        ParseNumber((*units)[start], columns_.decimalComma, columns_.start) != NumberKind::Number ||
        ParseNumber((*units)[increment], columns_.decimalComma, columns_.increment) !=
            NumberKind::Number ||
        !(columns_.increment > 0))
      return Refuse(lineNumber_ - 1, "le début et le pas des temps (Start, Increment) manquent");
    columns_.indexed = true;
    timeUnit_ = {"s", 1};
    for (std::size_t i = 1; i < start; ++i) {
      columns_.values.push_back(i);
      AddNamedChannel(names[i], i < units->size() ? (*units)[i] : "", i);
    }
    if (columns_.values.empty()) return Refuse(lineNumber_ - 2, "aucune voie dans l'en-tête");
    columns_.cells = start;
    return true;
  }

  // A channel from its header cells: the units line's unit, else the name's,
  // else the preamble's; named "CH" and its number when its name is a number,
  // a unit or none.
  void AddNamedChannel(const std::string& nameCell, const std::string& unitCell,
                       std::size_t number) {
    capture_text::NamedColumn column = SplitName(nameCell);
    Unit unit = ParseUnit(unitCell);
    if (unit.si.empty()) unit = column.unit;
    if (unit.si.empty()) unit = SettingUnit("vertical units");
    std::string name = column.name;
    // A unit for a name ("Time,Volt"): the unit, and no name.
    if (const Unit named = ParseUnit(name); !named.si.empty()) {
      if (unit.si.empty()) unit = named;
      name.clear();
    }
    const bool numbered =
        !name.empty() && name.find_first_not_of("0123456789") == std::string::npos;
    if (name.empty()) name = "CH" + std::to_string(number);
    if (numbered) name = "CH" + name;
    AddChannel(std::move(name), unit);
  }

  bool IsUnitsLine(const std::vector<std::string>& cells) const {
    bool unit = false;
    for (const std::string& cell : cells) {
      if (cell.empty()) continue;
      double value = 0;
      if (ParseNumber(cell, columns_.decimalComma, value) == NumberKind::Number) continue;
      if (Lower(cell) == "sequence") continue;
      if (ParseUnit(cell).si.empty()) return false;
      unit = true;
    }
    return unit;
  }

  bool IsNamesLine(const std::vector<std::string>& cells) const {
    if (cells.size() < 2 || IsPreambleKey(cells[0])) return false;
    double value = 0;
    return ParseNumber(cells[0], columns_.decimalComma, value) != NumberKind::Number;
  }

  // The time's unit: the units line's, the name's, the preamble's, else seconds.
  Unit TimeUnit(const std::string& nameCell, const std::string& unitCell) const {
    Unit unit = ParseUnit(unitCell);
    if (unit.si.empty()) unit = SplitName(nameCell).unit;
    if (unit.si.empty()) unit = SettingUnit("horizontal units");
    if (unit.si != "s") unit = {"s", 1};
    return unit;
  }

  // A unit from the preamble: "V", or Siglent's "CH1:V".
  Unit SettingUnit(const std::string& key) const {
    const auto found = settings_.find(key);
    if (found == settings_.end()) return {};
    std::string_view text = found->second;
    const std::size_t colon = text.rfind(':');
    if (colon != std::string_view::npos) text.remove_prefix(colon + 1);
    return ParseUnit(text);
  }

  // The pairs beside the values of the old Tektronix layout.
  void TektronixPair() {
    if (cells_.count < 2) return;
    const std::string key = Lower(cells_.cell[0]);
    if (key.empty()) return;
    settings_[key] = std::string(cells_.cell[1]);
    if (key == "source" && !cells_.cell[1].empty())
      capture_.channels[0].name = std::string(cells_.cell[1]);
    if (key == "vertical units") {
      const Unit unit = ParseUnit(cells_.cell[1]);
      capture_.channels[0].unit = std::string(unit.si);
      factors_[0] = unit.si.empty() ? 1 : unit.factor;
    }
    if (key == "horizontal units") timeUnit_ = TimeUnit("", std::string(cells_.cell[1]));
  }

  // Written by hand for speed, with the numbers read by std::from_chars:
  // this runs once per row of the file.
  bool DataLine(std::string_view line, std::size_t number) {
    Split(line, columns_.separator, cells_);
    if (cells_.count == 0) {
      if (HasControlByte(line)) return Refuse(number, kNotText);
      return true;
    }
    lastDataLine_ = number;
    if (cells_.count > columns_.cells) {
      if (HasControlByte(line)) return Refuse(number, kNotText);
      if (cells_.count > capture_text::kMaxCells) return Refuse(number, "trop de colonnes");
      return Refuse(number, std::to_string(cells_.count) + " colonnes au lieu de " +
                                std::to_string(columns_.cells));
    }
    if (tektronixPairs_ && number <= 32) TektronixPair();
    if (rows_ == limits_.maxRows)
      return Refuse(number,
                    "le fichier dépasse " + std::to_string(limits_.maxRows) + " lignes de valeurs");
    double t = 0;
    if (columns_.time >= cells_.count || cells_.cell[columns_.time].empty())
      return Refuse(number, "le temps manque");
    if (!columns_.indexed || !Index(cells_.cell[columns_.time], t)) {
      if (!Number(cells_.cell[columns_.time], number, t)) return false;
    }
    if (columns_.indexed) t = columns_.start + t * columns_.increment;
    if (rows_ > 0 && !(t > lastTime_))
      return Refuse(number, t == lastTime_ ? "le temps se répète" : "le temps recule");
    lastTime_ = t;
    if (rows_ == 0) firstTime_ = t;
    const bool keep = rows_ % keepStride_ == 0;
    if (keep) keptTimes_.push_back(t);
    if (inBucket_ == bucketRows_) {
      if (bucket_ + 1 == limits_.drawPoints / 2) MergeBuckets();
      ++bucket_;
      for (ChannelSums& sums : sums_) sums.buckets.emplace_back();
      inBucket_ = 0;
    }
    ++inBucket_;
    for (std::size_t c = 0; c < columns_.values.size(); ++c) {
      const std::size_t cell = columns_.values[c];
      ChannelSums& sums = sums_[c];
      double v = NAN;
      if (cell < cells_.count && !cells_.cell[cell].empty()) {
        if (!Number(cells_.cell[cell], number, v)) return false;
        ++sums.count;
        sums.minimum = std::min(sums.minimum, v);
        sums.maximum = std::max(sums.maximum, v);
        ChannelSums::Bucket& b = sums.buckets.back();
        if (v < b.low.v) b.low = {t, v};
        if (v > b.high.v) b.high = {t, v};
      }
      if (keep) sums.kept.push_back(v);
    }
    ++rows_;
    if (keep && keptTimes_.size() == limits_.fitSamples) HalveKept();
    return true;
  }

  // A sample index read as a whole number, a third of a Rigol row's
  // reading when read as a double; false for any other text.
  static bool Index(std::string_view cell, double& value) {
    long long index = 0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), index);
    if (error != std::errc() || end != cell.data() + cell.size()) return false;
    value = double(index);
    return true;
  }

  bool Number(std::string_view cell, std::size_t number, double& value) {
    switch (ParseNumber(cell, columns_.decimalComma, value)) {
      case NumberKind::Number:
        return true;
      case NumberKind::NotFinite:
        return Refuse(number, Quoted(cell) + " n'est pas une valeur finie");
      case NumberKind::NotNumber:
        break;
    }
    if (HasControlByte(cell)) return Refuse(number, kNotText);
    return Refuse(number, Quoted(cell) + " n'est pas un nombre");
  }

  // Twice as many rows a bucket, half as many buckets, every one full.
  void MergeBuckets() {
    for (ChannelSums& sums : sums_) {
      const std::size_t half = sums.buckets.size() / 2;
      for (std::size_t k = 0; k < half; ++k) {
        ChannelSums::Bucket merged = sums.buckets[2 * k];
        const ChannelSums::Bucket& next = sums.buckets[2 * k + 1];
        if (next.low.v < merged.low.v) merged.low = next.low;
        if (next.high.v > merged.high.v) merged.high = next.high;
        sums.buckets[k] = merged;
      }
      sums.buckets.resize(half);
    }
    bucket_ = sums_.empty() ? 0 : sums_[0].buckets.size() - 1;
    bucketRows_ *= 2;
  }

  // Every other kept row goes, and the stride doubles.
  void HalveKept() {
    auto halve = [](auto& v) {
      for (std::size_t k = 0; 2 * k < v.size(); ++k) v[k] = v[2 * k];
      v.resize((v.size() + 1) / 2);
    };
    halve(keptTimes_);
    for (ChannelSums& sums : sums_) halve(sums.kept);
    keepStride_ *= 2;
  }

  void Summarise() {
    capture_.rows = rows_;
    const double timeFactor = timeUnit_.factor;
    capture_.timeFirst = firstTime_ * timeFactor;
    capture_.timeLast = lastTime_ * timeFactor;
    std::vector<CaptureChannel> kept;
    for (std::size_t c = 0; c < sums_.size(); ++c) {
      ChannelSums& sums = sums_[c];
      if (sums.count == 0) continue;  // an empty column (the program's I0 in RC)
      CaptureChannel& channel = capture_.channels[c];
      const double f = factors_[c];
      channel.count = sums.count;
      channel.minimum = sums.minimum * f;
      channel.maximum = sums.maximum * f;
      channel.points.reserve(2 * sums.buckets.size());
      for (const ChannelSums::Bucket& b : sums.buckets) {
        if (!(b.low.v <= b.high.v)) continue;
        const CapturePoint low{b.low.t * timeFactor, b.low.v * f};
        const CapturePoint high{b.high.t * timeFactor, b.high.v * f};
        if (b.low.t == b.high.t) {
          channel.points.push_back(low);
        } else if (b.low.t < b.high.t) {
          channel.points.push_back(low);
          channel.points.push_back(high);
        } else {
          channel.points.push_back(high);
          channel.points.push_back(low);
        }
      }
      for (std::size_t k = 0; k < sums.kept.size(); ++k)
        if (!std::isnan(sums.kept[k]))
          channel.fitSamples.push_back({keptTimes_[k] * timeFactor, sums.kept[k] * f});
      sums = {};
      channel.step = DetectStep(channel.fitSamples);
      kept.push_back(std::move(channel));
    }
    capture_.channels = std::move(kept);
    capture_.channel = 0;
    for (std::size_t c = 0; c < capture_.channels.size(); ++c)
      if (capture_.channels[c].Changes()) {
        capture_.channel = c;
        break;
      }
  }

  CaptureLimits limits_;
  Capture capture_;
  Refusal refusal_;
  std::size_t lineNumber_ = 0;
  std::size_t nonBlankLines_ = 0;
  std::size_t lastHeaderLine_ = 0;
  std::size_t lastDataLine_ = 0;
  std::size_t headerBytes_ = 0;
  bool started_ = false;
  bool tektronixPairs_ = false;
  std::vector<HeaderEntry> header_;
  std::map<std::string, std::string> settings_;
  Columns columns_;
  Cells cells_;
  Unit timeUnit_{"s", 1};
  std::vector<double> factors_;
  std::vector<ChannelSums> sums_;
  std::size_t rows_ = 0;
  double firstTime_ = 0;
  double lastTime_ = 0;
  std::size_t bucket_ = 0;
  std::size_t bucketRows_ = 1;
  std::size_t inBucket_ = 0;
  std::size_t keepStride_ = 1;
  std::vector<double> keptTimes_;
};

std::string RefusalText(const std::string& name, const Refusal& refusal) {
  std::string text = "Impossible de lire « " + name + " » : ";
  if (refusal.line > 0) text += "ligne " + std::to_string(refusal.line) + " : ";
  return text + refusal.reason;
}

LineReader::LineReader(const std::string& name, const CaptureLimits& limits)
    : reader_(std::make_unique<Reader>(name, limits)) {}

LineReader::~LineReader() = default;

std::size_t LineReader::Feed(std::string_view text, bool last, bool& ok) {
  std::size_t start = 0;
  ok = true;
  while (start < text.size()) {
    const void* found = std::memchr(text.data() + start, '\n', text.size() - start);
    if (!found) break;
    const std::size_t end = std::size_t(static_cast<const char*>(found) - text.data());
    if (!reader_->Line(text.substr(start, end - start))) {
      ok = false;
      return 0;
    }
    start = end + 1;
  }
  if (last && start < text.size()) {
    ok = reader_->Line(text.substr(start));
    start = text.size();
  }
  return text.size() - start;
}

bool LineReader::Finish() { return reader_->Finish(); }

const Refusal& LineReader::refusal() const { return reader_->refusal(); }

Capture LineReader::TakeCapture() { return reader_->TakeCapture(); }

}  // namespace model::capture_reading

namespace model {

const char* CaptureLayoutName(CaptureLayout layout) {
  switch (layout) {
    case CaptureLayout::Rigol:
      return "Rigol DS1000Z";
    case CaptureLayout::Keysight:
      return "Keysight InfiniiVision";
    case CaptureLayout::TektronixClassic:
      return "Tektronix TBS1000 / TDS2000";
    case CaptureLayout::TektronixPreamble:
      return "Tektronix";
    case CaptureLayout::Siglent:
      return "Siglent SDS";
    case CaptureLayout::Veltrane:
      return "Veltrane";
    case CaptureLayout::Table:
      return "tableau de valeurs";
    case CaptureLayout::BareColumns:
      return "colonnes de nombres";
  }
  return "";
}

}  // namespace model
