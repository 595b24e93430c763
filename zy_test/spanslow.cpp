/* spanslow: writes a record variable of 4104 x 1023 x 1023 bytes in the
 * 64-bit offset format one slab at a time, then reopens the file and compares
 * every byte with the pattern written. Stops at the first library error or
 * the first wrong value; only a fully successful run removes the file. */

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "zyntra.h"
#include "err_macros.h"

/* Returns when stat is ZY_OK; otherwise reports the library's text for it
 * and ends the process with status 1, leaving the file as it is. */
static void check_err(const int stat, const int line, const char *file)
{
    if (stat == ZY_OK)
        return;
    fprintf(stderr, "line %d of %s: %s\n", line, file, zy_strerror(stat));
    exit(1);
}

int main(int argc, char **argv)
{
    int stat;
    char file_name[257];
    int zyid;
    int rec, i, j, k;
    signed char x[] = {42, 21};
    int rec_dim, i_dim, j_dim, k_dim, n_dim;
    size_t rec_len = ZY_UNLIMITED, i_len = 4104, j_len = 1023, k_len = 1023, n_len = 2;
    int var1_id, x_id;
    int var1_dims[4];
    int x_dims[2];

    (void)argc;
    (void)argv;

    printf("\n*** Testing large files, slowly.\n");

    sprintf(file_name, "%s/%s", ZY_SCRATCH_DIR, "spanslow.zy");
    printf("*** Creating large file %s...", file_name);

    stat = zy_create(file_name, ZY_MODE_64BIT_OFFSET, &zyid);
    check_err(stat, 81, "spanslow");

    stat = zy_def_dim(zyid, "rec", rec_len, &rec_dim);
    check_err(stat, 85, "spanslow");
    stat = zy_def_dim(zyid, "i", i_len, &i_dim);
    check_err(stat, 87, "spanslow");
    stat = zy_def_dim(zyid, "j", j_len, &j_dim);
    check_err(stat, 89, "spanslow");
    stat = zy_def_dim(zyid, "k", k_len, &k_dim);
    check_err(stat, 91, "spanslow");
    stat = zy_def_dim(zyid, "n", n_len, &n_dim);
    check_err(stat, 93, "spanslow");

    var1_dims[0] = rec_dim;
    var1_dims[1] = i_dim;
    var1_dims[2] = j_dim;
    var1_dims[3] = k_dim;
    stat = zy_def_var(zyid, "var1", ZY_TYPE_BYTE, 4, var1_dims, &var1_id);
    check_err(stat, 102, "spanslow");

    x_dims[0] = rec_dim;
    x_dims[1] = n_dim;
    stat = zy_def_var(zyid, "x", ZY_TYPE_BYTE, 2, x_dims, &x_id);
    check_err(stat, 107, "spanslow");

    /* No fill values ahead of the data: every byte is written exactly once. */
    stat = zy_set_fill(zyid, ZY_FILL_OFF, NULL);
    check_err(stat, 110, "spanslow");

    stat = zy_enddef(zyid);
    check_err(stat, 114, "spanslow");

    /* Write pass: one slab in memory at a time, in static storage.
     * The pattern counter n runs 0..255, 0.. through the whole pass and
     * is stored as a signed byte. pattern[n + k] is the value the counter
     * has k steps after n, so a row is one copy rather than 1023 steps
     * (the byte loops would take longer than the file transfer). */
    {
        int n = 0;
        int m;
        static signed char var1[1023][1023];
        static size_t var1_start[4] = {0, 0, 0, 0};
        static size_t var1_count[4] = {1, 1, 1023, 1023};
        static size_t x_start[2] = {0, 0};
        static size_t x_count[2] = {1, 2};
        static signed char pattern[256 + 1023];

        for (m = 0; m < 256 + 1023; m++)
            pattern[m] = (signed char)(m % 256 < 128 ? m % 256 : m % 256 - 256);

        for (rec = 0; rec < 1; rec++) {
            var1_start[0] = (size_t)rec;
            x_start[0] = (size_t)rec;
            for (i = 0; i < 4104; i++) {
                for (j = 0; j < 1023; j++) {
                    memcpy(var1[j], &pattern[n], 1023);
                    n = (n + 1023) % 256;
                }
                var1_start[1] = (size_t)i;
                stat = zy_put_vara_schar(zyid, var1_id, var1_start, var1_count, &var1[0][0]);
                check_err(stat, 136, "spanslow");
            }
        }

        stat = zy_put_vara_schar(zyid, x_id, x_start, x_count, x);
        check_err(stat, 140, "spanslow");
    }

    stat = zy_close(zyid);
    check_err(stat, 144, "spanslow");
    printf("ok\n");

    printf("*** Reading large file %s...", file_name);

    /* The ids from the definition stay valid after reopening. */
    stat = zy_open(file_name, ZY_MODE_READONLY, &zyid);
    check_err(stat, 150, "spanslow");

    /* Read pass: its own buffers, so nothing written can be mistaken for
     * something read back. */
    {
        int n = 0;
        int m;
        static signed char var1[1023][1023];
        static size_t var1_start[4] = {0, 0, 0, 0};
        static size_t var1_count[4] = {1, 1, 1023, 1023};
        static size_t x_start[2] = {0, 0};
        static size_t x_count[2] = {1, 2};
        static signed char pattern[256 + 1023];

        for (m = 0; m < 256 + 1023; m++)
            pattern[m] = (signed char)(m % 256 < 128 ? m % 256 : m % 256 - 256);

        for (rec = 0; rec < 1; rec++) {
            var1_start[0] = (size_t)rec;
            x_start[0] = (size_t)rec;
            for (i = 0; i < 4104; i++) {
                var1_start[1] = (size_t)i;
                stat = zy_get_vara_schar(zyid, var1_id, var1_start, var1_count, &var1[0][0]);
                check_err(stat, 165, "spanslow");
                /* A row that differs is gone through byte by byte for the
                 * first wrong one. */
                for (j = 0; j < 1023; j++) {
                    if (memcmp(var1[j], &pattern[n], 1023) != 0) {
                        for (k = 0; var1[j][k] == pattern[n + k]; k++)
                            ;
                        printf("Error on read, var1[%d, %d, %d, %d] = %d wrong, should be %d !\n",
                               rec, i, j, k, var1[j][k], pattern[n + k]);
                        return 1;
                    }
                    n = (n + 1023) % 256;
                }
            }

            /* Read into the same array that held the values written. */
            stat = zy_get_vara_schar(zyid, x_id, x_start, x_count, x);
            check_err(stat, 170, "spanslow");
            if (x[0] != 42 || x[1] != 21) {
                printf("Error on read, x[] = %d, %d\n", x[0], x[1]);
                return 1;
            }
        }
    }

    stat = zy_close(zyid);
    check_err(stat, 186, "spanslow");
    printf("ok\n");
    printf("*** Tests successful!\n");

    remove(file_name);
    return 0;
}
