/* zyntra.h: public interface of the Zyntra data-file library (libzyntra-7).
 *
 * Callable from C and C++. Every operation but zy_strerror returns a status:
 * ZY_OK (0) on success, a negative ZY_E* code for a library error, or a
 * positive value that is the system's errno for a failed system call.
 * Handles, ids, modes and codes are int; lengths, indices and counts are
 * size_t (64-bit on every supported platform), outermost dimension first.
 * The library keeps process-wide state (open files, default format): call it
 * from one thread at a time. The file format: liblib/FORMAT.md. */
#ifndef ZYNTRA_H
#define ZYNTRA_H

#include <stddef.h>

#if defined(_WIN32)
#  if defined(ZYNTRA_BUILDING_LIBRARY)
#    define ZY_API __declspec(dllexport)
#  else
#    define ZY_API __declspec(dllimport)
#  endif
#else
#  define ZY_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* File formats. */
#define ZY_FORMAT_CLASSIC        1 /* data offsets stored in 32 bits */
#define ZY_FORMAT_64BIT_OFFSET   2 /* data offsets stored in 64 bits */

/* Create and open modes (bit flags). */
#define ZY_MODE_OVERWRITE        0x0000 /* create: replace any existing file */
#define ZY_MODE_READONLY         0x0000 /* open: read only */
#define ZY_MODE_WRITE            0x0001 /* open: read and write */
#define ZY_MODE_NOCLOBBER        0x0004 /* create: fail if the file exists */
#define ZY_MODE_64BIT_OFFSET     0x0200 /* create: use ZY_FORMAT_64BIT_OFFSET */

/* Fill modes. */
#define ZY_FILL_ON               0x0000
#define ZY_FILL_OFF              0x0100

/* Length of the record dimension. */
#define ZY_UNLIMITED             0

/* External types. */
#define ZY_TYPE_BYTE             1 /* signed 8-bit */
#define ZY_TYPE_CHAR             2 /* unsigned 8-bit text */
#define ZY_TYPE_SHORT            3 /* signed 16-bit */
#define ZY_TYPE_INT              4 /* signed 32-bit */

/* Fill values: what an element never written reads as while fill is on. */
#define ZY_FILL_BYTE             (-127)
#define ZY_FILL_CHAR             0
#define ZY_FILL_SHORT            (-32767)
#define ZY_FILL_INT              (-2147483647)

/* Limits. */
#define ZY_MAX_NAME              256  /* bytes in a name, terminator excluded */
#define ZY_MAX_DIMS              1024 /* dimensions in one file */
#define ZY_MAX_VARS              8192 /* variables in one file */
#define ZY_MAX_VAR_DIMS          32   /* rank of one variable */
#define ZY_MAX_OPEN              64   /* files open at once in one process */

/* Status codes. */
#define ZY_OK                    0
#define ZY_EBADID              (-33) /* not a handle of an open file */
#define ZY_ENFILE              (-34) /* too many files open */
#define ZY_EEXIST              (-35) /* file exists and ZY_MODE_NOCLOBBER was given */
#define ZY_EINVAL              (-36) /* invalid argument */
#define ZY_EPERM               (-37) /* write to a file opened read-only */
#define ZY_ENOTINDEFINE        (-38) /* operation needs define mode */
#define ZY_EINDEFINE           (-39) /* operation not allowed in define mode */
#define ZY_EINVALCOORDS        (-40) /* index outside the variable's shape */
#define ZY_EMAXDIMS            (-41) /* too many dimensions */
#define ZY_ENAMEINUSE          (-42) /* name already in use */
#define ZY_EBADTYPE            (-45) /* unknown external type */
#define ZY_EBADDIM             (-46) /* no dimension with that id */
#define ZY_EUNLIMPOS           (-47) /* record dimension not outermost */
#define ZY_EMAXVARS            (-48) /* too many variables */
#define ZY_ENOTVAR             (-49) /* no variable with that id or name */
#define ZY_ENOTZY              (-51) /* not a Zyntra file */
#define ZY_EUNLIMIT            (-54) /* more than one record dimension */
#define ZY_EEDGE               (-57) /* start + count outside the shape */
#define ZY_EBADNAME            (-59) /* name empty, too long or with bad bytes */
#define ZY_ERANGE              (-60) /* value does not fit the variable's type */
#define ZY_ENOMEM              (-61) /* out of memory */
#define ZY_EVARSIZE            (-62) /* layout does not fit the file format */
#define ZY_EDIMSIZE            (-63) /* bad dimension length */
#define ZY_ETRUNC              (-64) /* file shorter than its header says */
#define ZY_ENULLARG            (-65) /* null pointer where one is needed */
#define ZY_EBADFORMAT          (-66) /* unknown format code */
#define ZY_EBADMODE            (-67) /* unknown mode or fill-mode bits */
#define ZY_ECORRUPT            (-68) /* header field invalid or inconsistent */
#define ZY_EIO                 (-69) /* short or failed transfer not explained by errno */
#define ZY_EMAXRANK            (-70) /* variable rank too large or negative */
#define ZY_ELOCKED             (-71) /* file open for writing by another process */
#define ZY_EUNFILLED           (-72) /* file left while its fill values were being written */
#define ZY_EREADLOCK           (-73) /* another process's shared lock keeps writers out */

ZY_API const char *zy_strerror(int status);

ZY_API int zy_set_default_format(int format, int *old_format);
ZY_API int zy_create(const char *path, int mode, int *zyid);
ZY_API int zy_open(const char *path, int mode, int *zyid);
ZY_API int zy_set_fill(int zyid, int fill_mode, int *old_mode);
ZY_API int zy_def_dim(int zyid, const char *name, size_t length, int *dimid);
ZY_API int zy_def_var(int zyid, const char *name, int type, int ndims,
                      const int *dimids, int *varid);
ZY_API int zy_enddef(int zyid);
ZY_API int zy_close(int zyid);
ZY_API int zy_inq_varid(int zyid, const char *name, int *varid);

ZY_API int zy_put_var1_schar(int zyid, int varid, const size_t *index,
                             const signed char *value);
ZY_API int zy_put_var1_int(int zyid, int varid, const size_t *index,
                           const int *value);
ZY_API int zy_get_var1_schar(int zyid, int varid, const size_t *index,
                             signed char *value);
ZY_API int zy_get_var1_int(int zyid, int varid, const size_t *index,
                           int *value);

/* Block access: count[d] values from start[d] along each dimension, the last
 * dimension varying fastest in the caller's buffer. */
ZY_API int zy_put_vara_schar(int zyid, int varid, const size_t *start,
                             const size_t *count, const signed char *values);
ZY_API int zy_get_vara_schar(int zyid, int varid, const size_t *start,
                             const size_t *count, signed char *values);

#ifdef __cplusplus
}
#endif

#endif /* ZYNTRA_H */
