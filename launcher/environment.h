// Environment edits that the launcher's child inherits.
#ifndef SPANGROW_ENVIRONMENT_H
#define SPANGROW_ENVIRONMENT_H

void cv_setenv(const char* name, const char* value);
char* extend_string(const char* base, const char* addition, int append);
void cv_update_exe_path(const char* name, const char* value);
void cv_update_lib_path(const char* name, const char* value);

#endif
