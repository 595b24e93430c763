// zylib_lock_probe PATH OP...: a second process trying the file. For each
// OP (open-write, open-read, create) prints "<op> <status>", closing at once
// what it opened.
#include <cstdio>
#include <cstring>

#include "zyntra.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: zylib_lock_probe PATH open-write|open-read|create...\n");
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    int id = -1, status;
    if (std::strcmp(argv[i], "open-write") == 0)
      status = zy_open(argv[1], ZY_MODE_WRITE, &id);
    else if (std::strcmp(argv[i], "open-read") == 0)
      status = zy_open(argv[1], ZY_MODE_READONLY, &id);
    else if (std::strcmp(argv[i], "create") == 0)
      status = zy_create(argv[1], ZY_MODE_OVERWRITE, &id);
    else
      return 2;
    if (status == ZY_OK) status = zy_close(id);
    std::printf("%s %d\n", argv[i], status);
  }
  return 0;
}
