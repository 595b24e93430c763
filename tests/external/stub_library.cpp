// A libzyntra-7 that exports every operation but the one named by
// ZY_STUB_WITHOUT_<operation>: a library that the test set must refuse at
// configure time. Nothing here is ever called.
#include "zyntra.h"

#ifndef ZY_STUB_WITHOUT_zy_strerror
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
