// zyfault: a library in front of libzyntra-7: natively preloaded
// (LD_PRELOAD); on Windows a DLL named libzyntra-7.dll in the folder of a
// copy of the program, which the loader finds first. It defines every zy_*
// operation, counts the calls of each, and forwards them to the real
// library (real_library.h), except where a rule of ZY_FAULT makes a call
// fail or alters what it read.
// ZY_FAULT_TRACE=<file> appends one line per call to that file.
// Only calls from the program count: a call that the library makes of its
// own operations while inside one is forwarded untouched.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fault_rules.h"
#include "real_library.h"
#include "zyntra.h"

namespace {

using zyfault::Action;
using zyfault::Operation;
using zyfault::Rule;

[[noreturn]] void give_up(const std::string& why) {
  std::fprintf(stderr, "zyfault: %s\n", why.c_str());
  std::fflush(stderr);
  _exit(125);
}

struct State {
  std::vector<Rule> rules;
  long calls[zyfault::op_count] = {};
  std::FILE* trace = nullptr;
};

State& state() {
  static State* const s = [] {
    State* st = new State;
    std::string error;
    const char* text = std::getenv("ZY_FAULT");
    if (text && !zyfault::parse_rules(text, st->rules, error)) give_up("ZY_FAULT: " + error);
    const char* trace = std::getenv("ZY_FAULT_TRACE");
    if (trace && *trace) {
      st->trace = std::fopen(trace, "a");
      if (!st->trace) give_up(std::string("cannot open ZY_FAULT_TRACE file ") + trace);
    }
    return st;
  }();
  return *s;
}

// A malformed ZY_FAULT stops the program before main, not halfway through.
__attribute__((constructor)) void read_rules_at_load() { state(); }

template <typename Fn>
Fn real(Operation op) {
  static void* fns[zyfault::op_count];
  if (!fns[op]) {
    fns[op] = zyfault::real_function(zyfault::operation_name(op));
    if (!fns[op]) {
      give_up(std::string(zyfault::operation_name(op)) + " not found behind zyfault: " +
              zyfault::real_library_name() + " not loaded?");
    }
  }
  return reinterpret_cast<Fn>(fns[op]);
}

int depth = 0;  // the programs are single-threaded

// One call of an operation: its ordinal, the rules that hold for it, and the
// trace line it leaves.
class Call {
 public:
  explicit Call(Operation op) : op_(op), from_program_(depth++ == 0) {
    if (from_program_) ordinal_ = ++state().calls[op];
  }
  ~Call() { --depth; }
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;

  // The rules of this action for this call (none for nested calls).
  std::vector<const Rule*> rules(Action action) const {
    std::vector<const Rule*> found;
    if (!from_program_) return found;
    for (const Rule& r : state().rules) {
      if (r.op == op_ && r.ordinal == ordinal_ && r.action == action) found.push_back(&r);
    }
    return found;
  }

  bool injected_status(int& status) {
    std::vector<const Rule*> found = rules(Action::status);
    if (found.empty()) return false;
    status = found.front()->number;
    note_ += " injected";
    return true;
  }

  void note(const std::string& text) { note_ += " " + text; }

  int done(int status) {
    if (from_program_ && state().trace) {
      std::fprintf(state().trace, "%s %ld status=%d%s\n", zyfault::operation_name(op_), ordinal_, status,
                   note_.c_str());
      std::fflush(state().trace);
    }
    return status;
  }

  bool from_program() const { return from_program_; }

 private:
  Operation op_;
  bool from_program_;
  long ordinal_ = 0;
  std::string note_;
};

// Forwards a call that has no value to alter.
template <typename Fn, typename... Args>
int forward(Operation op, Args... args) {
  Call call(op);
  int status = 0;
  if (call.injected_status(status)) return call.done(status);
  return call.done(real<Fn>(op)(args...));
}

// The same for reads of one value, which a value= rule overwrites.
template <typename T, typename Fn>
int forward_get1(Operation op, int zyid, int varid, const size_t* index, T* value) {
  Call call(op);
  int status = 0;
  if (call.injected_status(status)) return call.done(status);
  status = real<Fn>(op)(zyid, varid, index, value);
  for (const Rule* r : call.rules(Action::value)) {
    if (value) *value = static_cast<T>(r->number);
    call.note("value=" + std::to_string(r->number));
  }
  return call.done(status);
}

}  // namespace

extern "C" {

const char* zy_strerror(int status) {
  Call call(zyfault::op_strerror);
  const char* text = real<decltype(&zy_strerror)>(zyfault::op_strerror)(status);
  call.done(status);
  return text;
}

int zy_set_default_format(int format, int* old_format) {
  return forward<decltype(&zy_set_default_format)>(zyfault::op_set_default_format, format, old_format);
}

int zy_create(const char* path, int mode, int* zyid) {
  Call call(zyfault::op_create);
  // Shows whether the scratch file of an earlier case was left behind.
  if (call.from_program() && path) call.note(access(path, F_OK) == 0 ? "existed=1" : "existed=0");
  int status = 0;
  if (call.injected_status(status)) return call.done(status);
  return call.done(real<decltype(&zy_create)>(zyfault::op_create)(path, mode, zyid));
}

int zy_open(const char* path, int mode, int* zyid) {
  return forward<decltype(&zy_open)>(zyfault::op_open, path, mode, zyid);
}

int zy_set_fill(int zyid, int fill_mode, int* old_mode) {
  return forward<decltype(&zy_set_fill)>(zyfault::op_set_fill, zyid, fill_mode, old_mode);
}

int zy_def_dim(int zyid, const char* name, size_t length, int* dimid) {
  return forward<decltype(&zy_def_dim)>(zyfault::op_def_dim, zyid, name, length, dimid);
}

int zy_def_var(int zyid, const char* name, int type, int ndims, const int* dimids, int* varid) {
  return forward<decltype(&zy_def_var)>(zyfault::op_def_var, zyid, name, type, ndims, dimids, varid);
}

int zy_enddef(int zyid) { return forward<decltype(&zy_enddef)>(zyfault::op_enddef, zyid); }

int zy_close(int zyid) { return forward<decltype(&zy_close)>(zyfault::op_close, zyid); }

int zy_inq_varid(int zyid, const char* name, int* varid) {
  return forward<decltype(&zy_inq_varid)>(zyfault::op_inq_varid, zyid, name, varid);
}

int zy_put_var1_schar(int zyid, int varid, const size_t* index, const signed char* value) {
  return forward<decltype(&zy_put_var1_schar)>(zyfault::op_put_var1_schar, zyid, varid, index, value);
}

int zy_put_var1_int(int zyid, int varid, const size_t* index, const int* value) {
  return forward<decltype(&zy_put_var1_int)>(zyfault::op_put_var1_int, zyid, varid, index, value);
}

int zy_get_var1_schar(int zyid, int varid, const size_t* index, signed char* value) {
  return forward_get1<signed char, decltype(&zy_get_var1_schar)>(zyfault::op_get_var1_schar, zyid, varid,
                                                                  index, value);
}

int zy_get_var1_int(int zyid, int varid, const size_t* index, int* value) {
  return forward_get1<int, decltype(&zy_get_var1_int)>(zyfault::op_get_var1_int, zyid, varid, index, value);
}

int zy_put_vara_schar(int zyid, int varid, const size_t* start, const size_t* count,
                      const signed char* values) {
  return forward<decltype(&zy_put_vara_schar)>(zyfault::op_put_vara_schar, zyid, varid, start, count,
                                                values);
}

// byte@<offset> rules write into the caller's buffer: the offset must lie
// within what the call filled (the layer cannot know the variable's rank).
int zy_get_vara_schar(int zyid, int varid, const size_t* start, const size_t* count, signed char* values) {
  Call call(zyfault::op_get_vara_schar);
  int status = 0;
  if (call.injected_status(status)) return call.done(status);
  status = real<decltype(&zy_get_vara_schar)>(zyfault::op_get_vara_schar)(zyid, varid, start, count, values);
  for (const Rule* r : call.rules(Action::byte)) {
    if (values) values[r->offset] = static_cast<signed char>(r->number);
    call.note("byte@" + std::to_string(r->offset) + "=" + std::to_string(r->number));
  }
  return call.done(status);
}

}  // extern "C"
