// Executable lookup: from argv[0] back to the path of the launcher's own
// executable, and the two string operations that take such a path apart.
#include "lookup.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "diagnostics.h"
#include "win_runtime.h"

static bool is_separator(char c) { return c == '/' || c == '\\'; }

static bool has_drive_prefix(const char* path) {
  return isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

const char* path_base_name(const char* path) {
  if (has_drive_prefix(path)) path += 2;
  const char* base = path;
  for (const char* p = path; *p != '\0'; ++p) {
    if (is_separator(*p)) base = p + 1;
  }
  return base;
}

int check_executable(const char* path) {
  debug_log(LAUNCHER_SOURCE, 366, "(check_executable): %s\n", text_or_empty(path));
  if (path == nullptr || *path == '\0') return 0;
  struct _stat64 status;
  if (_stat64(path, &status) != 0) return 0;
  return (status.st_mode & 0x40) != 0 ? 1 : 0;
}

// The current directory, or the fatal error of the given line.
static void read_current_directory(char (&buffer)[260], int fatal_line) {
  if (_getcwd(buffer, sizeof buffer) == nullptr)
    die(LAUNCHER_SOURCE, fatal_line, "getcwd failed: %s", text_or_null(strerror(errno)));
}

// dir (dir_length bytes), "/", name, in a block of exactly that size.
static char* join_path(const char* dir, size_t dir_length, const char* name) {
  size_t name_length = strlen(name);
  char* path = static_cast<char*>(alloc_or_die(dir_length + 1 + name_length + 1));
  memcpy(path, dir, dir_length);
  path[dir_length] = '/';
  memcpy(path + dir_length + 1, name, name_length + 1);
  return path;
}

// Tries dir + "/" + name; the candidate if it passes, else null.
static char* try_candidate(const char* dir, size_t dir_length, const char* name) {
  char* candidate = join_path(dir, dir_length, name);
  if (check_executable(candidate)) return candidate;
  free(candidate);
  return nullptr;
}

static char* try_in_current_directory(const char* name, int fatal_line) {
  char cwd[260];
  read_current_directory(cwd, fatal_line);
  return try_candidate(cwd, strlen(cwd), name);
}

// Every element of PATH in order; an empty one stands for the current
// directory, and a ";" at the very end adds no element.
static char* search_path_variable(const char* name) {
  const char* path = getenv("PATH");
  if (path == nullptr) return nullptr;
  const char* element = path;
  while (*element != '\0') {
    const char* end = strchr(element, ';');
    if (end == nullptr) end = element + strlen(element);
    char* found = end == element ? try_in_current_directory(name, 465)
                                 : try_candidate(element, static_cast<size_t>(end - element), name);
    if (found != nullptr) return found;
    element = *end == ';' ? end + 1 : end;
  }
  return nullptr;
}

char* find_executable(const char* wrapper) {
  debug_log(LAUNCHER_SOURCE, 411, "(find_executable): %s\n", text_or_empty(wrapper));
  if (wrapper == nullptr || *wrapper == '\0') return nullptr;

  if (has_drive_prefix(wrapper) || is_separator(wrapper[0])) {
    char* copy = dup_string(wrapper);
    if (check_executable(copy)) return copy;
    free(copy);
  }
  // Only a forward slash makes a relative name; backslashes alone count as
  // a bare name that is looked for on PATH.
  if (strchr(wrapper, '/') == nullptr) {
    char* found = search_path_variable(wrapper);
    if (found != nullptr) return found;
  }
  return try_in_current_directory(wrapper, 491);
}

// Links are not followed: the path is returned as found.
char* resolve_links(const char* path) { return dup_string(path); }

void cut_suffix(char* str, const char* pat) {
  if (str == nullptr) _assert("str != NULL", LAUNCHER_SOURCE, 569);
  if (pat == nullptr) _assert("pat != NULL", LAUNCHER_SOURCE, 570);
  size_t str_length = strlen(str);
  size_t pat_length = strlen(pat);
  if (pat_length > str_length) return;
  char* ending = str + str_length - pat_length;
  if (strcmp(ending, pat) == 0) *ending = '\0';
}
