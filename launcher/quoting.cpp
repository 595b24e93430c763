// Argument quoting for _spawnv, which joins the texts with single blanks
// and leaves the split to the child's runtime: each argument is written so
// that the split gives it back exactly.
#include "quoting.h"

#include <cstddef>

#include "diagnostics.h"

// Bytes that make an argument need a rewrite, and those that also make it
// need enclosing quotes.
static bool needs_enclosing(unsigned char c) { return c == ' ' || (c >= 1 && c <= 31); }
static bool needs_rewrite(unsigned char c) { return c == '"' || c == '\\' || needs_enclosing(c); }

static bool any_byte(const char* text, bool (*test)(unsigned char)) {
  for (const char* p = text; *p != '\0'; ++p) {
    if (test(static_cast<unsigned char>(*p))) return true;
  }
  return false;
}

static size_t quoted_size(const char* arg, bool enclose) {
  size_t size = enclose ? 1 : 0;
  size_t backslashes = 0;
  for (const char* p = arg; *p != '\0'; ++p) {
    size += 1;
    if (*p == '"') size += backslashes + 1;
    backslashes = *p == '\\' ? backslashes + 1 : 0;
  }
  if (enclose) size += backslashes + 1;
  return size;
}

// A run of backslashes is doubled only where it ends at a double quote
// (which then gets one more as its own escape) or at the closing quote.
static char* quote_one(const char* arg) {
  bool enclose = any_byte(arg, needs_enclosing);
  char* quoted = static_cast<char*>(alloc_or_die(quoted_size(arg, enclose) + 1));
  char* out = quoted;
  if (enclose) *out++ = '"';
  size_t backslashes = 0;
  for (const char* p = arg; *p != '\0'; ++p) {
    if (*p == '"') {
      for (size_t i = 0; i < backslashes + 1; ++i) *out++ = '\\';
    }
    *out++ = *p;
    backslashes = *p == '\\' ? backslashes + 1 : 0;
  }
  if (enclose) {
    for (size_t i = 0; i < backslashes; ++i) *out++ = '\\';
    *out++ = '"';
  }
  *out = '\0';
  return quoted;
}

char** quote_spawn_args(char** argv) {
  size_t count = 0;
  while (argv[count] != nullptr) ++count;
  char** quoted = static_cast<char**>(alloc_or_die((count + 1) * sizeof(char*)));
  for (size_t i = 0; i < count; ++i) {
    char* arg = argv[i];
    if (*arg == '\0')
      quoted[i] = dup_string("\"\"");
    else if (!any_byte(arg, needs_rewrite))
      quoted[i] = arg;
    else
      quoted[i] = quote_one(arg);
  }
  quoted[count] = nullptr;
  return quoted;
}
