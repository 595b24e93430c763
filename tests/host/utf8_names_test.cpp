// The host layer's texts are UTF-8 on every platform: a folder and a file
// named in another script are made, written into, measured, hashed and
// removed by that name, and an environment value holding it comes back
// whole. On Windows the names reach the wide calls; a narrow one would read
// the bytes in the ANSI code page and miss the file the others made.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "host/disk.h"
#include "host/files.h"
#include "host/loaded_module.h"
#include "host/process.h"
#include "host/sha256.h"
#include "support/row_name.h"
#include "support/temp_dir.h"

namespace {

struct Row {
  const char* name;
  const char* text;  // UTF-8
};

const Row kRows[] = {
    {"cjk", "cjk \xe6\x97\xa5\xe6\x9c\xac"},
    {"latin", "caf\xc3\xa9 na\xc3\xafve"},
    {"greek", "\xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1"},
    {"beyond_the_plane", "astral \xf0\x9f\x8c\x8a"},
};

class Utf8Names : public ::testing::TestWithParam<Row> {};

TEST_P(Utf8Names, FolderAndFileByTheirName) {
  const std::string name = GetParam().text;
  const zytest::TempDir dir;
  const std::string folder = dir.path(name) + "/" + name;
  ASSERT_TRUE(zyhost::make_folder(folder)) << folder;
  EXPECT_TRUE(zyhost::can_write_into(folder)) << folder;
  EXPECT_GT(zyhost::free_bytes(folder), 0u) << folder;
  const std::string file = folder + "/" + name + ".bin";
  {
    std::ofstream out(zyhost::as_path(file), std::ios::binary);
    out << "abc";
    ASSERT_TRUE(out.flush()) << file;
  }
  EXPECT_EQ(zyhost::file_length(file), 3) << file;
  EXPECT_EQ(zyhost::sha256_of_file(file),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  const std::string full = zyhost::full_path(file);
  EXPECT_EQ(full.substr(full.size() - name.size() - 4), name + ".bin") << full;
  EXPECT_EQ(zyhost::cut_file(file, 1), "") << file;
  EXPECT_EQ(zyhost::file_length(file), 1) << file;
  EXPECT_TRUE(zyhost::remove_file(file)) << file;
  EXPECT_EQ(zyhost::file_length(file), -1) << file;
}

TEST_P(Utf8Names, EnvironmentValueComesBackWhole) {
  const std::string value = std::string(GetParam().text) + " end";
  zyhost::set_own_env("ZYTEST_UTF8_VALUE", value);
  EXPECT_EQ(zyhost::own_env("ZYTEST_UTF8_VALUE"), value);
}

INSTANTIATE_TEST_SUITE_P(Scripts, Utf8Names, ::testing::ValuesIn(kRows), zytest::RowName());

void a_function_of_this_program() {}

TEST(LoadedModule, NamesTheFileOfTheCode) {
  const std::string file =
      zyhost::file_of_loaded_code(reinterpret_cast<const void*>(&a_function_of_this_program));
  ASSERT_FALSE(file.empty());
  EXPECT_NE(file.find("host_test"), std::string::npos) << file;
  EXPECT_GT(zyhost::file_length(file), 0) << file;
  EXPECT_EQ(zyhost::file_of_loaded_code(nullptr), "");
}

}  // namespace
