// spanslow_kill_check FILE: for a spanslow.zy left by a spanslow killed in
// its write pass, tells how far the write got and whether the file is
// sound: it must open, and its slabs must be a run with the program's
// pattern, at most one slab in part (rows with the pattern, then zeros), and
// zeros after. Prints the figures; exit status 0 when sound, 1 if not.
// Used by hand: kill -9 spanslow at a moment of your choice, then run this.
#include <cstdio>
#include <cstring>
#include <vector>

#include "zyntra.h"

namespace {

constexpr int kSlabs = 4104, kRows = 1023, kCols = 1023;

// The value spanslow's counter gives byte k of row j of slab i.
void pattern_row(long slab, long row, signed char* out) {
  long n = ((slab * kRows + row) * kCols) % 256;
  for (int k = 0; k < kCols; ++k, n = (n + 1) % 256)
    out[k] = static_cast<signed char>(n < 128 ? n : n - 256);
}

bool all_zero(const signed char* p, long n) {
  for (long k = 0; k < n; ++k)
    if (p[k] != 0) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: spanslow_kill_check FILE\n");
    return 2;
  }
  int id, var;
  int s = zy_open(argv[1], ZY_MODE_READONLY, &id);
  if (s != ZY_OK) {
    std::printf("open refused: %s\n", zy_strerror(s));
    return 1;
  }
  if ((s = zy_inq_varid(id, "var1", &var)) != ZY_OK) {
    std::printf("no var1: %s\n", zy_strerror(s));
    return 1;
  }
  // A kill inside a write can leave its slab in part: the bytes up to some
  // point have the pattern, the rest are zeros.
  static signed char slab[kRows * kCols], want[kRows * kCols];
  long complete = 0, partial_bytes = -1, zero_slabs = 0, wrong = 0;
  for (long i = 0; i < kSlabs; ++i) {
    const size_t start[4] = {0, static_cast<size_t>(i), 0, 0}, count[4] = {1, 1, kRows, kCols};
    s = zy_get_vara_schar(id, var, start, count, slab);
    if (s != ZY_OK) {
      std::printf("slab %ld: %s\n", i, zy_strerror(s));
      return 1;
    }
    for (long j = 0; j < kRows; ++j) pattern_row(i, j, &want[j * kCols]);
    long same = 0;
    while (same < kRows * kCols && slab[same] == want[same]) ++same;
    const bool zeros_after = all_zero(slab + same, kRows * kCols - same);
    if (all_zero(slab, kRows * kCols))
      ++zero_slabs;
    else if (same == kRows * kCols && complete == i)
      ++complete;
    else if (zeros_after && complete == i && partial_bytes < 0)
      partial_bytes = same;
    else
      ++wrong;
  }
  zy_close(id);
  std::printf("slabs with their pattern: %ld; ", complete);
  if (partial_bytes >= 0)
    std::printf("slab %ld in part: %ld of %d bytes; ", complete, partial_bytes, kRows * kCols);
  std::printf("all zero: %ld; wrong: %ld\n", zero_slabs, wrong);
  return wrong == 0 ? 0 : 1;
}
