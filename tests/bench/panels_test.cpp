// The plot's panels: the figures held to a ratio apart from those held to a
// time, so that spanone's and the launcher's large ratios never stretch the
// ratio axis, and a millisecond range cut at the axis's end is marked with
// its real lowest value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panels.h"
#include "support/row_name.h"

namespace {

using zybench::Bar;
using zybench::Panels;
using zybench::Row;
using zybench::Section;

Row timed(const std::string& program, std::vector<double> times, std::vector<double> baseline) {
  Row r;
  r.program = program;
  r.times = times;
  r.baseline_times = baseline;
  r.peak_rss_kib = 1024;
  return r;
}

// As measured: spanone and the launcher run in milliseconds over a
// baseline of a fraction of that, so their ratios are large.
std::vector<Row> a_run(std::vector<double> launcher_times) {
  Row launcher = timed("spangrow.exe", launcher_times, {0.0020, 0.0020, 0.0020});
  launcher.is_launcher = true;
  return {timed("spanone", {0.050, 0.052, 0.049}, {0.0033, 0.0034, 0.0035}),
          timed("spanmix", {10.5, 10.6, 10.4}, {10.0, 10.0, 10.0}),
          timed("spanslow", {21.0, 21.8, 21.4}, {20.0, 20.0, 20.0}), launcher};
}

std::vector<std::string> labels(const std::vector<Bar>& bars) {
  std::vector<std::string> out;
  for (const Bar& b : bars) out.push_back(b.label);
  return out;
}

TEST(PlotPanels, RatioTargetsAndTimeTargetsAreOnPanelsOfTheirOwn) {
  const Panels p = zybench::plot_panels({Section{"native", "", a_run({0.0025, 0.0026, 0.0024})}});
  EXPECT_EQ(labels(p.ratios),
            (std::vector<std::string>{"spanmix\\n<= 1.15 x", "spanslow\\n<= 1.10 x"}));
  EXPECT_EQ(labels(p.times), (std::vector<std::string>{"spanone whole run\\n< 100 ms",
                                                      "launcher adds\\n< 5 ms"}));
  for (const Bar& b : p.ratios) {
    EXPECT_LT(b.high, 1.2) << b.label;
    ASSERT_NE(b.verdict, nullptr) << b.label;
  }
  EXPECT_NEAR(p.times[0].median, 50, 1e-9);
  EXPECT_NEAR(p.times[1].median, 0.5, 1e-9);
}

TEST(PlotPanels, AWineSectionKeepsThePanelsApartWithoutTargets) {
  const Panels p = zybench::plot_panels({Section{"native", "", a_run({0.0025, 0.0026, 0.0024})},
                                         Section{"wine", "", a_run({0.0125, 0.013, 0.012})}});
  EXPECT_EQ(labels(p.ratios), (std::vector<std::string>{"spanmix\\nnative\\n<= 1.15 x",
                                                       "spanslow\\nnative\\n<= 1.10 x",
                                                       "spanmix\\nwine", "spanslow\\nwine"}));
  ASSERT_EQ(p.times.size(), 4u);
  EXPECT_EQ(p.times[3].label, "launcher adds\\nwine");
  EXPECT_EQ(p.times[3].verdict, nullptr);
  EXPECT_EQ(p.times[3].limit, 0);
}

struct CutRow {
  const char* name;
  std::vector<double> launcher_times;  // against a baseline of 2 ms each
  bool cut;
  double low, lowest;  // milliseconds
};

void PrintTo(const CutRow& r, std::ostream* os) { *os << r.name; }

const CutRow kCutRows[] = {
    {"AllAboveTheAxisEnd", {0.0025, 0.0026, 0.0024}, false, 0.4, 0.4},
    {"OnePairAddsLessThanNothing", {0.0025, 0.0017, 0.0024}, true, 0.01, -0.3},
    {"OnePairAddsNothing", {0.0025, 0.0020, 0.0024}, true, 0.01, 0},
    {"JustAboveTheAxisEnd", {0.0025, 0.00202, 0.0024}, false, 0.02, 0.02},
};

class PlotCut : public ::testing::TestWithParam<CutRow> {};

TEST_P(PlotCut, ARangeBelowTheAxisEndIsCutThereAndMarked) {
  const CutRow& c = GetParam();
  const Panels p = zybench::plot_panels({Section{"native", "", a_run(c.launcher_times)}});
  ASSERT_EQ(p.times.size(), 2u);
  const Bar& launcher = p.times[1];
  EXPECT_EQ(launcher.cut, c.cut);
  EXPECT_NEAR(launcher.low, c.low, 1e-6);
  EXPECT_NEAR(launcher.lowest, c.lowest, 1e-6);
  EXPECT_FALSE(p.times[0].cut);
}

INSTANTIATE_TEST_SUITE_P(Launcher, PlotCut, ::testing::ValuesIn(kCutRows), zytest::RowName());

}  // namespace
