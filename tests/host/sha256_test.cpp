// The SHA-256 of files of 'a' repeated, against the digests of the standard
// (the lengths around one block's padding: 55 bytes end a block with the
// length, 56 need a block more, and files longer than the read buffer), and
// a file that is not there and a folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "host/sha256.h"
#include "support/row_name.h"
#include "support/temp_dir.h"

namespace {

struct Row {
  const char* name;
  std::size_t length;
  const char* digest;
};

const Row kRows[] = {
    {"empty", 0, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"three_bytes", 3, "9834876dcfb05cb167a5c24953eba58c4ac89b1adf57f28f2f9d09af107ee8f0"},
    {"length_fits_the_block", 55,
     "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
    {"length_needs_a_block_more", 56,
     "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
    {"one_short_of_a_block", 63,
     "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
    {"one_block", 64, "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
    {"one_past_a_block", 65, "635361c48bb9eab14198e76ea8ab7f1a41685d6ad62aa9146d301d4f17eb0ae0"},
    {"a_million", 1000000, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    {"past_the_read_buffer", 3u << 20,
     "6f850bc94ae6f7de14297c01616c36d712d22864497b28a63b81d776b035e656"},
};

class Sha256 : public ::testing::TestWithParam<Row> {};

TEST_P(Sha256, OfAFileOfItsLength) {
  const Row& row = GetParam();
  const zytest::TempDir dir;
  const std::string path = dir.path("a.bin");
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  const std::string bytes(row.length, 'a');
  ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
  ASSERT_EQ(std::fclose(f), 0);
  EXPECT_EQ(zyhost::sha256_of_file(path), row.digest);
}

INSTANTIATE_TEST_SUITE_P(Lengths, Sha256, ::testing::ValuesIn(kRows), zytest::RowName());

TEST(Sha256Missing, IsEmptyForAFileThatIsNotThere) {
  const zytest::TempDir dir;
  EXPECT_EQ(zyhost::sha256_of_file(dir.path("missing")), "");
}

TEST(Sha256Missing, IsEmptyForAFolder) {
  const zytest::TempDir dir;
  EXPECT_EQ(zyhost::sha256_of_file(dir.make_dir("folder")), "");
}

}  // namespace
