// library_kind <file>: one line, what the file is (kind.h). Status 0; 1,
// with a message on standard error, when the file cannot be read; 2 for bad
// usage.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "kind.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: library_kind <file>\n");
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "cannot open %s: %s\n", argv[1], std::strerror(errno));
    return 1;
  }
  std::printf("%s\n", library_kind(file).c_str());
  return 0;
}
