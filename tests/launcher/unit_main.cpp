// Test entry: GoogleTest's own flags, then
//   --roundtrip-vectors=N   argument vectors the quoting round trip tries
//   --roundtrip-seed=S      its random seed (otherwise a fresh one, printed)
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "unit_support.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  zytest::RoundTripOptions& options = zytest::roundtrip_options();
  for (int i = 1; i < argc; ++i) {
    if (strncmp(argv[i], "--roundtrip-vectors=", 20) == 0) {
      options.vectors = atoi(argv[i] + 20);
    } else if (strncmp(argv[i], "--roundtrip-seed=", 17) == 0) {
      options.seed = strtoull(argv[i] + 17, nullptr, 10);
      options.seed_given = true;
    } else {
      fprintf(stderr, "unknown argument: %s\n", argv[i]);
      return 2;
    }
  }
  return RUN_ALL_TESTS();
}
