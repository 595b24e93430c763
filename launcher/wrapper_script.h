// The wrapper shell script that the launcher carries (--cv-dump-script).
#ifndef SPANGROW_WRAPPER_SCRIPT_H
#define SPANGROW_WRAPPER_SCRIPT_H

#include <cstdio>

void dump_wrapper_script(FILE* stream);

#endif
