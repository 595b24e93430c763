// zy_strerror: the text of every status.
#include "system_error_text.h"
#include "zyntra.h"

namespace {

const char* library_text(int status) {
  switch (status) {
    case ZY_OK: return "No error";
    case ZY_EBADID: return "Not a handle of an open Zyntra file";
    case ZY_ENFILE: return "Too many Zyntra files open";
    case ZY_EEXIST: return "File exists and the mode forbids replacing it";
    case ZY_EINVAL: return "Invalid argument";
    case ZY_EPERM: return "File was opened read-only";
    case ZY_ENOTINDEFINE: return "Operation needs define mode";
    case ZY_EINDEFINE: return "Operation not allowed in define mode";
    case ZY_EINVALCOORDS: return "Index outside the variable's shape";
    case ZY_EMAXDIMS: return "Too many dimensions in one file";
    case ZY_ENAMEINUSE: return "Name already in use";
    case ZY_ENOTVAR: return "No variable with that id or name";
    case ZY_EBADDIM: return "No dimension with that id";
    case ZY_EBADTYPE: return "Unknown external type";
    case ZY_EUNLIMPOS: return "Record dimension must be a variable's outermost dimension";
    case ZY_EMAXVARS: return "Too many variables in one file";
    case ZY_ENOTZY: return "Not a Zyntra file";
    case ZY_EUNLIMIT: return "A file has at most one record dimension";
    case ZY_EBADNAME: return "Name empty, too long or with a byte not allowed in names";
    case ZY_ERANGE: return "Value does not fit the type it is converted to";
    case ZY_ENOMEM: return "Out of memory";
    case ZY_EVARSIZE: return "Variable layout does not fit the file format";
    case ZY_EDIMSIZE: return "Dimension length too large";
    case ZY_ETRUNC: return "File shorter than its header says";
    case ZY_EEDGE: return "Start plus count reaches outside the variable's shape";
    case ZY_ENULLARG: return "Null pointer where one is needed";
    case ZY_EBADFORMAT: return "Unknown file format";
    case ZY_EBADMODE: return "Unknown mode or fill-mode bits";
    case ZY_ECORRUPT: return "File header invalid or inconsistent";
    case ZY_EIO: return "Input/output transfer failed";
    case ZY_EMAXRANK: return "Variable rank negative or too large";
    case ZY_ELOCKED: return "File is open for writing by another process";
    case ZY_EUNFILLED: return "File was left while its fill values were being written";
    case ZY_EREADLOCK: return "File is locked by another process that is not writing it";
    default: return nullptr;
  }
}

}  // namespace

extern "C" ZY_API const char* zy_strerror(int status) {
  if (status > 0) {
    // A system call's errno value: the library's own text for it.
    const char* text = zy::system_error_text(status);
    return text ? text : "Unknown system error";
  }
  const char* text = library_text(status);
  return text ? text : "Unknown Zyntra error status";
}
