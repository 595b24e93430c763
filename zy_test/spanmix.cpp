/* spanmix: three variables that reach or pass 2**32 bytes, in the classic and
 * the 64-bit offset format: a byte variable of exactly 2**32 values with only
 * its last value written; a byte variable of 2**32 + 2048 values written row
 * by row; and a 16-bit variable of 2**32 + 2048 bytes in the default fill
 * mode, whose never-written values must read as the fill value. */

#include <stdio.h>

#include "zyntra.h"

#define ZY_SOURCE_NAME "spanmix"
#include "err_macros.h"

#define FILE_NAME "spanmix.zy"

/* One row of the byte variable of test_large_byte_var. */
#define ROW_LEN 2097153

/* The last value of a variable of exactly 2**32 bytes, fill off. */
static int test_big_var(const char *testfile)
{
    int zyid;
    int varid;
    int dimids[2];
    size_t index[2];
    int cflag = 0;
    int type = ZY_TYPE_BYTE;
    signed char nval = 99;
    int nval_in;

    if (zy_create(testfile, cflag, &zyid) != ZY_OK) fail_here(46);
    if (zy_set_fill(zyid, ZY_FILL_OFF, NULL) != ZY_OK) fail_here(47);
    if (zy_def_dim(zyid, "dim1", 2048, &dimids[0]) != ZY_OK) fail_here(48);
    if (zy_def_dim(zyid, "dim2", 2097152, &dimids[1]) != ZY_OK) fail_here(49);
    if (zy_def_var(zyid, "var", type, 2, dimids, &varid) != ZY_OK) fail_here(50);
    if (zy_enddef(zyid) != ZY_OK) fail_here(51);
    index[0] = 2047;
    index[1] = 2097151;
    if (zy_put_var1_schar(zyid, varid, index, &nval) != ZY_OK) fail_here(56);
    if (zy_close(zyid) != ZY_OK) fail_here(57);

    if (zy_open(testfile, ZY_MODE_READONLY, &zyid) != ZY_OK) fail_here(60);
    if (zy_inq_varid(zyid, "var", &varid) != ZY_OK) fail_here(61);
    if (zy_get_var1_int(zyid, varid, index, &nval_in) != ZY_OK) fail_here(62);
    if (nval_in != nval) fail_here(64);
    if (zy_close(zyid) != ZY_OK) fail_here(65);
    return 0;
}

/* Every value of a byte variable of 2**32 + 2048 bytes, one row per write,
 * then the first value, read after the rows past 2**32 were written. */
static int test_large_byte_var(const char *testfile)
{
    int zyid;
    int varid;
    int dimids[2];
    size_t index[2] = {0, 0};
    size_t start[2], count[2];
    int j;
    signed char char_val_in;
    static signed char vals[ROW_LEN];

    if (zy_create(testfile, 0, &zyid) != ZY_OK) fail_here(80);
    if (zy_set_fill(zyid, ZY_FILL_OFF, NULL) != ZY_OK) fail_here(81);
    if (zy_def_dim(zyid, "dim1", 2048, &dimids[0]) != ZY_OK) fail_here(82);
    if (zy_def_dim(zyid, "dim2", ROW_LEN, &dimids[1]) != ZY_OK) fail_here(83);
    if (zy_def_var(zyid, "var", 1, 2, dimids, &varid) != ZY_OK) fail_here(84);
    if (zy_enddef(zyid) != ZY_OK) fail_here(85);

    /* 99 at every multiple of 256, other values in between. */
    for (j = 0; j < ROW_LEN; j++)
        vals[j] = (signed char)(9 * j + 99);

    count[0] = 1;
    count[1] = ROW_LEN;
    start[1] = 0;
    for (start[0] = 0; start[0] < 2048; start[0]++) {
        if (zy_put_vara_schar(zyid, varid, start, count, vals) != ZY_OK) fail_here(96);
    }
    if (zy_close(zyid) != ZY_OK) fail_here(101);

    if (zy_open(testfile, ZY_MODE_READONLY, &zyid) != ZY_OK) fail_here(102);
    if (zy_inq_varid(zyid, "var", &varid) != ZY_OK) fail_here(103);
    if (zy_get_var1_schar(zyid, varid, index, &char_val_in) != ZY_OK) fail_here(104);
    if (char_val_in != 99) fail_here(106);
    if (zy_close(zyid) != ZY_OK) fail_here(107);
    return 0;
}

/* A 16-bit variable of 2**32 + 2048 bytes in the default fill mode: one
 * written value, and one never written that must read as the fill value. */
static int test_large_short_var(const char *testfile)
{
    int zyid;
    int varid;
    int dimids[2];
    size_t index[2];
    int cflag = 0;
    int int_val_out = 99;
    int int_val_in;

    if (zy_create(testfile, cflag, &zyid) != ZY_OK) fail_here(118);
    if (zy_def_dim(zyid, "dim3", 1024, &dimids[0]) != ZY_OK) fail_here(119);
    if (zy_def_dim(zyid, "dim4", ROW_LEN, &dimids[1]) != ZY_OK) fail_here(120);
    if (zy_def_var(zyid, "var", ZY_TYPE_SHORT, 2, dimids, &varid) != ZY_OK) fail_here(121);
    if (zy_enddef(zyid) != ZY_OK) fail_here(122);
    index[0] = 0;
    index[1] = 1;
    if (zy_put_var1_int(zyid, varid, index, &int_val_out) != ZY_OK) fail_here(125);
    if (zy_close(zyid) != ZY_OK) fail_here(126);

    if (zy_open(testfile, ZY_MODE_READONLY, &zyid) != ZY_OK) fail_here(127);
    if (zy_inq_varid(zyid, "var", &varid) != ZY_OK) fail_here(128);
    if (zy_get_var1_int(zyid, varid, index, &int_val_in) != ZY_OK) fail_here(129);
    if (int_val_in != int_val_out) fail_here(131);
    index[0] = 1;
    index[1] = 2;
    if (zy_get_var1_int(zyid, varid, index, &int_val_in) != ZY_OK) fail_here(135);
    if (int_val_in != ZY_FILL_SHORT) fail_here(137);
    if (zy_close(zyid) != ZY_OK) fail_here(139);
    return 0;
}

int main(int argc, char **argv)
{
    int i;
    char testfile[257];

    (void)argc;
    (void)argv;

    sprintf(testfile, "%s/%s", ZY_SCRATCH_DIR, FILE_NAME);
    printf("\n*** Testing fix for 3.6.2 large file bug in %s.\n", testfile);

    for (i = ZY_FORMAT_CLASSIC; i <= ZY_FORMAT_64BIT_OFFSET; i++) {
        zy_set_default_format(i, NULL);

        printf("*** testing format %d with a variable with 2**32 values...", i);
        test_big_var(testfile);
        remove(testfile);
        summarize_case();

        printf("*** testing format %d with a byte variable with > 2**32 values...", i);
        test_large_byte_var(testfile);
        remove(testfile);
        summarize_case();

        printf("*** testing format %d with a short variable with > 2**32 values...", i);
        test_large_short_var(testfile);
        remove(testfile);
        summarize_case();
    }

    return finish_run();
}
