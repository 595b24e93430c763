// One call of the library's interface with all its arguments, as the
// generator draws it and the checker runs it.
#ifndef ZY_TESTS_LIB_MODEL_OPERATION_H
#define ZY_TESTS_LIB_MODEL_OPERATION_H

#include <cstddef>
#include <string>
#include <vector>

namespace zymodel {

enum class Kind {
  set_default_format,
  create,
  open,
  set_fill,
  def_dim,
  def_var,
  enddef,
  close,
  inq_varid,
  put1_schar,
  put1_int,
  get1_schar,
  get1_int,
  puta_schar,
  geta_schar,
};

bool is_put(Kind k);
bool is_get(Kind k);
bool is_block(Kind k);      // takes a count vector
bool takes_handle(Kind k);  // all but set_default_format, create and open

struct Op {
  Kind kind = Kind::close;
  int file = 0;           // the file of the case the call is about
  int handle = 0;         // as passed, possibly a bad one
  int mode = 0;           // create/open mode, fill mode or format
  bool null_out = false;  // the handle, id or old-mode pointer passed as null
  // def_dim, def_var, inq_varid
  std::string name;
  bool null_name = false;
  std::size_t length = 0;
  int type = 0;
  int ndims = 0;
  std::vector<int> dimids;
  // value access
  int var = 0;
  std::vector<std::size_t> start, count;
  bool null_start = false, null_count = false, null_values = false;
  std::vector<int> values;        // to write; the caller's type bounds them
  std::size_t buffer_values = 0;  // room given for a read
};

// The call as C source, for traces: zy_put_vara_schar(h, 2, {0,1}, {2,1}, {5,-3}).
std::string describe(const Op& op);

}  // namespace zymodel

#endif
