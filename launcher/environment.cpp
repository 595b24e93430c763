// Environment edits that the launcher makes before it starts its target,
// which inherits them.
#include "environment.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "diagnostics.h"
#include "win_runtime.h"
#include "windows_limits.h"

void cv_setenv(const char* name, const char* value) {
  debug_log(LAUNCHER_SOURCE, 634, "(cv_setenv) setting '%s' to '%s'\n", text_or_null(name),
            text_or_null(value));
  size_t size = strlen(name) + strlen(value) + 2;
  char* entry = static_cast<char*>(alloc_or_die(size));
  snprintf(entry, size, "%s=%s", name, value);
  // An accepted entry belongs to the environment from now on; a refused one
  // is dropped and the variable keeps its old value. A value too long for
  // Windows counts as refused without asking the runtime (Wine's would
  // accept it and hand the child question marks).
  if (!environment_value_fits(value) || _putenv(entry) != 0) free(entry);
}

char* extend_string(const char* base, const char* addition, int append) {
  if (base == nullptr || *base == '\0') return dup_string(addition);
  size_t base_length = strlen(base);
  size_t addition_length = strlen(addition);
  char* text = static_cast<char*>(alloc_or_die(base_length + addition_length + 1));
  if (append) {
    memcpy(text, base, base_length);
    memcpy(text + base_length, addition, addition_length + 1);
  } else {
    memcpy(text, addition, addition_length);
    memcpy(text + addition_length, base, base_length + 1);
  }
  return text;
}

static bool is_empty(const char* text) { return text == nullptr || *text == '\0'; }

void cv_update_exe_path(const char* name, const char* value) {
  debug_log(LAUNCHER_SOURCE, 684, "(cv_update_exe_path) modifying '%s' by prepending '%s'\n",
            text_or_null(name), text_or_null(value));
  if (is_empty(name) || is_empty(value)) return;
  char* updated = extend_string(getenv(name), value, 0);
  size_t length = strlen(updated);
  while (length > 0 && updated[length - 1] == ';') updated[--length] = '\0';
  cv_setenv(name, updated);
  free(updated);
}

void cv_update_lib_path(const char* name, const char* value) {
  debug_log(LAUNCHER_SOURCE, 705, "(cv_update_lib_path) modifying '%s' by prepending '%s'\n",
            text_or_null(name), text_or_null(value));
  if (is_empty(name) || is_empty(value)) return;
  char* updated = extend_string(getenv(name), value, 0);
  cv_setenv(name, updated);
  free(updated);
}
