#pragma once
// Random sessions of use: picks, among the controls of both windows that are
// enabled and visible at that moment, one control and one real user gesture
// on it, and performs it. The choices come from one std::mt19937 seeded once,
// and the controls are found by walking the widgets in creation order, so a
// seed alone replays the same session; controls added later are drawn too.

#include <QAbstractSlider>
#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWheelEvent>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "support/user_input.h"
#include "widgets/edit.h"
#include "widgets/image.h"
#include "widgets/label.h"
#include "widgets/scroll_bar.h"

namespace session {

/// A text typed into a value edit, and whether the edits read it as a number:
/// an empty text stands for 1 (R, L, C) or 0 (E, i0, uc0); blanks around it,
/// a comma or a full stop typed as one, a lone separator beside a digit and
/// an exponent whose value underflows to 0 are numbers; a value too large for
/// a double is not.
struct Entry {
  const char* text;
  bool number;
};

/// Good, bad and extreme entries.
inline constexpr std::array<Entry, 20> kEntries = {{
    {"", true},       {"0", true},     {"00", true},     {"0,4", true},  {"1E300", true},
    {"-1E300", true}, {"1E308", true}, {"-1E308", true}, {"abc", false}, {"2,5", true},
    {"  7 ", true},   {"1.5", true},   {"1E400", false}, {"-7,5", true}, {"150", true},
    {"0,125", true},  {"-", false},    {",5", true},     {"5,", true},   {"1E-400", true},
}};

/// True for the entries of the table that are not numbers; every other text
/// an edit can hold (a good entry, or one the program wrote) is a number.
inline bool IsBadEntry(const QString& text) {
  for (const Entry& entry : kEntries)
    if (!entry.number && text == QLatin1String(entry.text)) return true;
  return false;
}

/// What one action did, for the replay list and for the checks.
struct Performed {
  std::string line;           ///< readable, e.g. "type '1E300' + Enter in Edit_Valeur_E"
  QWidget* target = nullptr;  ///< the control acted on
  bool applied = false;       ///< Enter or a double-click on a value edit
  QString appliedText;        ///< the edit's text when it was applied
};

/// Drives the two windows of one main window with a fixed seed.
class SessionDriver {
 public:
  SessionDriver(QWidget& root, QWidget& oscillo, std::uint32_t seed)
      : root_(root), oscillo_(oscillo), random_(seed) {}

  /// Chooses one enabled, visible control and one gesture on it, performs
  /// it and lets the pending events (paint requests) run, as the event loop
  /// does between two user actions.
  Performed Next() {
    const Targets targets = FindTargets();
    Performed done;
    // Each kind of control gets its share whatever the number of its
    // members, so that the six edits are not drowned by the 35 scale
    // buttons.
    for (;;) {
      switch (Pick(8)) {
        case 0:
          if (targets.pushButtons.empty()) continue;
          done = ClickPush(PickOne(targets.pushButtons));
          break;
        case 1:
          if (targets.radioButtons.empty()) continue;
          done = ActOnRadio(PickOne(targets.radioButtons));
          break;
        case 2:
          if (targets.checkBoxes.empty()) continue;
          done = ClickIndicator(PickOne(targets.checkBoxes));
          break;
        case 3:
        case 4:
          if (targets.sliders.empty()) continue;
          done = ActOnSlider(PickOne(targets.sliders));
          break;
        case 5:
        case 6:
          if (targets.valueEdits.empty()) continue;
          done = TypeAndApply(PickOne(targets.valueEdits));
          break;
        default:
          if (targets.pictures.empty()) continue;
          // Pictures and labels take clicks too, but rarely matter.
          if (Pick(3) != 0) continue;
          done = ClickPush(PickOne(targets.pictures));
          break;
      }
      break;
    }
    QCoreApplication::processEvents();
    return done;
  }

 private:
  struct Targets {
    std::vector<QPushButton*> pushButtons;
    std::vector<QRadioButton*> radioButtons;
    std::vector<QCheckBox*> checkBoxes;
    std::vector<QAbstractSlider*> sliders;
    std::vector<widgets::TEdit*> valueEdits;
    std::vector<QWidget*> pictures;
  };

  Targets FindTargets() const {
    Targets t;
    for (QWidget* w : root_.findChildren<QWidget*>()) {
      if (!w->isVisible() || !w->isEnabled()) continue;
      if (auto* b = qobject_cast<QPushButton*>(w)) {
        t.pushButtons.push_back(b);
      } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
        t.radioButtons.push_back(r);
      } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
        t.checkBoxes.push_back(c);
      } else if (auto* s = qobject_cast<QAbstractSlider*>(w)) {
        t.sliders.push_back(s);
      } else if (auto* e = qobject_cast<widgets::TEdit*>(w)) {
        if (!e->isReadOnly()) t.valueEdits.push_back(e);
      } else if (qobject_cast<widgets::TImage*>(w) || qobject_cast<widgets::TLabel*>(w)) {
        t.pictures.push_back(w);
      }
    }
    return t;
  }

  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
  int PickIn(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  template <typename T>
  T* PickOne(const std::vector<T*>& from) {
    return from[std::size_t(Pick(int(from.size())))];
  }

  /// The control's name, with the window it lies in.
  std::string Name(const QWidget* w) const {
    const std::string name = w->objectName().isEmpty() ? std::string(w->metaObject()->className())
                                                       : w->objectName().toStdString();
    return oscillo_.isAncestorOf(w) ? "Oscillo." + name : name;
  }

  static Performed Acted(std::string line, QWidget* target) {
    Performed done;
    done.line = std::move(line);
    done.target = target;
    return done;
  }

  Performed ClickPush(QWidget* w) {
    input::Click(w);
    return Acted("click " + Name(w), w);
  }

  /// A click inside the indicator the style draws for a check box or a radio
  /// button.
  Performed ClickIndicator(QAbstractButton* w) {
    QStyleOptionButton option;
    option.initFrom(w);
    const auto element = qobject_cast<QRadioButton*>(w) ? QStyle::SE_RadioButtonIndicator
                                                        : QStyle::SE_CheckBoxIndicator;
    const QRect indicator = w->style()->subElementRect(element, &option, w);
    input::Click(w, indicator.center());
    return Acted("click " + Name(w), w);
  }

  /// Mostly a click; sometimes an arrow key, which selects the next enabled
  /// button of the group.
  Performed ActOnRadio(QRadioButton* w) {
    if (Pick(4) != 0) return ClickIndicator(w);
    const bool down = Pick(2) == 0;
    input::KeyClick(w, down ? Qt::Key_Down : Qt::Key_Up);
    return Acted(std::string(down ? "key Down on " : "key Up on ") + Name(w), w);
  }

  Performed ActOnSlider(QAbstractSlider* w) {
    static constexpr std::array<std::pair<QAbstractSlider::SliderAction, const char*>, 6> kActions{
        {{QAbstractSlider::SliderSingleStepAdd, "arrow step +"},
         {QAbstractSlider::SliderSingleStepSub, "arrow step -"},
         {QAbstractSlider::SliderPageStepAdd, "page step +"},
         {QAbstractSlider::SliderPageStepSub, "page step -"},
         {QAbstractSlider::SliderToMinimum, "to minimum"},
         {QAbstractSlider::SliderToMaximum, "to maximum"}}};
    auto* bar = dynamic_cast<widgets::TScrollBar*>(w);
    const int choice = Pick(bar ? 11 : 9);
    if (choice < 6) {
      const auto& [action, label] = kActions[std::size_t(choice)];
      w->triggerAction(action);
      return Acted(std::string(label) + " on " + Name(w), w);
    }
    if (choice < 8) return Drag(w);
    if (choice == 8) return Wheel(w);
    // A mouse click on an arrow or in the track of a scroll bar.
    static constexpr std::array<std::pair<QStyle::SubControl, const char*>, 4> kParts{
        {{QStyle::SC_ScrollBarAddLine, "add arrow"},
         {QStyle::SC_ScrollBarSubLine, "sub arrow"},
         {QStyle::SC_ScrollBarAddPage, "add track"},
         {QStyle::SC_ScrollBarSubPage, "sub track"}}};
    const auto& [part, label] = kParts[std::size_t(Pick(4))];
    const QRect where = input::BarPart(bar, part);
    if (where.isEmpty()) return Drag(w);  // the thumb covers that part of the track
    input::Click(bar, where.center());
    return Acted(std::string("mouse click on the ") + label + " of " + Name(w), w);
  }

  /// One notch of the mouse wheel over the control, up or down.
  Performed Wheel(QAbstractSlider* w) {
    const bool up = Pick(2) == 0;
    const QPointF where = QRectF(w->rect()).center();
    QWheelEvent wheel(where, w->mapToGlobal(where), QPoint(), QPoint(0, up ? 120 : -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &wheel);
    return Acted(std::string(up ? "wheel up on " : "wheel down on ") + Name(w), w);
  }

  /// Holds the thumb and moves it through a few positions to a target: an
  /// end of the range, or anywhere in it.
  Performed Drag(QAbstractSlider* w) {
    const int from = w->sliderPosition();
    int to = 0;
    switch (Pick(4)) {
      case 0:
        to = w->minimum();
        break;
      case 1:
        to = w->maximum();
        break;
      default:
        to = PickIn(w->minimum(), w->maximum());
        break;
    }
    const int moves = PickIn(1, 3);
    w->setSliderDown(true);
    for (int i = 1; i <= moves; ++i)
      w->setSliderPosition(from + int((std::int64_t(to) - from) * i / moves));
    w->setSliderDown(false);
    return Acted("drag " + Name(w) + " from " + std::to_string(from) + " to " + std::to_string(to),
                 w);
  }

  /// Selects all, types an entry of the table, then applies it by Enter or
  /// by a double-click.
  Performed TypeAndApply(widgets::TEdit* edit) {
    const char* entry = kEntries[std::size_t(Pick(int(kEntries.size())))].text;
    input::TypeInto(edit, QString::fromUtf8(entry));
    Performed done = Acted("", edit);
    done.applied = true;
    done.appliedText = edit->text();
    const bool byEnter = Pick(2) == 0;
    if (byEnter) {
      input::PressEnter(edit);
    } else {
      input::DoubleClick(edit);
    }
    done.line = "type '" + std::string(entry) +
                (byEnter ? "' + Enter in " : "' + double-click in ") + Name(edit);
    return done;
  }

  QWidget& root_;
  QWidget& oscillo_;
  std::mt19937 random_;
};

}  // namespace session
