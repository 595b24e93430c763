// The argument vector that main works with.
#ifndef SPANGROW_PROGRAM_NAME_ARG_H
#define SPANGROW_PROGRAM_NAME_ARG_H

// On Windows a program always finds a name in argv[0]: started with an empty
// command line, the runtime puts the module's path there (_pgmptr). A POSIX
// exec may pass no arguments at all (argc 0, argv[0] null); the launcher
// then takes its module path in the same way, so that every later step has
// its argv[0] and the vector it builds from argc has room for its slots.
// Returns argv unchanged when it holds argv[0]; otherwise sets *argc to 1 and
// returns a new vector of the module path (empty when unknown) and null.
char** argv_with_program_name(int* argc, char** argv);

#endif
