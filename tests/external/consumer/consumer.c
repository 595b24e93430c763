/* An outside program of libzyntra-7: writes one value into a new file in the
 * current folder, reads it back and removes the file. */
#include <stdio.h>
#include <zyntra.h>

static int failed(const char *call, int status) {
  fprintf(stderr, "%s: %s\n", call, zy_strerror(status));
  return 1;
}

int main(void) {
  const char *path = "zyntra-consumer.zy";
  const size_t index[1] = {2};
  const int value = 7;
  int back = 0;
  int file, dim, var, status;

  if ((status = zy_create(path, ZY_MODE_OVERWRITE, &file)) != ZY_OK) return failed("zy_create", status);
  if ((status = zy_def_dim(file, "n", 3, &dim)) != ZY_OK) return failed("zy_def_dim", status);
  if ((status = zy_def_var(file, "v", ZY_TYPE_INT, 1, &dim, &var)) != ZY_OK) return failed("zy_def_var", status);
  if ((status = zy_enddef(file)) != ZY_OK) return failed("zy_enddef", status);
  if ((status = zy_put_var1_int(file, var, index, &value)) != ZY_OK) return failed("zy_put_var1_int", status);
  if ((status = zy_close(file)) != ZY_OK) return failed("zy_close", status);
  if ((status = zy_open(path, ZY_MODE_READONLY, &file)) != ZY_OK) return failed("zy_open", status);
  if ((status = zy_get_var1_int(file, var, index, &back)) != ZY_OK) return failed("zy_get_var1_int", status);
  if ((status = zy_close(file)) != ZY_OK) return failed("zy_close", status);
  remove(path);
  if (back != value) {
    fprintf(stderr, "read back %d where %d was written\n", back, value);
    return 1;
  }
  printf("libzyntra-7 found by %s: a value written and read back\n", FOUND_BY);
  return 0;
}
