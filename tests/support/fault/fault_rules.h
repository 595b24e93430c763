// The rules of the fault-injecting layer, as read from ZY_FAULT:
//   <operation>:<ordinal>:<action>[;<operation>:<ordinal>:<action>...]
// See README.md in this folder.
#ifndef ZY_TESTS_SUPPORT_FAULT_FAULT_RULES_H
#define ZY_TESTS_SUPPORT_FAULT_FAULT_RULES_H

#include <string>
#include <vector>

namespace zyfault {

// The library's operations, in the order of the public header.
enum Operation {
  op_strerror,
  op_set_default_format,
  op_create,
  op_open,
  op_set_fill,
  op_def_dim,
  op_def_var,
  op_enddef,
  op_close,
  op_inq_varid,
  op_put_var1_schar,
  op_put_var1_int,
  op_get_var1_schar,
  op_get_var1_int,
  op_put_vara_schar,
  op_get_vara_schar,
  op_count
};

const char* operation_name(Operation op);

enum class Action {
  status,  // return number without calling the library
  value,   // call the library, then store number as the value read
  byte     // call the library, then store number at byte `offset` of the buffer filled
};

struct Rule {
  Operation op;
  long ordinal;       // 1-based count of calls of op in the process
  Action action;
  long offset;        // Action::byte only
  int number;
};

// Parses the whole text; on a malformed rule returns false with the reason.
bool parse_rules(const std::string& text, std::vector<Rule>& rules, std::string& error);

}  // namespace zyfault

#endif
