/* err_macros.h: failure counting and reporting shared by the large-variable
 * test programs.
 *
 * A program defines ZY_SOURCE_NAME (its source name as reports print it)
 * before including this header if it reports through fail_here. Each test
 * function stops at its first failure, so err is 0 or 1 at the end of a case;
 * summarize_case folds it into total_err, which finish_run turns into the
 * exit status. */
#ifndef ZY_TEST_ERR_MACROS_H
#define ZY_TEST_ERR_MACROS_H

#include <stdio.h>

/* Failures in the case now running, and in the whole run. */
static int err = 0;
static int total_err = 0;

/* Reports the failed check with its line tag and leaves the test function
 * with 2. Standard output is flushed first so that the report follows the
 * case's progress text. The file is deliberately left as it is. */
#define fail_here(tag)                                                      \
    do {                                                                    \
        fflush(stdout);                                                     \
        err++;                                                              \
        fprintf(stderr, "Sorry! Unexpected result, %s, line: %d\n",         \
                ZY_SOURCE_NAME, (tag));                                     \
        return 2;                                                           \
    } while (0)

/* Completes the case's progress line with its verdict. */
static inline void summarize_case(void)
{
    if (err) {
        printf("%d failures\n", err);
        total_err += err;
        err = 0;
    } else {
        printf("ok.\n");
    }
}

/* Prints the verdict of the run and gives the exit status. */
static inline int finish_run(void)
{
    if (total_err) {
        printf("%d errors detected! Sorry!\n", total_err);
        return 2;
    }
    printf("*** Tests successful!\n");
    return 0;
}

#endif /* ZY_TEST_ERR_MACROS_H */
