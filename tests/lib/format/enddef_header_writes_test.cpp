// What zy_enddef writes at offset 0: the whole header once and, only when
// it filled fixed data (the header marked that fill as running), the
// prefix a second time with the mark cleared.
#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <string>
#include <vector>

#include "common/zy_test_util.h"
#include "common/io_watch.h"
#include "support/row_name.h"
#include "support/temp_dir.h"

namespace zytest {
namespace {

struct EnddefWrites {
  const char* what;
  bool fixed, record;  // a fixed variable, a record variable
  int fill;
  std::vector<std::size_t> at_offset_0;  // the sizes written at offset 0, in order
};

std::ostream& operator<<(std::ostream& os, const EnddefWrites& c) { return os << c.what; }

// Format 1, dims n(3) and, with the record variable, rec; f short(n),
// r byte(rec, n): headers of 80, 100 and 124 bytes.
const EnddefWrites kCases[] = {
    {"fixed data with fill on", true, false, ZY_FILL_ON, {80, 20}},
    {"fixed data with fill off", true, false, ZY_FILL_OFF, {80}},
    {"record data alone with fill on", false, true, ZY_FILL_ON, {100}},
    {"fixed and record data with fill on", true, true, ZY_FILL_ON, {124, 20}},
};

class EnddefHeaderWrites : public ::testing::TestWithParam<EnddefWrites> {};

TEST_P(EnddefHeaderWrites, TheHeaderOnceAndThePrefixAgainOnlyAfterAFill) {
  const EnddefWrites& c = GetParam();
  TempDir tmp;
  int id, n, rec, var;
  ASSERT_ZY(zy_create(tmp.path("enddef.zy").c_str(), 0, &id));
  ASSERT_ZY(zy_set_fill(id, c.fill, nullptr));
  ASSERT_ZY(zy_def_dim(id, "n", 3, &n));
  if (c.record) ASSERT_ZY(zy_def_dim(id, "rec", ZY_UNLIMITED, &rec));
  if (c.fixed) ASSERT_ZY(zy_def_var(id, "f", ZY_TYPE_SHORT, 1, &n, &var));
  if (c.record) {
    const int ids[2] = {rec, n};
    ASSERT_ZY(zy_def_var(id, "r", ZY_TYPE_BYTE, 2, ids, &var));
  }
  std::vector<std::size_t> at_offset_0;
  {
    IoWatch watch;
    ASSERT_ZY(zy_enddef(id));
    for (const IoCall& w : watch.writes())
      if (w.offset == 0) at_offset_0.push_back(w.n);
  }
  EXPECT_EQ(c.at_offset_0, at_offset_0);
  ASSERT_ZY(zy_close(id));
}

INSTANTIATE_TEST_SUITE_P(Definitions, EnddefHeaderWrites, ::testing::ValuesIn(kCases),
                         zytest::RowWhatName());

}  // namespace
}  // namespace zytest
