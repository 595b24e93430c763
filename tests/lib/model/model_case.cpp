/*
 * Runs a sequence of calls on two files and reports the first one that disagrees with the model.
 * run_case asks next_op for a call, based on the session's current world, and Session::run records
 * it and passes it to check. That loop ends on a failure, at the call limit or when the choices
 * are used up; unless it failed, wind_down then reads the files back through the same run
 * function. The world ties the steps together, since the handles and shapes used for later calls
 * are taken from it.
 */
#include "model_case.h"

#include <cstdio>
#include <deque>
#include <sstream>

#include "checker.h"
#include "file_model.h"
#include "generator.h"
#include "operation.h"
#include "zyntra.h"

namespace zymodel {
namespace {

constexpr std::size_t kTraceLines = 40;

std::string describe_files(const World& w) {
  std::ostringstream out;
  for (std::size_t i = 0; i < w.files.size(); ++i) {
    const FileModel& f = w.files[i];
    out << "  file " << i << ": " << (f.exists ? "" : "absent, ") << "handle " << f.handle
        << (f.define_mode ? ", define mode" : "") << (f.writable ? ", writable" : "")
        << (f.fill ? ", fill on" : ", fill off") << ", " << f.records << " records\n";
    for (std::size_t d = 0; d < f.dims.size(); ++d)
      out << "    dim " << d << " " << f.dims[d].name << " = " << f.dims[d].length << "\n";
    for (std::size_t v = 0; v < f.vars.size(); ++v) {
      out << "    var " << v << " " << f.vars[v].name << " type " << f.vars[v].type << " dims {";
      for (std::size_t d = 0; d < f.vars[v].dims.size(); ++d)
        out << (d ? "," : "") << f.vars[v].dims[d];
      out << "}\n";
    }
  }
  return out.str();
}

// Owns the files on disk, their open handles and the library's default format for one case. The
// constructor removes leftover files so that the disk matches a model in which neither exists; the
// destructor undoes everything, also after a failed call.
class Session {
 public:
  explicit Session(const std::string& dir) {
    for (const char* name : {"/model-a.zy", "/model-b.zy"}) {
      FileModel f;
      f.path = dir + name;
      std::remove(f.path.c_str());
      world_.files.push_back(f);
    }
    zy_set_default_format(ZY_FORMAT_CLASSIC, &saved_format_);
  }
  ~Session() {
    for (FileModel& f : world_.files) {
      if (f.handle) zy_close(f.handle);
      std::remove(f.path.c_str());
    }
    zy_set_default_format(saved_format_, nullptr);
  }

  // False once a call disagreed with the model.
  bool run(const Op& op) {
    // Recorded before the check, so a failing call appears as the last line of its own trace.
    trace_.push_back(describe(op));
    if (trace_.size() > kTraceLines) trace_.pop_front();
    ++result_.calls;
    const std::string failure = check(world_, op);
    if (failure.empty()) return true;
    std::ostringstream out;
    out << "call " << result_.calls << " disagrees with the model: " << failure
        << "\nlast calls:\n";
    for (const std::string& line : trace_) out << "  " << line << "\n";
    out << "files as the model has them:\n" << describe_files(world_);
    result_.failure = out.str();
    return false;
  }

  // Every handle closed, every file reopened read-only and read whole: by
  // one block read of each variable and by single reads of every value.
  bool wind_down() {
    // All handles are closed before any file is reopened, because the model has room for one
    // handle per file.
    for (std::size_t i = 0; i < world_.files.size(); ++i)
      if (world_.files[i].handle && !run(on_file(Kind::close, i))) return false;
    for (std::size_t i = 0; i < world_.files.size(); ++i) {
      if (!world_.files[i].exists) continue;
      Op open = on_file(Kind::open, i);
      open.mode = ZY_MODE_READONLY;
      if (!run(open)) return false;
      const FileModel& f = world_.files[i];
      for (std::size_t v = 0; v < f.vars.size(); ++v) {
        const std::vector<std::size_t> shape = f.shape(f.vars[v]);
        Op whole = on_file(Kind::geta_schar, i);
        whole.var = static_cast<int>(v);
        whole.start.assign(shape.size(), 0);
        // Reads from the origin over the full shape. A record variable without records gets a
        // count of 0, and the + 1 below keeps the buffer size above zero even then.
        whole.count = shape;
        whole.buffer_values = f.vars[v].values.size() + 1;
        if (!run(whole)) return false;
        for (std::size_t k = 0; k < f.vars[v].values.size(); ++k) {
          Op one = on_file(Kind::get1_int, i);
          one.var = static_cast<int>(v);
          one.start = coordinates(shape, k);
          one.buffer_values = 1;
          if (!run(one)) return false;
        }
      }
      // on_file looks the handle up in the world at this point, so it closes the one obtained by
      // the open above.
      if (!run(on_file(Kind::close, i))) return false;
    }
    return true;
  }

  const World& world() const { return world_; }
  CaseResult result() const { return result_; }

 private:
  Op on_file(Kind kind, std::size_t i) const {
    Op op;
    op.kind = kind;
    op.file = static_cast<int>(i);
    op.handle = world_.files[i].handle;
    return op;
  }

  // The reverse of row-order indexing: shape {3,4} and k = 7 give 7 % 4 = 3, then 1 % 3 = 1, so
  // {1,3}. A zero length would divide by zero; the caller avoids it by looping over existing
  // values, of which such a shape has none.
  static std::vector<std::size_t> coordinates(const std::vector<std::size_t>& shape,
                                              std::size_t k) {
    std::vector<std::size_t> at(shape.size());
    for (std::size_t d = shape.size(); d-- > 0;) {
      at[d] = k % shape[d];
      k /= shape[d];
    }
    return at;
  }

  World world_;
  std::deque<std::string> trace_;
  CaseResult result_;
  int saved_format_ = ZY_FORMAT_CLASSIC;
};

}  // namespace

CaseResult run_case(ChoiceSource& in, const std::string& dir, std::size_t max_calls) {
  Session session(dir);
  for (std::size_t i = 0; i < max_calls && in.more(); ++i)
    if (!session.run(next_op(in, session.world()))) return session.result();
  // The return value can be ignored because run has already stored any failure in the result.
  session.wind_down();
  return session.result();
}

}  // namespace zymodel
