/* An outside program of libzyntra-7: writes one value into a new file in the
 * current folder, reads it back and removes the file. */
#include <stdio.h>
#include <zyntra.h>

/* Whether the call succeeded; prints the library's text when it did not. */
static int ok(const char* call, int status) {
  if (status != ZY_OK) fprintf(stderr, "%s: %s\n", call, zy_strerror(status));
  return status == ZY_OK;
}

int main(void) {
  const char* path = "zyntra-consumer.zy";
  const size_t index[1] = {2};
  const int value = 7;
  int back = 0;
  int file, dim, var;

  if (!ok("zy_create", zy_create(path, ZY_MODE_OVERWRITE, &file)) ||
      !ok("zy_def_dim", zy_def_dim(file, "n", 3, &dim)) ||
      !ok("zy_def_var", zy_def_var(file, "v", ZY_TYPE_INT, 1, &dim, &var)) ||
      !ok("zy_enddef", zy_enddef(file)) ||
      !ok("zy_put_var1_int", zy_put_var1_int(file, var, index, &value)) ||
      !ok("zy_close", zy_close(file)) || !ok("zy_open", zy_open(path, ZY_MODE_READONLY, &file)) ||
      !ok("zy_get_var1_int", zy_get_var1_int(file, var, index, &back)) ||
      !ok("zy_close", zy_close(file))) {
    return 1;
  }
  remove(path);
  if (back != value) {
    fprintf(stderr, "read back %d where %d was written\n", back, value);
    return 1;
  }
  printf("libzyntra-7 found by %s: a value written and read back\n", FOUND_BY);
  return 0;
}
