// Launcher diagnostics and memory helpers: one allocator that never returns
// null, string copies, the trace that --cv-debug turns on and the fatal line.
#ifndef SPANGROW_DIAGNOSTICS_H
#define SPANGROW_DIAGNOSTICS_H

#include <cstdarg>
#include <cstddef>

// Source field of every message line.
#define LAUNCHER_SOURCE "./.libs/cv-spangrow"

extern const char* program_name;  // "corvant-wrapper" until main sets it
extern int debug_enabled;         // 1 once --cv-debug has been seen

void* alloc_or_die(unsigned long long size);
char* dup_string(const char* text);
const char* text_or_null(const char* text);
const char* text_or_empty(const char* text);
// The `line` of debug_log and die is the launcher's fixed line tag (217,
// 233, 305, ...): a number of its message format, written into each message
// line, not the line of the source file that makes the call.
void debug_log(const char* source, int line, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
[[noreturn]] void report_error_core(int status, const char* source, int line,
                                    const char* severity, const char* format,
                                    va_list args);
[[noreturn]] void die(const char* source, int line, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

#endif
