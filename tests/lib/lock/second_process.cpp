// zylib_second_process PATH OP...: a second process trying the file. For each
// OP (open-write, open-read, create) prints "<op> <status>", closing at once
// what it opened; create-fixed makes PATH anew with fill off and the one
// fixed variable x(4) byte, writes nothing and closes. Two OPs keep a
// writer going while the test looks on:
//   hold: creates PATH (x(rec, 4) byte, record 0 written), prints
//     "holding", waits for a line on its standard input or for its end
//     (the test's go, or the test gone), writes record 1 and closes;
//     prints "hold <first failing status, or 0>".
//   append MARK STOP: opens PATH (such a file with one record) for writing
//     and appends records, record r holding r + 1 .. r + 4, making MARK
//     after the first, until STOP exists; prints "append <status>".
// zylib_second_process locked-status: prints ZY_ELOCKED, the status every
// refused writer must get, as this build of the header has it.
#include <cstdio>
#include <cstring>

#include "zyntra.h"

namespace {

bool exists(const char* path) {
  std::FILE* f = std::fopen(path, "rb");
  if (f) std::fclose(f);
  return f != nullptr;
}

void make(const char* path) {
  if (std::FILE* f = std::fopen(path, "wb")) std::fclose(f);
}

int put_record(int id, std::size_t r) {
  signed char v[4];
  for (std::size_t k = 0; k < 4; ++k) v[k] = static_cast<signed char>((r + k + 1) % 128);
  const std::size_t start[2] = {r, 0}, count[2] = {1, 4};
  return zy_put_vara_schar(id, 0, start, count, v);
}

// Until the test says go (a line) or has gone (the input's end): no clock,
// so a slow test is never left without its holder, and a holder whose test
// died does not stay.
void wait_for_go() {
  for (int c; (c = std::getchar()) != EOF && c != '\n';) {
  }
}

int hold(const char* path) {
  int id, dims[2], x, s;
  if ((s = zy_create(path, 0, &id)) != ZY_OK) return s;
  if ((s = zy_def_dim(id, "rec", ZY_UNLIMITED, &dims[0])) ||
      (s = zy_def_dim(id, "n", 4, &dims[1])) ||
      (s = zy_def_var(id, "x", ZY_TYPE_BYTE, 2, dims, &x)) || (s = zy_enddef(id)) ||
      (s = put_record(id, 0)))
    return s;
  std::printf("holding\n");
  std::fflush(stdout);
  wait_for_go();
  if ((s = put_record(id, 1))) return s;
  return zy_close(id);
}

int create_fixed(const char* path) {
  int id, dim, x, s;
  if ((s = zy_create(path, ZY_MODE_OVERWRITE, &id)) != ZY_OK) return s;
  if ((s = zy_set_fill(id, ZY_FILL_OFF, nullptr)) || (s = zy_def_dim(id, "n", 4, &dim)) ||
      (s = zy_def_var(id, "x", ZY_TYPE_BYTE, 1, &dim, &x))) {
    zy_close(id);
    return s;
  }
  return zy_close(id);
}

int append(const char* path, const char* mark, const char* stop) {
  int id, s;
  if ((s = zy_open(path, ZY_MODE_WRITE, &id)) != ZY_OK) return s;
  for (std::size_t r = 1; r < 10000000; ++r) {
    if ((s = put_record(id, r))) return s;
    if (r == 1) make(mark);
    if (r % 16 == 0 && exists(stop)) break;
  }
  return zy_close(id);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "locked-status") == 0) {
    std::printf("%d\n", ZY_ELOCKED);
    return 0;
  }
  if (argc < 3) {
    std::fprintf(
        stderr,
        "usage: zylib_second_process PATH open-write|open-read|create|create-fixed|hold|append M "
        "S...\n");
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    int id = -1, status;
    if (std::strcmp(argv[i], "open-write") == 0) {
      status = zy_open(argv[1], ZY_MODE_WRITE, &id);
    } else if (std::strcmp(argv[i], "open-read") == 0) {
      status = zy_open(argv[1], ZY_MODE_READONLY, &id);
    } else if (std::strcmp(argv[i], "create") == 0) {
      status = zy_create(argv[1], ZY_MODE_OVERWRITE, &id);
    } else if (std::strcmp(argv[i], "create-fixed") == 0) {
      std::printf("create-fixed %d\n", create_fixed(argv[1]));
      std::fflush(stdout);
      continue;
    } else if (std::strcmp(argv[i], "hold") == 0) {
      std::printf("hold %d\n", hold(argv[1]));
      std::fflush(stdout);
      continue;
    } else if (std::strcmp(argv[i], "append") == 0 && i + 2 < argc) {
      std::printf("append %d\n", append(argv[1], argv[i + 1], argv[i + 2]));
      std::fflush(stdout);
      i += 2;
      continue;
    } else {
      return 2;
    }
    if (status == ZY_OK) status = zy_close(id);
    std::printf("%s %d\n", argv[i], status);
    std::fflush(stdout);
  }
  return 0;
}
