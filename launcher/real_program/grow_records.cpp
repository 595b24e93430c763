// The real spangrow program that the launcher starts from .libs. It needs the
// library at load time, which is why it cannot run from the build tree on its
// own: it grows a record variable by a few records in a temporary file, reads
// them back, removes the file and exits 0, or 2 on any failure.
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "zyntra.h"

namespace {

constexpr int records = 5;
constexpr size_t width = 16;

// The value of byte i of record r; differs between records and positions.
signed char pattern(size_t r, size_t i) { return static_cast<signed char>(r * 31 + i * 7 - 100); }

std::string temp_dir() {
  for (const char* name : {"TMPDIR", "TEMP", "TMP"}) {
    const char* dir = std::getenv(name);
    if (dir != nullptr && *dir != '\0') return dir;
  }
  return ".";
}

bool failed(int status, const char* what) {
  if (status == ZY_OK) return false;
  std::fprintf(stderr, "spangrow: %s: %s\n", what, zy_strerror(status));
  return true;
}

// Creates a file of a name that no other run holds at the same time.
int create_unique(std::string& path, int& zyid) {
  const std::string dir = temp_dir();
  int status = ZY_EEXIST;
  for (int attempt = 0; attempt < 1000 && status == ZY_EEXIST; ++attempt) {
    path = dir + "/spangrow-" + std::to_string(attempt) + ".zy";
    status = zy_create(path.c_str(), ZY_MODE_NOCLOBBER, &zyid);
  }
  return status;
}

bool write_records(int zyid) {
  int dims[2];
  int varid = -1;
  if (failed(zy_def_dim(zyid, "rec", ZY_UNLIMITED, &dims[0]), "define rec") ||
      failed(zy_def_dim(zyid, "width", width, &dims[1]), "define width") ||
      failed(zy_def_var(zyid, "grow", ZY_TYPE_BYTE, 2, dims, &varid), "define grow") ||
      failed(zy_enddef(zyid), "end definitions")) {
    return false;
  }
  // One record at a time: each write makes the variable one record longer.
  signed char row[width];
  for (size_t r = 0; r < records; ++r) {
    for (size_t i = 0; i < width; ++i) row[i] = pattern(r, i);
    const size_t start[2] = {r, 0};
    const size_t count[2] = {1, width};
    if (failed(zy_put_vara_schar(zyid, varid, start, count, row), "write a record")) return false;
  }
  return true;
}

bool check_records(const std::string& path) {
  int zyid = -1;
  int varid = -1;
  if (failed(zy_open(path.c_str(), ZY_MODE_READONLY, &zyid), "reopen")) return false;
  bool ok = !failed(zy_inq_varid(zyid, "grow", &varid), "find grow");
  signed char row[width];
  for (size_t r = 0; ok && r < records; ++r) {
    const size_t start[2] = {r, 0};
    const size_t count[2] = {1, width};
    ok = !failed(zy_get_vara_schar(zyid, varid, start, count, row), "read a record");
    for (size_t i = 0; ok && i < width; ++i) {
      if (row[i] != pattern(r, i)) {
        std::fprintf(stderr, "spangrow: record %d byte %d reads %d, not %d\n", static_cast<int>(r),
                     static_cast<int>(i), row[i], pattern(r, i));
        ok = false;
      }
    }
  }
  return !failed(zy_close(zyid), "close after reading") && ok;
}

}  // namespace

int main() {
  std::string path;
  int zyid = -1;
  if (failed(create_unique(path, zyid), "create")) return 2;
  bool ok = write_records(zyid);
  ok = !failed(zy_close(zyid), "close after writing") && ok;
  ok = ok && check_records(path);
  std::remove(path.c_str());
  if (!ok) return 2;
  std::printf("spangrow: %d records grown and read back\n", records);
  return 0;
}
