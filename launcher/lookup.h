// Executable lookup: turns argv[0] back into the path of an existing
// executable file, and takes such paths apart.
#ifndef SPANGROW_LOOKUP_H
#define SPANGROW_LOOKUP_H

const char* path_base_name(const char* path);
int check_executable(const char* path);
char* find_executable(const char* wrapper);
char* resolve_links(const char* path);
void cut_suffix(char* str, const char* pat);

#endif
