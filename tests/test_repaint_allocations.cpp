// Memory allocations on the repaint path: a tabulation and a repaint cycle
// allocate nothing; a cycle that writes a new legend only pays for laying
// that text out once; a group box's frame does not lay out its whole clip.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "app/form1.h"
#include "model/circuit_state.h"
#include "model/curve_tables.h"
#include "scope/form_oscillo.h"
#include "scope/oscillo_state.h"
#include "support/app_recorder.h"
#include "support/heap_in_use.h"
#include "widgets/edit.h"
#include "widgets/form.h"
#include "widgets/group_box.h"
#include "widgets/scroll_bar.h"

namespace {

bool counting = false;
long allocations = 0;
std::size_t largest = 0;  // the largest block asked for while counting

void Count(std::size_t size) {
  if (!counting) return;
  ++allocations;
  largest = std::max(largest, size);
}

}  // namespace

// The address sanitizer owns the allocator: there the allocations are not
// counted and the tests say so.
#if !VELTRANE_ADDRESS_SANITIZER
constexpr bool kCounting = true;

// Every allocation of this executable goes through here: C++ allocations,
// and Qt's containers and strings, which allocate with malloc.
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* malloc(std::size_t size) {
  Count(size);
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  Count(count * size);
  return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
  Count(size);
  return __libc_realloc(p, size);
}
}

namespace {

void* Allocate(std::size_t size) {
  Count(size);
  if (void* p = __libc_malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#else
constexpr bool kCounting = false;
#endif

namespace {

template <typename F>
long AllocationsOf(F&& body) {
  allocations = 0;
  largest = 0;
  counting = true;
  body();
  counting = false;
  return allocations;
}

template <typename F>
std::size_t LargestAllocationOf(F&& body) {
  AllocationsOf(body);
  return largest;
}

TEST(RepaintAllocations, ATabulationAllocatesNothing) {
  if (!kCounting) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
  const model::TabulationSettings settings{401.0 / 160, 1.0, 30.0, 0, 0.05, 401, 321, 100};
  model::CircuitState state;
  model::SetStartValues(state);
  for (const auto kind :
       {model::CircuitKind::RL, model::CircuitKind::RC, model::CircuitKind::RLC}) {
    model::CurveTables tables;
    EXPECT_EQ(AllocationsOf([&] { model::Tabulate(state, kind, settings, tables); }), 0);
  }
  state.Valeur_R = 20;  // underdamped
  model::RecomputeCoefficients(state);
  model::CurveTables tables;
  EXPECT_EQ(
      AllocationsOf([&] { model::Tabulate(state, model::CircuitKind::RLC, settings, tables); }), 0);
}

// What a cycle that writes a new text may allocate: Qt lays the text out
// once, with allocations of its own; the next cycles copy it.
constexpr long kNewTextBudget = 64;

TEST(RepaintAllocations, ARepaintAllocatesNothingAndANewLegendOnlyItsLayout) {
  if (!kCounting) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
  AppRecorder recorder;
  app::TForm1 form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  scope::TFormOscillo& oscillo = *form.Oscillo;
  for (auto* box : {oscillo.CheckBox_I, oscillo.CheckBox_RI, oscillo.CheckBox_LI,
                    oscillo.CheckBox_I0, oscillo.CheckBox_Uc0})
    box->SetChecked(true);
  oscillo.CheckBox_On->SetChecked(true);

  long worstRepaint = 0, worstStep = 0;
  for (int column : {0, 37, 200, 400}) {
    // A cursor step writes a new tracking text.
    const long step = AllocationsOf([&] { oscillo.ScrollBar_Tracking->SetPosition(column); });
    const long repaint = AllocationsOf([&] { oscillo.OnPaint(); });
    worstStep = std::max(worstStep, step);
    worstRepaint = std::max(worstRepaint, repaint);
  }
  const long tabulation = AllocationsOf([&] { oscillo.TableauCourbes(); });
  std::printf(
      "allocations: repaint cycle %ld, cursor step with a new read-out %ld, tabulation %ld\n",
      worstRepaint, worstStep, tabulation);
  RecordProperty("cycle_allocations", int(worstRepaint));
  RecordProperty("new_text_step_allocations", int(worstStep));
  EXPECT_EQ(tabulation, 0);
  EXPECT_EQ(worstRepaint, 0);
  EXPECT_LE(worstStep, kNewTextBudget);
  EXPECT_TRUE(recorder.errors.empty());
}

// A tall group box holding bars and edits, which paint their whole
// rectangle, as GroupBox1 holds the component bars and value edits: the
// box's clip is its area less theirs, many rectangles. Qt's raster engine
// lays out such a clip as spans, rows times rectangles, before it fills
// through it; the frame's one-pixel sides and the caption must lay out only
// their own part of it.
TEST(RepaintAllocations, AGroupBoxPaintsWithoutLayingOutItsWholeClip) {
  if (!kCounting) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
  widgets::TForm form;
  form.resize(400, 760);
  widgets::TGroupBox group(QStringLiteral("Valeurs des éléments"), form.Client());
  group.setGeometry(0, 0, 380, 740);
  std::vector<std::unique_ptr<QWidget>> children;
  for (int i = 0; i < 8; ++i) {
    children.push_back(std::make_unique<widgets::TScrollBar>(Qt::Vertical, &group));
    children.back()->setGeometry(12 + 44 * i, 24, 17, 300 + 40 * i);
    children.push_back(std::make_unique<widgets::TEdit>(QStringLiteral("100"), &group));
    children.back()->setGeometry(12 + 44 * i, 360 + 40 * i, 40, 21);
  }
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  ASSERT_TRUE(children[0]->testAttribute(Qt::WA_OpaquePaintEvent));
  const std::size_t biggest = LargestAllocationOf([&] { group.repaint(); });
  // The whole clip would take 16 bytes a span, for each of the box's 740 rows
  // times its rectangles, above 200 KiB here; a strip's part, a few rows or a
  // few rectangles.
  EXPECT_LT(biggest, std::size_t(48 * 1024)) << "the group box laid out its whole clip";
}

}  // namespace
