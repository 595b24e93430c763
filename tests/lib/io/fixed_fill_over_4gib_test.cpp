// The fill of fixed variables of more than 4 GiB, counted rather than
// written: zy_enddef runs with every transfer and size change pretended, and
// the fill writes it made (every write past the header at offset 0) must
// cover each variable's bytes exactly once, in one run without a gap, past
// byte 2**32 included.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/zy_test_util.h"
#include "common/io_watch.h"
#include "support/row_name.h"
#include "support/temp_dir.h"

namespace zytest {
namespace {

struct FixedVariable {
  int type;
  std::size_t rows, cols;
  std::uint64_t bytes() const { return std::uint64_t{rows} * cols * (type == ZY_TYPE_SHORT ? 2 : 1); }
};

struct FillCase {
  std::string name;
  int format;
  std::vector<FixedVariable> vars;  // in the order of definition, so of the file
};

std::ostream& operator<<(std::ostream& os, const FillCase& c) { return os << c.name; }

// 1024 x 2097153 shorts and 2048 x 2097153 bytes are 2**32 + 2048 bytes each;
// a short variable behind the bytes begins past 2**32, which only the 64-bit
// offset format can hold.
const FillCase kCases[] = {
    {"Format1_Short1024x2097153", 1, {{ZY_TYPE_SHORT, 1024, 2097153}}},
    {"Format2_Short1024x2097153", 2, {{ZY_TYPE_SHORT, 1024, 2097153}}},
    {"Format1_Byte2048x2097153", 1, {{ZY_TYPE_BYTE, 2048, 2097153}}},
    {"Format2_Byte2048x2097153", 2, {{ZY_TYPE_BYTE, 2048, 2097153}}},
    {"Format2_ShortsBehindBytesOver4GiB", 2, {{ZY_TYPE_BYTE, 2048, 2097153}, {ZY_TYPE_SHORT, 1, 3}}},
};

class FixedFillOver4GiB : public ::testing::TestWithParam<FillCase> {};

TEST_P(FixedFillOver4GiB, WritesEveryByteOnceInOneRun) {
  const FillCase& c = GetParam();
  TempDir tmp;
  int id;
  // Mode 0 makes the default format, the classic one unless a call changed it.
  ASSERT_ZY(zy_set_default_format(ZY_FORMAT_CLASSIC, nullptr));
  const int mode = c.format == ZY_FORMAT_64BIT_OFFSET ? ZY_MODE_64BIT_OFFSET : ZY_MODE_OVERWRITE;
  ASSERT_ZY(zy_create(tmp.path("fill.zy").c_str(), mode, &id));
  std::uint64_t expected = 0;
  for (std::size_t v = 0; v < c.vars.size(); ++v) {
    const std::string suffix = std::to_string(v);
    int dims[2], var;
    ASSERT_ZY(zy_def_dim(id, ("r" + suffix).c_str(), c.vars[v].rows, &dims[0]));
    ASSERT_ZY(zy_def_dim(id, ("c" + suffix).c_str(), c.vars[v].cols, &dims[1]));
    ASSERT_ZY(zy_def_var(id, ("v" + suffix).c_str(), c.vars[v].type, 2, dims, &var));
    expected += c.vars[v].bytes();  // each size a multiple of the data alignment but the last
  }
  std::vector<IoCall> fill;
  {
    IoRules pretend;
    pretend.fake = true;
    pretend.fake_size = true;
    IoWatch watch(pretend);
    const int enddef = zy_enddef(id);
    const int close = zy_close(id);
    ASSERT_ZY(enddef);
    ASSERT_ZY(close);
    for (const IoCall& w : watch.writes())
      if (w.offset > 0) fill.push_back(w);
  }
  ASSERT_FALSE(fill.empty());
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < fill.size(); ++i) {
    total += fill[i].n;
    if (i > 0) {
      ASSERT_EQ(fill[i].offset, fill[i - 1].offset + fill[i - 1].n) << "fill write " << i;
    }
  }
  EXPECT_EQ(total, expected);
  EXPECT_GT(fill.back().offset + fill.back().n, std::uint64_t{1} << 32);
}

INSTANTIATE_TEST_SUITE_P(Shapes, FixedFillOver4GiB, ::testing::ValuesIn(kCases), RowName());

}  // namespace
}  // namespace zytest
