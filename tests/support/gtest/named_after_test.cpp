// The name of the running test, for the folders named after it (TempDir):
// the one thing the core's temporary folders ask of GoogleTest.
#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace zytest {

TempDir::NamedAfterTest::NamedAfterTest() {
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  test = info ? std::string(info->test_suite_name()) + "." + info->name() : "no-test";
}

}  // namespace zytest
