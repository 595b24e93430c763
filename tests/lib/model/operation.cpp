/*
 * Sorts calls into groups and prints them as readable text. The predicates tell the generator
 * which fields of an Op matter, and describe uses the same ones to choose which arguments to show.
 * A new Kind has to be placed in the predicates, call_name and the switch in describe, or it is
 * treated as an access call that takes a handle.
 */
#include "operation.h"

#include <sstream>

namespace zymodel {

bool is_put(Kind k) {
  return k == Kind::put1_schar || k == Kind::put1_int || k == Kind::puta_schar;
}
bool is_get(Kind k) {
  return k == Kind::get1_schar || k == Kind::get1_int || k == Kind::geta_schar;
}
// Cuts across the put and get groups: a block call is also one of those two, and it alone has a
// count argument.
bool is_block(Kind k) { return k == Kind::puta_schar || k == Kind::geta_schar; }
// Written as exclusions: the default format belongs to no file, while create and open produce a
// handle instead of taking one.
bool takes_handle(Kind k) {
  return k != Kind::set_default_format && k != Kind::create && k != Kind::open;
}

namespace {

const char* call_name(Kind k) {
  switch (k) {
    case Kind::set_default_format: return "zy_set_default_format";
    case Kind::create: return "zy_create";
    case Kind::open: return "zy_open";
    case Kind::set_fill: return "zy_set_fill";
    case Kind::def_dim: return "zy_def_dim";
    case Kind::def_var: return "zy_def_var";
    case Kind::enddef: return "zy_enddef";
    case Kind::close: return "zy_close";
    case Kind::inq_varid: return "zy_inq_varid";
    case Kind::put1_schar: return "zy_put_var1_schar";
    case Kind::put1_int: return "zy_put_var1_int";
    case Kind::get1_schar: return "zy_get_var1_schar";
    case Kind::get1_int: return "zy_get_var1_int";
    case Kind::puta_schar: return "zy_put_vara_schar";
    case Kind::geta_schar: return "zy_get_vara_schar";
  }
  return "?";
}

// The null flag wins over the contents, since the generator may fill a vector and still ask for a
// null pointer. With the limit of 16, 20 items print as the first 16 followed by ",... (20
// values)".
template <typename T>
std::string list(const std::vector<T>& items, bool null, std::size_t limit = 16) {
  if (null) return "NULL";
  std::ostringstream out;
  out << '{';
  for (std::size_t i = 0; i < items.size() && i < limit; ++i) out << (i ? "," : "") << items[i];
  if (items.size() > limit) out << ",... (" << items.size() << " values)";
  out << '}';
  return out.str();
}

}  // namespace

std::string describe(const Op& op) {
  std::ostringstream out;
  out << call_name(op.kind) << '(';
  const std::string name = op.null_name ? "NULL" : '"' + op.name + '"';
  const char* out_arg = op.null_out ? "NULL" : "&out";
  switch (op.kind) {
    case Kind::set_default_format: out << op.mode << ", " << out_arg; break;
    case Kind::create:
    case Kind::open:
      // std::hex stays in force on the stream, so std::dec must follow or later numbers would
      // print in hexadecimal too.
      out << "file " << op.file << ", 0x" << std::hex << op.mode << std::dec << ", " << out_arg;
      break;
    case Kind::set_fill:
      out << op.handle << ", 0x" << std::hex << op.mode << std::dec << ", " << out_arg;
      break;
    case Kind::def_dim: out << op.handle << ", " << name << ", " << op.length << ", &id"; break;
    case Kind::def_var:
      // ndims is printed beside the list because a faulty call can make the two disagree, such as
      // -1 with a filled array.
      out << op.handle << ", " << name << ", " << op.type << ", " << op.ndims << ", "
          << list(op.dimids, false) << ", &id";
      break;
    case Kind::enddef:
    case Kind::close: out << op.handle; break;
    case Kind::inq_varid: out << op.handle << ", " << name << ", &id"; break;
    // The remaining kinds are the six reads and writes, which share handle, variable and start.
    default:
      out << op.handle << ", " << op.var << ", " << list(op.start, op.null_start);
      if (is_block(op.kind)) out << ", " << list(op.count, op.null_count);
      if (is_put(op.kind))
        out << ", " << list(op.values, op.null_values);
      else
        out << ", " << (op.null_values ? "NULL" : "buffer");
      break;
  }
  out << ')';
  if (takes_handle(op.kind)) out << "  [file " << op.file << ']';
  return out.str();
}

}  // namespace zymodel
