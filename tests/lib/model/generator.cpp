/*
 * Turns numbers from a choice source into the next library call, steered by the state the model
 * holds for the file drawn. next_op picks a file, then hands over to the closed-file, define-mode
 * or data-mode function, which builds an Op from the model's dimensions, variables and record
 * count. Most builders first draw a valid call and then, with a small chance, overwrite part of it
 * with a fault. Nothing here changes the model or calls the library. The order of draws matters:
 * adding or moving one changes the sequence a given seed produces.
 */
#include "generator.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "zyntra.h"

namespace zymodel {
namespace {

constexpr std::size_t kHuge = ~std::size_t(0);

// With no closed handle yet, the first test short-circuits and no percentage is drawn. The fixed
// list then supplies the value; 0 is also what the model stores for a file without a handle.
int bad_handle(ChoiceSource& in, const World& w) {
  if (!w.closed_handles.empty() && in.percent(60))
    return w.closed_handles[in.below(w.closed_handles.size())];
  static const int never[] = {0, -1, INT_MIN};
  return in.pick(never);
}

// The serial is the number of items already defined, so it rises with each definition and keeps
// names distinct; the tails start with a non-digit, so "d1" plus a tail cannot turn into "d11".
// The repeated empty tails make plain names the commonest.
std::string fresh_name(ChoiceSource& in, char prefix, std::size_t serial) {
  static const char* const tails[] = {"", "", "", "_x", ".y", "-1", "+z", "@w"};
  return prefix + std::to_string(serial) + in.pick(tails);
}

// Each result breaks a different rule of valid_name: empty, wrong first character, a space, one
// character too long, and bytes outside ASCII.
std::string bad_name(ChoiceSource& in) {
  switch (in.below(5)) {
    case 0: return "";
    case 1: return "-lead";
    case 2: return "two words";
    case 3: return std::string(ZY_MAX_NAME + 1, 'n');
    default: return "caf\xc3\xa9";
  }
}

// Faults every call with a name and an out pointer can carry.
void name_or_pointer_fault(ChoiceSource& in, Op& op) {
  switch (in.below(3)) {
    case 0: op.null_name = true; break;
    case 1: op.null_out = true; break;
    default: op.name = bad_name(in); break;
  }
}

Op def_dim_op(ChoiceSource& in, const FileModel& f) {
  Op op;
  op.kind = Kind::def_dim;
  op.name = fresh_name(in, 'd', f.dims.size());
  const bool has_record = f.record_dim() >= 0;
  op.length = static_cast<std::size_t>(in.between(1, 4));
  if (!has_record && in.percent(35)) op.length = ZY_UNLIMITED;
  // The fault is laid over a finished valid call. Where a case lacks what it needs, such as an
  // existing dimension to duplicate, the call simply stays valid.
  if (in.percent(12)) {
    switch (in.below(4)) {
      case 0:
        if (!f.dims.empty()) op.name = f.dims[in.below(f.dims.size())].name;
        break;
      case 1:
        if (has_record) op.length = ZY_UNLIMITED;
        break;
      case 2: op.length = kHuge; break;
      default: name_or_pointer_fault(in, op); break;
    }
  }
  return op;
}

Op def_var_op(ChoiceSource& in, const FileModel& f) {
  Op op;
  op.kind = Kind::def_var;
  // About one variable in seven borrows the name of a dimension. This is drawn apart from the
  // faults below, where a clash with another variable's name is made.
  op.name = f.dims.empty() || in.percent(85) ? fresh_name(in, 'v', f.vars.size())
                                             : f.dims[in.below(f.dims.size())].name;
  op.type = static_cast<int>(in.between(ZY_TYPE_BYTE, ZY_TYPE_INT));
  // A random subset of the dimensions, the record dimension (if drawn) first.
  std::vector<int> pool;
  for (std::size_t d = 0; d < f.dims.size(); ++d) pool.push_back(static_cast<int>(d));
  // A Fisher-Yates shuffle; taking the first rank entries afterwards gives distinct dimensions in
  // random order.
  for (std::size_t i = pool.size(); i > 1; --i) std::swap(pool[i - 1], pool[in.below(i)]);
  const std::size_t rank = in.below(std::min(pool.size(), kMaxDims) + 1);
  op.dimids.assign(pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(rank));
  // When there is no record dimension the search is for -1, which the pool never holds, so nothing
  // is swapped. With record dimension 0, {2,0,1} becomes {0,2,1}.
  const auto rec = std::find(op.dimids.begin(), op.dimids.end(), f.record_dim());
  if (rec != op.dimids.end()) std::iter_swap(op.dimids.begin(), rec);
  op.ndims = static_cast<int>(rank);
  if (in.percent(12)) {
    switch (in.below(6)) {
      case 0:
        if (!f.vars.empty()) op.name = f.vars[in.below(f.vars.size())].name;
        break;
      case 1: op.type = in.percent(50) ? 0 : ZY_TYPE_INT + 1; break;
      case 2:
        op.ndims = in.percent(50) ? -1 : ZY_MAX_VAR_DIMS + 1;
        // The array is made as long as the largest count claimed, so a callee that trusts ndims
        // still reads inside it.
        op.dimids.resize(ZY_MAX_VAR_DIMS + 1, 0);
        break;
      case 3:
        if (rank > 0)
          op.dimids[in.below(rank)] = in.percent(50) ? -1 : static_cast<int>(f.dims.size());
        break;
      case 4:  // the record dimension after another one
        if (f.record_dim() >= 0 && f.dims.size() > 1) {
          // Picks id 0 or 1, whichever is not the record dimension, so the record dimension lands
          // second, where is_record would not see it.
          const int other = f.record_dim() == 0 ? 1 : 0;
          op.dimids = {other, f.record_dim()};
          op.ndims = 2;
        }
        break;
      default: name_or_pointer_fault(in, op); break;
    }
  }
  return op;
}

// The range is the overlap of the file's type and the caller's type: ZY_TYPE_CHAR through signed
// char gives 0 to 127. The bounds are 64-bit because hi - lo for the int type does not fit in 32
// bits.
int draw_value(ChoiceSource& in, int type, Mem mem) {
  std::int64_t lo = type == ZY_TYPE_BYTE    ? -128
                    : type == ZY_TYPE_CHAR  ? 0
                    : type == ZY_TYPE_SHORT ? -32768
                                            : INT32_MIN;
  std::int64_t hi = type == ZY_TYPE_BYTE    ? 127
                    : type == ZY_TYPE_CHAR  ? 255
                    : type == ZY_TYPE_SHORT ? 32767
                                            : INT32_MAX;
  if (mem == Mem::schar) {
    lo = std::max<std::int64_t>(lo, -128);
    hi = std::min<std::int64_t>(hi, 127);
  }
  if (in.percent(30)) {
    const std::int64_t edges[] = {lo, hi, lo + 1, hi - 1, 0, fill_value(type)};
    const std::int64_t v = in.pick(edges);
    // Narrowing the range can leave 0, the fill value or a neighbouring edge outside it; such a
    // pick is dropped and an ordinary value drawn instead.
    if (v >= lo && v <= hi) return static_cast<int>(v);
  }
  return static_cast<int>(in.between(lo, hi));
}

// A value the caller's type holds but the file's type does not; false when
// there is none (a signed char always fits byte, short and int).
bool draw_out_of_range(ChoiceSource& in, int type, Mem mem, int* v) {
  if (type == ZY_TYPE_INT) return false;
  if (mem == Mem::schar) {
    if (type != ZY_TYPE_CHAR) return false;
    *v = static_cast<int>(in.between(-128, -1));
    return true;
  }
  const std::int64_t hi = type == ZY_TYPE_BYTE ? 127 : type == ZY_TYPE_CHAR ? 255 : 32767;
  const std::int64_t lo = type == ZY_TYPE_BYTE ? -128 : type == ZY_TYPE_CHAR ? 0 : -32768;
  // For ZY_TYPE_BYTE these are 128, -129, the two int limits and something from 128 to 70127. The
  // last entry is drawn even when another is picked.
  const std::int64_t choices[] = {hi + 1, lo - 1, INT32_MAX, INT32_MIN,
                                  in.between(hi + 1, hi + 70000)};
  *v = static_cast<int>(in.pick(choices));
  return true;
}

Op access_op(ChoiceSource& in, const FileModel& f, Kind kind) {
  Op op;
  op.kind = kind;
  const bool put = is_put(kind), block = is_block(kind);
  const Mem mem = kind == Kind::put1_int || kind == Kind::get1_int ? Mem::int32 : Mem::schar;
  op.var = f.vars.empty() ? 0 : static_cast<int>(in.below(f.vars.size()));
  if (in.percent(4)) op.var = in.percent(50) ? -1 : static_cast<int>(f.vars.size());
  // Also reached when the file has no variables, since id 0 is then out of range. With no variable
  // to give a rank, start and count get the largest rank allowed.
  if (op.var < 0 || static_cast<std::size_t>(op.var) >= f.vars.size()) {
    op.start.assign(ZY_MAX_VAR_DIMS, 0);
    op.count.assign(ZY_MAX_VAR_DIMS, 1);
    op.values.assign(1, 1);
    op.buffer_values = 1;
    return op;
  }
  const VarModel& v = f.vars[static_cast<std::size_t>(op.var)];
  const std::size_t rank = v.dims.size();
  const bool record = f.is_record(v);
  std::vector<std::size_t> len = f.shape(v);
  // Writes reach a few records past the last, so that records are added.
  if (record && put) len[0] = std::max(f.records, std::min(f.records + 3, kMaxRecords));
  op.start.resize(rank);
  op.count.resize(rank);
  for (std::size_t d = 0; d < rank; ++d) {
    // below needs n > 0, hence the test for an empty dimension. Reading a record variable without
    // records therefore gives start 0 and count 1, which selection_status rejects. For length 5
    // and start 3, room is 2 and a block count is 1 or 2.
    op.start[d] = len[d] ? in.below(len[d]) : 0;
    const std::size_t room = len[d] - op.start[d];
    op.count[d] = block && len[d] ? 1 + static_cast<std::size_t>(in.below(room)) : 1;
  }
  if (block && rank && in.percent(5)) {  // an empty selection, possibly at the very end
    const std::size_t d = in.below(rank);
    op.count[d] = 0;
    // The + 1 lets the start equal the length, which is allowed when the count is 0.
    op.start[d] = in.below(len[d] + 1);
  }
  bool sized = true;  // the selection's values fit a buffer
  if (rank && in.percent(8)) {
    const std::size_t d = in.below(rank);
    // A put may extend the record dimension, so going a little past its length is no fault there;
    // that case needs numbers near the top of size_t instead.
    const bool unbounded = record && put && d == 0;
    if (!block || in.percent(50)) {
      op.start[d] = unbounded ? kHuge - in.below(2) : len[d] + in.below(2);
    } else {
      // The unbounded count makes start + count exactly kHuge, without wrapping. Otherwise the end
      // is passed by one or two: length 4 and start 3 give a count of 2 or 3.
      op.count[d] = unbounded ? kHuge - op.start[d] : len[d] - op.start[d] + 1 + in.below(2);
    }
    sized = false;
  }
  if (in.percent(3)) {
    switch (in.below(3)) {
      case 0: op.null_values = true; break;
      case 1: op.null_start = true; break;
      // Single-value calls take no count argument, so the flag is set for block calls alone.
      default: op.null_count = block; break;
    }
  }
  std::size_t total = 1;
  for (std::size_t d = 0; d < rank; ++d) total *= op.count[d];
  // Replaces a product that may be enormous or have wrapped, so the loop below does not try to
  // fill a buffer of that size.
  if (!sized) total = 4;  // the call must fail before it reaches the values
  op.buffer_values = std::max<std::size_t>(total, 1);
  if (put) {
    for (std::size_t k = 0; k < total; ++k) op.values.push_back(draw_value(in, v.type, mem));
    int bad;
    // The order of the tests matters: total keeps below from getting 0, and bad is read only after
    // draw_out_of_range has set it.
    if (total && in.percent(8) && draw_out_of_range(in, v.type, mem, &bad))
      op.values[in.below(total)] = bad;
    if (op.values.empty()) op.values.push_back(0);
  }
  return op;
}

Kind any_access(ChoiceSource& in, bool writable) {
  static const Kind gets[] = {Kind::get1_schar, Kind::get1_int, Kind::geta_schar};
  static const Kind puts[] = {Kind::put1_schar, Kind::put1_int, Kind::puta_schar};
  // Mostly reads on a read-only handle; the writes there are refused.
  const bool put = writable ? in.percent(60) : in.percent(10);
  return put ? in.pick(puts) : in.pick(gets);
}

Op inq_varid_op(ChoiceSource& in, const FileModel& f) {
  Op op;
  op.kind = Kind::inq_varid;
  // Generated variable names start with 'v', or with 'd' when borrowed from a dimension, so
  // "nosuch" matches none of them.
  op.name = f.vars.empty() || in.percent(15) ? "nosuch" : f.vars[in.below(f.vars.size())].name;
  if (in.percent(5)) (in.percent(50) ? op.null_name : op.null_out) = true;
  return op;
}

Op set_fill_op(ChoiceSource& in) {
  Op op;
  op.kind = Kind::set_fill;
  op.mode = in.percent(50) ? ZY_FILL_ON : ZY_FILL_OFF;
  if (in.percent(8)) op.mode = in.percent(50) ? 1 : ZY_FILL_OFF | 0x1000;
  op.null_out = in.percent(30);
  return op;
}

Op define_mode_op(ChoiceSource& in, const FileModel& f) {
  // The chance of leaving grows with the variables defined: 1% with none, 4% with one, 18% from
  // two on. The tests below are cumulative on one draw, so with 18 the values 18 to 23 set the
  // fill mode and 24 to 26 look up a variable.
  const std::uint64_t leave = f.vars.size() >= 2 ? 18 : f.vars.empty() ? 1 : 4;
  const std::uint64_t r = in.below(100);
  if (r < leave) {
    Op op;
    op.kind = in.percent(80) ? Kind::enddef : Kind::close;
    return op;
  }
  if (r < leave + 6) return set_fill_op(in);
  if (r < leave + 9) return inq_varid_op(in, f);
  if (r < leave + 12) return access_op(in, f, any_access(in, true));  // refused in define mode
  if (f.dims.size() < kMaxDims && (f.vars.size() >= kMaxVars || in.percent(45)))
    return def_dim_op(in, f);
  if (f.vars.size() < kMaxVars) return def_var_op(in, f);
  // Reached when both dimensions and variables are at their limits, so ending the definitions is
  // all that is left.
  Op op;
  op.kind = Kind::enddef;
  return op;
}

Op data_mode_op(ChoiceSource& in, const FileModel& f) {
  // One draw is cut into bands: 5% fill mode, 3% lookup, 3% refused definitions, 6% close, and the
  // remaining 83% reads and writes.
  const std::uint64_t r = in.below(100);
  if (r < 5) return set_fill_op(in);
  if (r < 8) return inq_varid_op(in, f);
  if (r < 11) {  // refused outside define mode
    switch (in.below(3)) {
      case 0: return def_dim_op(in, f);
      case 1: return def_var_op(in, f);
      default: {
        Op op;
        op.kind = Kind::enddef;
        return op;
      }
    }
  }
  if (r < 17) {
    Op op;
    op.kind = Kind::close;
    return op;
  }
  return access_op(in, f, any_access(in, f.writable));
}

Op closed_file_op(ChoiceSource& in, const FileModel& f) {
  Op op;
  // An absent file is mostly created, with 8% of calls trying to open it; an existing one is
  // mostly reopened, so its contents get read back.
  if (!f.exists ? in.percent(92) : in.percent(25)) {
    op.kind = Kind::create;
    static const int modes[] = {0,
                                0,
                                ZY_MODE_64BIT_OFFSET,
                                ZY_MODE_WRITE,
                                ZY_MODE_NOCLOBBER,
                                ZY_MODE_NOCLOBBER | ZY_MODE_64BIT_OFFSET};
    op.mode = in.pick(modes);
    if (in.percent(5)) op.mode = in.percent(50) ? 0x8 : 0x1000;
  } else {
    op.kind = Kind::open;
    op.mode = in.percent(50) ? ZY_MODE_READONLY : ZY_MODE_WRITE;
    if (in.percent(5)) op.mode = in.percent(50) ? ZY_MODE_NOCLOBBER : ZY_MODE_64BIT_OFFSET;
  }
  op.null_out = in.percent(3);
  return op;
}

}  // namespace

Op next_op(ChoiceSource& in, const World& w) {
  const int file = static_cast<int>(in.below(w.files.size()));
  const FileModel& f = w.files[static_cast<std::size_t>(file)];
  Op op;
  if (in.percent(3)) {
    op.kind = Kind::set_default_format;
    static const int formats[] = {ZY_FORMAT_CLASSIC, ZY_FORMAT_64BIT_OFFSET, 0, 3};
    op.mode = in.percent(85) ? formats[in.below(2)] : formats[2 + in.below(2)];
    op.null_out = in.percent(30);
  } else if (!f.handle) {
    op = closed_file_op(in, f);
  } else if (f.define_mode) {
    op = define_mode_op(in, f);
  } else {
    op = data_mode_op(in, f);
  }
  // Set after the branches because the builders return a whole new Op, which would overwrite it.
  // The handle follows for the same reason, and because its need depends on the final kind.
  op.file = file;
  if (takes_handle(op.kind)) op.handle = f.handle && !in.percent(4) ? f.handle : bad_handle(in, w);
  return op;
}

}  // namespace zymodel
