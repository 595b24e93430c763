// The ctest name of a table case is its row's own name, so that a failure
// says which case it is without a look at --gtest_list_tests: never an
// index, never a dump of the row's bytes. Row names are unique within a
// table and made of [A-Za-z0-9_] (GoogleTest refuses others when the
// program starts).
#ifndef ZY_TESTS_SUPPORT_ROW_NAME_H
#define ZY_TESTS_SUPPORT_ROW_NAME_H

#include <cctype>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

namespace zytest {

// INSTANTIATE_TEST_SUITE_P(Rows, Suite, ::testing::ValuesIn(kRows), zytest::RowName());
// with the prefix (Rows) saying what the rows are: Formats, Calls, Headers.
struct RowName {
  template <class Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
    return std::string(info.param.name);
  }
};

// The library's two file formats, by their code: "Format1", "Format2".
inline std::string format_name(int format) { return "Format" + std::to_string(format); }

// For ::testing::Values(1, 2) of the formats.
struct FormatName {
  std::string operator()(const ::testing::TestParamInfo<int>& info) const {
    return format_name(info.param);
  }
};

// For ::testing::Combine(::testing::Values(1, 2), ::testing::ValuesIn(kRows)):
// "Format1_TheRowsName".
struct FormatAndRowName {
  template <class Row>
  std::string operator()(const ::testing::TestParamInfo<std::tuple<int, Row>>& info) const {
    return format_name(std::get<0>(info.param)) + "_" + std::string(std::get<1>(info.param).name);
  }
};

// A row described in words ("header length 0") is named by that text, each
// character outside [A-Za-z0-9] made '_'.
inline std::string identifier_of(const char* text) {
  std::string name;
  for (const char* p = text; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

// For rows whose words are their `what`.
struct RowWhatName {
  template <class Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
    return identifier_of(info.param.what);
  }
};

// For ::testing::Combine(::testing::Values(1, 2), ::testing::ValuesIn(kRows))
// of such rows: "Format1_header_length_0".
struct FormatAndRowWhatName {
  template <class Row>
  std::string operator()(const ::testing::TestParamInfo<std::tuple<int, Row>>& info) const {
    return format_name(std::get<0>(info.param)) + "_" + identifier_of(std::get<1>(info.param).what);
  }
};

// For tables whose rows are their names (::testing::Values("ENOLCK", "EOPNOTSUPP")).
struct ValueName {
  std::string operator()(const ::testing::TestParamInfo<const char*>& info) const {
    return std::string(info.param);
  }
};

// For ::testing::Combine(::testing::ValuesIn(kRowsA), ::testing::ValuesIn(kRowsB)):
// "TheFirstRowsName_TheSecondRowsName".
struct RowPairName {
  template <class RowA, class RowB>
  std::string operator()(const ::testing::TestParamInfo<std::tuple<RowA, RowB>>& info) const {
    return std::string(std::get<0>(info.param).name) + "_" + std::string(std::get<1>(info.param).name);
  }
};

}  // namespace zytest

#endif
