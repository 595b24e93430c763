// Diagnostics and memory helpers shared by every part of the launcher.
#include "diagnostics.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

const char* program_name = "corvant-wrapper";
int debug_enabled = 0;

void* alloc_or_die(unsigned long long size) {
  void* block = malloc(static_cast<size_t>(size));
  if (block == nullptr) die(LAUNCHER_SOURCE, 332, "memory exhausted");
  return block;
}

char* dup_string(const char* text) {
  if (text == nullptr) return nullptr;
  size_t size = strlen(text) + 1;
  char* copy = static_cast<char*>(alloc_or_die(size));
  memcpy(copy, text, size);
  return copy;
}

const char* text_or_null(const char* text) { return text != nullptr ? text : "(null)"; }

const char* text_or_empty(const char* text) {
  if (text != nullptr && *text == '\0') return "(empty)";
  return text_or_null(text);
}

void debug_log(const char* source, int line, const char* format, ...) {
  if (!debug_enabled) return;
  fprintf(stderr, "%s:%s:%d: ", program_name, source, line);
  va_list args;
  va_start(args, format);
  vfprintf(stderr, format, args);
  va_end(args);
}

void report_error_core(int status, const char* source, int line, const char* severity,
                       const char* format, va_list args) {
  fprintf(stderr, "%s:%s:%d: %s: ", program_name, source, line, severity);
  vfprintf(stderr, format, args);
  fputs(".\n", stderr);
  exit(status);
}

void die(const char* source, int line, const char* format, ...) {
  va_list args;
  va_start(args, format);
  report_error_core(1, source, line, "FATAL", format, args);
}
