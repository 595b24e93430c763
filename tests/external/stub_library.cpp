// A libzyntra-7 that exports every operation but the one named by
// ZY_STUB_WITHOUT_<operation>: a library that the test set must refuse at
// configure time. Only zy_strerror is ever called, by the configure's probe
// of a library that has every operation. With ZY_STUB_NEEDS_DEPENDENCY it
// takes its text from another library, with ZY_STUB_NEEDS_CXX_RUNTIME from
// the C++ runtime (a DLL linked without -static loads MinGW's runtime DLLs):
// the loader must find them. With ZY_STUB_ENDS_AT_LOAD it ends the program
// that loads it.
#include "zyntra.h"

#if defined(ZY_STUB_ENDS_AT_LOAD)
#  include <cstdio>
#  include <cstdlib>

// A library that links but ends every program that loads it: only a run
// of a probe tells.
namespace {
struct EndsAtLoad {
  EndsAtLoad() {
    std::fputs("stub: this library ends its program as it loads\n", stderr);
    std::_Exit(7);
  }
} ends_at_load;
}  // namespace
#endif

#if defined(ZY_STUB_NEEDS_CXX_RUNTIME)
#  include <stdexcept>
#  include <string>
#endif

#if defined(ZY_STUB_NEEDS_CXX_RUNTIME)
const char* zy_strerror(int status) {
  static std::string text;
  try {
    throw std::runtime_error("stub " + std::to_string(status));
  } catch (const std::exception& e) {
    text = e.what();
  }
  return text.c_str();
}
#elif defined(ZY_STUB_NEEDS_DEPENDENCY)
#  include "stub_dependency.h"
const char* zy_strerror(int) { return zystub_dependency_text(); }
#elif !defined(ZY_STUB_WITHOUT_zy_strerror)
const char* zy_strerror(int) { return "stub"; }
#endif
#ifndef ZY_STUB_WITHOUT_zy_set_default_format
int zy_set_default_format(int, int*) { return ZY_EIO; }
#endif
#ifndef ZY_STUB_WITHOUT_zy_create
int zy_create(const char*, int, int*) { return ZY_EIO; }
#endif
#ifndef ZY_STUB_WITHOUT_zy_open
int zy_open(const char*, int, int*) { return ZY_EIO; }
#endif
#ifndef ZY_STUB_WITHOUT_zy_set_fill
int zy_set_fill(int, int, int*) { return ZY_EIO; }
#endif
#ifndef ZY_STUB_WITHOUT_zy_def_dim
int zy_def_dim(int, const char*, size_t, int*) { return ZY_EIO; }
#endif
#ifndef ZY_STUB_WITHOUT_zy_def_var
int zy_def_var(int, const char*, int, int, const int*, int*) { return ZY_EIO; }
#endif
#ifndef ZY_STUB_WITHOUT_zy_enddef
int zy_enddef(int) { return ZY_EIO; }
#endif
#ifndef ZY_STUB_WITHOUT_zy_close
int zy_close(int) { return ZY_EIO; }
#endif
#ifndef ZY_STUB_WITHOUT_zy_inq_varid
int zy_inq_varid(int, const char*, int*) { return ZY_EIO; }
#endif
#ifndef ZY_STUB_WITHOUT_zy_put_var1_schar
int zy_put_var1_schar(int, int, const size_t*, const signed char*) { return ZY_EIO; }
#endif
#ifndef ZY_STUB_WITHOUT_zy_put_var1_int
int zy_put_var1_int(int, int, const size_t*, const int*) { return ZY_EIO; }
#endif
#ifndef ZY_STUB_WITHOUT_zy_get_var1_schar
int zy_get_var1_schar(int, int, const size_t*, signed char*) { return ZY_EIO; }
#endif
#ifndef ZY_STUB_WITHOUT_zy_get_var1_int
int zy_get_var1_int(int, int, const size_t*, int*) { return ZY_EIO; }
#endif
#ifndef ZY_STUB_WITHOUT_zy_put_vara_schar
int zy_put_vara_schar(int, int, const size_t*, const size_t*, const signed char*) { return ZY_EIO; }
#endif
#ifndef ZY_STUB_WITHOUT_zy_get_vara_schar
int zy_get_vara_schar(int, int, const size_t*, const size_t*, signed char*) { return ZY_EIO; }
#endif
