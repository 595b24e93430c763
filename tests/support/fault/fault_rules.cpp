#include "fault_rules.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace zyfault {
namespace {

const char* const names[op_count] = {
    "zy_strerror",       "zy_set_default_format", "zy_create",         "zy_open",
    "zy_set_fill",       "zy_def_dim",            "zy_def_var",        "zy_enddef",
    "zy_close",          "zy_inq_varid",          "zy_put_var1_schar", "zy_put_var1_int",
    "zy_get_var1_schar", "zy_get_var1_int",       "zy_put_vara_schar", "zy_get_vara_schar"};

// A whole decimal number, optionally signed, within [low, high].
bool parse_number(const std::string& text, long low, long high, long& out) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  long n = std::strtol(text.c_str(), &end, 10);
  if (errno || *end != '\0' || n < low || n > high) return false;
  out = n;
  return true;
}

bool find_operation(const std::string& name, Operation& op) {
  for (int i = 0; i < op_count; ++i) {
    if (name == names[i]) {
      op = static_cast<Operation>(i);
      return true;
    }
  }
  return false;
}

bool parse_action(const std::string& text, Rule& rule, std::string& why) {
  const size_t eq = text.find('=');
  if (eq == std::string::npos) {
    why = "action needs '='";
    return false;
  }
  const std::string kind = text.substr(0, eq);
  long number = 0;
  if (!parse_number(text.substr(eq + 1), INT_MIN, INT_MAX, number)) {
    why = "value after '=' is not an int";
    return false;
  }
  rule.number = static_cast<int>(number);
  if (kind == "status") {
    if (rule.op == op_strerror) {
      why = "zy_strerror returns no status";
      return false;
    }
    rule.action = Action::status;
  } else if (kind == "value") {
    if (rule.op != op_get_var1_schar && rule.op != op_get_var1_int) {
      why = "value= applies to zy_get_var1_schar and zy_get_var1_int only";
      return false;
    }
    rule.action = Action::value;
  } else if (kind.compare(0, 5, "byte@") == 0) {
    if (rule.op != op_get_vara_schar) {
      why = "byte@ applies to zy_get_vara_schar only";
      return false;
    }
    if (!parse_number(kind.substr(5), 0, LONG_MAX, rule.offset)) {
      why = "offset after '@' is not a non-negative number";
      return false;
    }
    rule.action = Action::byte;
  } else {
    why = "unknown action '" + kind + "'";
    return false;
  }
  return true;
}

bool parse_rule(const std::string& text, Rule& rule, std::string& why) {
  const size_t first = text.find(':');
  const size_t second = first == std::string::npos ? first : text.find(':', first + 1);
  if (second == std::string::npos) {
    why = "expected <operation>:<ordinal>:<action>";
    return false;
  }
  if (!find_operation(text.substr(0, first), rule.op)) {
    why = "unknown operation '" + text.substr(0, first) + "'";
    return false;
  }
  if (!parse_number(text.substr(first + 1, second - first - 1), 1, LONG_MAX, rule.ordinal)) {
    why = "ordinal is not a number from 1 up";
    return false;
  }
  return parse_action(text.substr(second + 1), rule, why);
}

}  // namespace

const char* operation_name(Operation op) { return names[op]; }

bool parse_rules(const std::string& text, std::vector<Rule>& rules, std::string& error) {
  size_t begin = 0;
  while (begin <= text.size()) {
    size_t end = text.find(';', begin);
    if (end == std::string::npos) end = text.size();
    const std::string one = text.substr(begin, end - begin);
    if (!one.empty()) {
      Rule rule = {op_strerror, 0, Action::status, 0, 0};
      std::string why;
      if (!parse_rule(one, rule, why)) {
        error = "bad rule '" + one + "': " + why;
        return false;
      }
      rules.push_back(rule);
    }
    begin = end + 1;
  }
  return true;
}

}  // namespace zyfault
