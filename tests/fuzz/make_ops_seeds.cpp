// Writes the operation fuzzer's starting corpus into the folder given: the
// decisions of a few seeded model cases, as bytes.
#include <cstdio>
#include <string>

#include "model/choice_source.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_ops_seeds <folder>\n");
    return 2;
  }
  for (unsigned seed = 1; seed <= 8; ++seed) {
    zymodel::SeededChoices in(seed);
    const std::string path = std::string(argv[1]) + "/seed-ops-" + std::to_string(seed);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
      std::perror(path.c_str());
      return 1;
    }
    // Lengths from 512 bytes to 4 KiB: sequences of some hundred calls.
    for (unsigned i = 0; i < 512 * seed; ++i) std::fputc(static_cast<int>(in.below(256)), f);
    if (std::fclose(f) != 0) return 1;
  }
  return 0;
}
