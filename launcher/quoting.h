// Argument quoting that survives the Windows command-line split of _spawnv.
#ifndef SPANGROW_QUOTING_H
#define SPANGROW_QUOTING_H

char** quote_spawn_args(char** argv);

#endif
