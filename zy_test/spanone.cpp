/* spanone: a byte variable of exactly 2**32 values, in the classic and the
 * 64-bit offset format. Only the very last value is written, and it is read
 * back after the file has been closed and reopened. */

#include <stdio.h>

#include "zyntra.h"

#define ZY_SOURCE_NAME "spanone"
#include "err_macros.h"

#define FILE_NAME "spanone.zy"

/* One case: 2048 x 2097152 bytes, fill off, the value 99 at the last place. */
static int test_big_var(const char *testfile)
{
    int zyid;
    int varid;
    int dimids[2];
    size_t index[2];
    int nval = 99;
    int nval_in;

    if (zy_create(testfile, ZY_MODE_OVERWRITE, &zyid) != ZY_OK) fail_here(46);
    if (zy_set_fill(zyid, ZY_FILL_OFF, NULL) != ZY_OK) fail_here(47);
    if (zy_def_dim(zyid, "dim1", 2048, &dimids[0]) != ZY_OK) fail_here(48);
    if (zy_def_dim(zyid, "dim2", 2097152, &dimids[1]) != ZY_OK) fail_here(49);
    if (zy_def_var(zyid, "var", ZY_TYPE_BYTE, 2, dimids, &varid) != ZY_OK) fail_here(50);
    if (zy_enddef(zyid) != ZY_OK) fail_here(51);
    index[0] = 2047;
    index[1] = 2097151;
    if (zy_put_var1_int(zyid, varid, index, &nval) != ZY_OK) fail_here(54);
    if (zy_close(zyid) != ZY_OK) fail_here(55);

    if (zy_open(testfile, ZY_MODE_READONLY, &zyid) != ZY_OK) fail_here(58);
    if (zy_inq_varid(zyid, "var", &varid) != ZY_OK) fail_here(59);
    if (zy_get_var1_int(zyid, varid, index, &nval_in) != ZY_OK) fail_here(60);
    if (nval_in != nval) fail_here(61);
    if (zy_close(zyid) != ZY_OK) fail_here(62);
    return 0;
}

int main(int argc, char **argv)
{
    int i;
    char testfile[257];

    (void)argc;
    (void)argv;

    printf("\n*** Testing files with one very big variable.\n");
    sprintf(testfile, "%s/%s", ZY_SCRATCH_DIR, FILE_NAME);

    for (i = ZY_FORMAT_CLASSIC; i <= ZY_FORMAT_64BIT_OFFSET; i++) {
        printf("*** testing format %d file with byte variable with > 2**32 values...", i);
        zy_set_default_format(i, NULL);
        test_big_var(testfile);
        remove(testfile);
        summarize_case();
    }

    return finish_run();
}
