// libFuzzer target: arbitrary bytes opened as a Zyntra file. Whatever the
// bytes, zy_open either refuses them with a status or hands out a handle
// whose variables can be looked up and read at small indexes without harm.
// Each input is opened twice: as it is, and with its header checksum made
// to match, so that changed fields get past the checksum to their checks.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_scratch.h"
#include "common/header_builder.h"
#include "zyntra.h"

namespace {

const std::string& scratch_file() {
  static const std::string path = fuzz_scratch_dir() + "/input.zy";
  return path;
}

void write_input(const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(scratch_file().c_str(), "wb");
  if (!f) std::abort();
  if (size && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

void check_status(int status) {
  // Statuses are 0, a library code or an errno value; each has a text.
  if (!zy_strerror(status)) std::abort();
}

void exercise(int id) {
  static const char* const names[] = {"v", "r", "s", "var", "x", "var1", "a"};
  for (const char* name : names) {
    int varid = -1;
    check_status(zy_inq_varid(id, name, &varid));
  }
  // Index vectors long enough for any rank; counts of 2 x 1 x ... values.
  std::size_t zeros[ZY_MAX_VAR_DIMS] = {};
  std::size_t ones[ZY_MAX_VAR_DIMS];
  std::size_t two_first[ZY_MAX_VAR_DIMS];
  for (int d = 0; d < ZY_MAX_VAR_DIMS; ++d) ones[d] = two_first[d] = 1;
  two_first[0] = 2;
  for (int varid = 0; varid < 64; ++varid) {
    int value = 0;
    signed char small[2] = {0, 0};
    const int status = zy_get_var1_int(id, varid, zeros, &value);
    check_status(status);
    if (status == ZY_ENOTVAR) break;
    check_status(zy_get_var1_schar(id, varid, ones, small));
    check_status(zy_get_vara_schar(id, varid, zeros, two_first, small));
    check_status(zy_get_vara_schar(id, varid, ones, ones, small));
  }
  // A read-only handle refuses writes.
  const int one = 1;
  if (zy_put_var1_int(id, 0, zeros, &one) == ZY_OK) std::abort();
}

void open_and_exercise(const std::uint8_t* data, std::size_t size) {
  write_input(data, size);
  int id = -1;
  const int status = zy_open(scratch_file().c_str(), ZY_MODE_READONLY, &id);
  check_status(status);
  if (status == ZY_OK) {
    exercise(id);
    if (zy_close(id) != ZY_OK) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  open_and_exercise(data, size);
  std::vector<unsigned char> sealed(data, data + size);
  zytest::seal_header(sealed.data(), sealed.size());
  open_and_exercise(sealed.data(), sealed.size());
  return 0;
}
