// zymemory: the library's 16 operations with every value kept in memory
// (memory_file.h), for runs of the test programs that reach their compare
// and clean-up code without gigabytes on any disk. The fault layer loads it
// in place of the real library (ZY_FAULT_BEHIND, see ../fault/README.md).
//
// A create makes a real file of a few bytes, a token that names the file's
// values here, and keeps it open until the close, as the real library keeps
// its file open: so a removal after a failed case, and a later create of the
// same name, meet the file as they do with the real one. An open reads the
// token back. Statuses and their texts are the real library's own
// (zy_strerror is built from its sources). Nothing checks what a file
// format could hold: the file's bytes never grow.
//
// ZY_MEMORY_LOG=<file> appends one line per call with its arguments, e.g.
//   zy_put_var1_int var (2047,2097151) status=0
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "memory_file.h"
#include "zyntra.h"

namespace zymemory {
namespace {

// One open of a file. Several handles may share one MemoryFile, so what one writes the others
// read, while the stream and the write permission belong to the single handle. Nothing closes disk
// when a Handle is destroyed: close() does it before the erase, and new_handle() when it refuses.
struct Handle {
  std::shared_ptr<MemoryFile> file;
  std::FILE* disk = nullptr;  // the file on disk, open while the handle is
  bool writable = false;
};

// The state that all operations share. by_token keeps a file's values after its last handle is
// closed, which is what lets a later open find them. Ids only count up, so a closed id stays
// unknown instead of naming a later file.
struct Library {
  int default_format = ZY_FORMAT_CLASSIC;
  std::map<int, Handle> handles;
  // Every file made, by its token; one that a create of its path replaced
  // goes once no handle holds it.
  std::map<std::string, std::shared_ptr<MemoryFile>> by_token;
  int next_handle = 1;
  long tokens = 0;
  std::FILE* log = nullptr;
};

// Built at the first call and never destroyed, so handles and log still work for calls made while
// other statics are being destroyed. ZY_MEMORY_LOG is read at that first call alone; setting it
// later changes nothing.
Library& lib() {
  static Library* l = [] {
    auto* made = new Library;
    const char* log = std::getenv("ZY_MEMORY_LOG");
    if (log && *log) made->log = std::fopen(log, "a");
    return made;
  }();
  return *l;
}

// With v = {2047, 2097151} and n = 2 this gives "(2047,2097151)"; n = 0 gives "()". A null pointer
// is caught before any element is read.
std::string vector_text(const std::size_t* v, std::size_t n) {
  if (!v) return "(null)";
  std::string text = "(";
  for (std::size_t i = 0; i < n; ++i) text += (i ? "," : "") + std::to_string(v[i]);
  return text + ")";
}

// The status arrives as an argument, so the operation has finished before its line is written. The
// flush after each line keeps the log complete up to the last finished call if the process dies.
int logged(const std::string& call, int status) {
  if (lib().log) {
    std::fprintf(lib().log, "%s status=%d\n", call.c_str(), status);
    std::fflush(lib().log);
  }
  return status;
}

// The pointer goes into the map: it stays valid while other handles are added or erased, and ends
// with the erase of this id in close().
Handle* find(int zyid) {
  auto it = lib().handles.find(zyid);
  return it == lib().handles.end() ? nullptr : &it->second;
}

// Serves the log text alone, so a bad handle or id becomes "?" here; the status for it comes from
// transfer().
std::string var_name(Handle* h, int varid) {
  if (!h || varid < 0 || static_cast<std::size_t>(varid) >= h->file->vars.size()) return "?";
  return h->file->vars[static_cast<std::size_t>(varid)].name;
}

// An unknown variable counts as rank 0, so that the callers read no element of an index whose
// length nobody knows.
std::size_t rank_of(Handle* h, int varid) {
  if (!h || varid < 0 || static_cast<std::size_t>(varid) >= h->file->vars.size()) return 0;
  return h->file->vars[static_cast<std::size_t>(varid)].dimids.size();
}

bool name_ok(const char* name) { return name && *name && std::strlen(name) <= ZY_MAX_NAME; }

// Works only if the caller set errno to 0 before the failed call: a stale value would otherwise
// pass for this failure's cause. A failure that sets no errno becomes ZY_EIO.
int errno_or_io() { return errno > 0 ? errno : ZY_EIO; }

// Takes over disk in both outcomes: the new handle holds it, or a refusal closes it here. Callers
// must not touch the stream afterwards.
int new_handle(const std::shared_ptr<MemoryFile>& file, std::FILE* disk, bool writable, int* zyid) {
  if (lib().handles.size() >= ZY_MAX_OPEN) {
    std::fclose(disk);
    return ZY_ENFILE;
  }
  const int id = lib().next_handle++;
  lib().handles[id] = Handle{file, disk, writable};
  *zyid = id;
  return ZY_OK;
}

int create(const char* path, int mode, int* zyid) {
  if (!path || !zyid) return ZY_ENULLARG;
  // Any bit outside the two known flags is refused before the disk is touched.
  if (mode & ~(ZY_MODE_NOCLOBBER | ZY_MODE_64BIT_OFFSET)) return ZY_EBADMODE;
  if (mode & ZY_MODE_NOCLOBBER) {
    if (std::FILE* there = std::fopen(path, "rb")) {
      std::fclose(there);
      return ZY_EEXIST;
    }
  }
  // Opening with "wb" empties an existing file, so the old token is gone from the disk from here
  // on and an open of this path can no longer reach the old values.
  errno = 0;
  std::FILE* disk = std::fopen(path, "wb");
  if (!disk) return errno_or_io();
  // Drops the values of earlier files made under the same path text. A use count of 1 means that
  // the map is the sole owner; a file that a handle still holds stays until a later create of that
  // path finds it released.
  for (auto it = lib().by_token.begin(); it != lib().by_token.end();) {
    if (it->second->path == path && it->second.use_count() == 1)
      it = lib().by_token.erase(it);
    else
      ++it;
  }
  auto file = std::make_shared<MemoryFile>();
  file->path = path;
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  // The counter keeps tokens of one process apart even if two creates read the same clock value;
  // the clock part tells them from tokens that another process left on disk, whose counter starts
  // at 1 too.
  file->token = "zymemory " + std::to_string(now) + "-" + std::to_string(++lib().tokens);
  file->format = (mode & ZY_MODE_64BIT_OFFSET) ? ZY_FORMAT_64BIT_OFFSET : lib().default_format;
  std::fprintf(disk, "%s\n", file->token.c_str());
  // The stream stays open until the close, so without the flush an open of the path in the
  // meantime could read an empty file.
  std::fflush(disk);
  lib().by_token[file->token] = file;
  return new_handle(file, disk, true, zyid);
}

int open(const char* path, int mode, int* zyid) {
  if (!path || !zyid) return ZY_ENULLARG;
  if (mode & ~ZY_MODE_WRITE) return ZY_EBADMODE;
  errno = 0;
  std::FILE* disk = std::fopen(path, "rb");
  if (!disk) return errno_or_io();
  char line[128] = {0};
  if (!std::fgets(line, sizeof line, disk)) line[0] = '\0';
  std::string token = line;
  // The newline was written after the token but is no part of the map's key. An empty or foreign
  // first line matches no key, since each one starts with "zymemory ".
  if (!token.empty() && token.back() == '\n') token.pop_back();
  auto it = lib().by_token.find(token);
  std::shared_ptr<MemoryFile> file = it == lib().by_token.end() ? nullptr : it->second;
  // A file whose definitions have not ended is refused like an unknown one, so a second handle
  // never sees a half-defined file.
  if (!file || file->defining) {
    std::fclose(disk);
    return ZY_ENOTZY;
  }
  return new_handle(file, disk, (mode & ZY_MODE_WRITE) != 0, zyid);
}

int close(int zyid) {
  Handle* h = find(zyid);
  if (!h) return ZY_EBADID;
  MemoryFile& f = *h->file;
  // Closing in define mode ends the definitions just as enddef() does, including the copy of the
  // fill mode; otherwise the file could never be opened again.
  if (f.defining) {
    for (Variable& v : f.vars) v.filled = f.fill;
    f.defining = false;
  }
  // The stream must be closed before the erase, which destroys the handle that h points to. The
  // values live on through by_token.
  std::fclose(h->disk);
  lib().handles.erase(zyid);
  return ZY_OK;
}

int set_fill(int zyid, int fill_mode, int* old_mode) {
  Handle* h = find(zyid);
  if (!h) return ZY_EBADID;
  if (fill_mode != ZY_FILL_ON && fill_mode != ZY_FILL_OFF) return ZY_EBADMODE;
  if (!h->writable) return ZY_EPERM;
  if (old_mode) *old_mode = h->file->fill ? ZY_FILL_ON : ZY_FILL_OFF;
  // One switch for the whole file. Variables take their copy when definitions end, so the last
  // call before that decides for all of them, also for those defined earlier, and a later call
  // leaves their filled flags as they are.
  h->file->fill = fill_mode == ZY_FILL_ON;
  return ZY_OK;
}

int def_dim(int zyid, const char* name, std::size_t length, int* dimid) {
  Handle* h = find(zyid);
  if (!h) return ZY_EBADID;
  if (!dimid) return ZY_ENULLARG;
  MemoryFile& f = *h->file;
  if (!f.defining) return ZY_ENOTINDEFINE;
  if (!name_ok(name)) return ZY_EBADNAME;
  // Each existing dimension is tested for both conflicts: its name, and a second record dimension,
  // of which a file may have one.
  for (const Dimension& d : f.dims) {
    if (d.name == name) return ZY_ENAMEINUSE;
    if (length == ZY_UNLIMITED && d.length == ZY_UNLIMITED) return ZY_EUNLIMIT;
  }
  if (f.dims.size() >= ZY_MAX_DIMS) return ZY_EMAXDIMS;
  // Ids are positions in dims, and nothing is ever removed from it, so the first dimension gets 0
  // and an id stays good for the file's life.
  f.dims.push_back({name, length});
  *dimid = static_cast<int>(f.dims.size() - 1);
  return ZY_OK;
}

int def_var(int zyid, const char* name, int type, int ndims, const int* dimids, int* varid) {
  Handle* h = find(zyid);
  if (!h) return ZY_EBADID;
  if (!varid || (ndims > 0 && !dimids)) return ZY_ENULLARG;
  MemoryFile& f = *h->file;
  if (!f.defining) return ZY_ENOTINDEFINE;
  if (!name_ok(name)) return ZY_EBADNAME;
  if (type_size(type) == 0) return ZY_EBADTYPE;
  if (ndims < 0 || ndims > ZY_MAX_VAR_DIMS) return ZY_EMAXRANK;
  for (const Variable& v : f.vars)
    if (v.name == name) return ZY_ENAMEINUSE;
  for (int d = 0; d < ndims; ++d) {
    if (dimids[d] < 0 || static_cast<std::size_t>(dimids[d]) >= f.dims.size()) return ZY_EBADDIM;
    // The record dimension may stand only first, as the outermost. Adding records then appends
    // values at the end and leaves the offsets of those already stored unchanged.
    if (d > 0 && f.dims[static_cast<std::size_t>(dimids[d])].length == ZY_UNLIMITED) return ZY_EUNLIMPOS;
  }
  if (f.vars.size() >= ZY_MAX_VARS) return ZY_EMAXVARS;
  Variable v;
  v.name = name;
  v.type = type;
  v.dimids.assign(dimids, dimids + ndims);
  f.vars.push_back(v);
  *varid = static_cast<int>(f.vars.size() - 1);
  return ZY_OK;
}

int enddef(int zyid) {
  Handle* h = find(zyid);
  if (!h) return ZY_EBADID;
  MemoryFile& f = *h->file;
  if (!f.defining) return ZY_ENOTINDEFINE;
  // From here on filled is fixed for each variable, and with defining off the lists of dimensions
  // and variables no longer change.
  for (Variable& v : f.vars) v.filled = f.fill;
  f.defining = false;
  return ZY_OK;
}

int inq_varid(int zyid, const char* name, int* varid) {
  Handle* h = find(zyid);
  if (!h) return ZY_EBADID;
  if (!name || !varid) return ZY_ENULLARG;
  const MemoryFile& f = *h->file;
  for (std::size_t i = 0; i < f.vars.size(); ++i) {
    if (f.vars[i].name == name) {
      *varid = static_cast<int>(i);
      return ZY_OK;
    }
  }
  return ZY_ENOTVAR;
}

// How the caller's values are held.
enum class Mem { schar, integer };

long long load(Mem mem, const void* values, std::size_t i) {
  return mem == Mem::schar ? static_cast<const signed char*>(values)[i]
                           : static_cast<const int*>(values)[i];
}

// A value outside signed char leaves its slot untouched and returns false, e.g. 200 from a
// ZY_TYPE_CHAR variable. For int no check is needed, since decode() yields at most 32-bit values.
bool store_value(Mem mem, void* values, std::size_t i, long long v) {
  if (mem == Mem::schar) {
    if (v < -128 || v > 127) return false;
    static_cast<signed char*>(values)[i] = static_cast<signed char>(v);
  } else {
    static_cast<int*>(values)[i] = static_cast<int>(v);
  }
  return true;
}

// Bytes are signed and chars unsigned: -1 fits ZY_TYPE_BYTE but not ZY_TYPE_CHAR, and 200 the
// other way round.
bool fits(int type, long long v) {
  switch (type) {
    case ZY_TYPE_BYTE: return v >= -128 && v <= 127;
    case ZY_TYPE_CHAR: return v >= 0 && v <= 255;
    case ZY_TYPE_SHORT: return v >= -32768 && v <= 32767;
    default: return v >= -2147483647LL - 1 && v <= 2147483647LL;
  }
}

// Expects a value that fits() accepted, as the casts would cut off the rest. memcpy keeps the
// machine's byte order and needs no alignment of out.
void encode(int type, long long v, unsigned char* out) {
  if (type == ZY_TYPE_BYTE || type == ZY_TYPE_CHAR) {
    *out = static_cast<unsigned char>(v);
  } else if (type == ZY_TYPE_SHORT) {
    const std::int16_t s = static_cast<std::int16_t>(v);
    std::memcpy(out, &s, 2);
  } else {
    const std::int32_t w = static_cast<std::int32_t>(v);
    std::memcpy(out, &w, 4);
  }
}

// The counterpart of encode(). The same byte 0xFF reads as -1 for ZY_TYPE_BYTE and as 255 for
// ZY_TYPE_CHAR.
long long decode(int type, const unsigned char* in) {
  if (type == ZY_TYPE_BYTE) return static_cast<signed char>(*in);
  if (type == ZY_TYPE_CHAR) return *in;
  if (type == ZY_TYPE_SHORT) {
    std::int16_t s;
    std::memcpy(&s, in, 2);
    return s;
  }
  std::int32_t w;
  std::memcpy(&w, in, 4);
  return w;
}

// A block of values: start and count along each dimension, checked against
// the shape (records: for a read, those written; a write may add more).
int transfer(int zyid, int varid, const std::size_t* start, const std::size_t* count, Mem mem,
             const void* in, void* out) {
  Handle* h = find(zyid);
  if (!h) return ZY_EBADID;
  MemoryFile& f = *h->file;
  if (varid < 0 || static_cast<std::size_t>(varid) >= f.vars.size()) return ZY_ENOTVAR;
  Variable& v = f.vars[static_cast<std::size_t>(varid)];
  const std::size_t rank = v.dimids.size();
  if ((rank > 0 && (!start || !count)) || (in == nullptr && out == nullptr)) return ZY_ENULLARG;
  if (f.defining) return ZY_EINDEFINE;
  const bool writing = in != nullptr;
  if (writing && !h->writable) return ZY_EPERM;
  std::vector<std::uint64_t> len(rank);
  std::uint64_t total = 1;
  for (std::size_t d = 0; d < rank; ++d) {
    const bool grows = writing && d == 0 && f.is_record(v);
    len[d] = f.length(v, d);
    // With a count of 0 the start may equal the length; otherwise it must lie below it. This also
    // keeps the subtraction in the next check from wrapping below zero.
    if (!grows && (count[d] > 0 ? start[d] >= len[d] : start[d] > len[d])) return ZY_EINVALCOORDS;
    if (!grows && count[d] > len[d] - start[d]) return ZY_EEDGE;
    total *= count[d];
  }
  // Leaves before the records are raised, so an empty write adds none.
  if (total == 0) return ZY_OK;
  const unsigned size = type_size(v.type);
  // Every value checked before anything is stored, so a refused write changes nothing.
  if (writing && !(mem == Mem::schar && v.type == ZY_TYPE_BYTE))
    for (std::uint64_t i = 0; i < total; ++i)
      if (!fits(v.type, load(mem, in, static_cast<std::size_t>(i)))) return ZY_ERANGE;
  if (writing && f.is_record(v)) {
    // Writing one record at start 2 into a file with none makes 3 records; the skipped records 0
    // and 1 then read as never written.
    f.records = std::max<std::uint64_t>(f.records, start[0] + count[0]);
    len[0] = f.records;
  }
  // The block as runs of consecutive values: the inner dimensions that it
  // covers whole, and the next one out as far as it goes.
  std::size_t outer = rank;
  // In a 2 x 10000 variable, count (1,10) gives run = 10 and outer = 1, so each row is a run of
  // its own. Count (2,10000) covers everything: run = 20000, outer = 0, one pass. A variable
  // without dimensions keeps run = 1.
  std::uint64_t run = 1;
  while (outer > 0) {
    --outer;
    run *= count[outer];
    if (count[outer] != len[outer]) break;
  }
  std::vector<std::uint64_t> at(rank, 0);  // index of the run's first value, outer dims
  std::vector<unsigned char> bytes;
  bool range_ok = true;
  for (std::uint64_t done = 0; done < total; done += run) {
    std::uint64_t linear = 0;
    // Index (0,4090) in a 2 x 10000 variable gives 0 * 10000 + 4090 = 4090. Only dimensions before
    // outer add the odometer; the inner ones begin at their start, as the run itself walks through
    // them.
    for (std::size_t d = 0; d < rank; ++d) linear = linear * len[d] + start[d] + (d < outer ? at[d] : 0);
    const std::uint64_t byte_at = linear * size;
    for (std::uint64_t k = 0; k < run;) {
      // Pieces of at most 2**20 values keep the conversion buffer at 4 MiB or less, however long
      // the run is.
      const std::uint64_t step = std::min<std::uint64_t>(run - k, std::uint64_t{1} << 20);
      // The caller's array is packed without gaps, so its position counts the values done so far,
      // while byte_at follows the variable's shape.
      const std::size_t first = static_cast<std::size_t>(done + k);
      // Signed bytes to or from a byte variable need no conversion, so they are copied straight
      // between the caller's array and the chunks.
      if (size == 1 && mem == Mem::schar && v.type == ZY_TYPE_BYTE) {
        if (writing)
          write_bytes(v, byte_at + k, static_cast<const unsigned char*>(in) + first, step);
        else
          read_bytes(v, byte_at + k, static_cast<unsigned char*>(out) + first, step);
      } else {
        bytes.resize(static_cast<std::size_t>(step * size));
        if (writing) {
          for (std::uint64_t i = 0; i < step; ++i)
            encode(v.type, load(mem, in, first + static_cast<std::size_t>(i)), &bytes[i * size]);
          write_bytes(v, byte_at + k * size, bytes.data(), bytes.size());
        } else {
          read_bytes(v, byte_at + k * size, bytes.data(), bytes.size());
          // store_value() stands before && so that it runs even after a misfit: the remaining
          // values are still delivered, and ZY_ERANGE is returned at the end.
          for (std::uint64_t i = 0; i < step; ++i)
            range_ok = store_value(mem, out, first + static_cast<std::size_t>(i), decode(v.type, &bytes[i * size])) &&
                       range_ok;
        }
      }
      k += step;
    }
    for (std::size_t d = outer; d-- > 0;) {  // next run: odometer over the outer dimensions
      if (++at[d] < count[d]) break;
      at[d] = 0;
    }
  }
  return range_ok ? ZY_OK : ZY_ERANGE;
}

// One value at index, logged with the variable's name and the index.
int one_value(const char* op, int zyid, int varid, const std::size_t* index, Mem mem, const void* in,
              void* out) {
  const std::size_t rank = rank_of(find(zyid), varid);
  const std::string call = std::string(op) + " " + var_name(find(zyid), varid) + " " + vector_text(index, rank);
  // A missing value is reported ahead of a bad handle or variable, which transfer() would look at
  // first.
  if (!in && !out) return logged(call, ZY_ENULLARG);
  if (!index && rank > 0) return logged(call, ZY_ENULLARG);
  std::vector<std::size_t> ones(rank, 1);
  return logged(call, transfer(zyid, varid, index, ones.data(), mem, in, out));
}

// A block of signed bytes, logged with the variable's name, start and count.
int block(const char* op, int zyid, int varid, const std::size_t* start, const std::size_t* count,
          const void* in, void* out) {
  const std::size_t rank = rank_of(find(zyid), varid);
  const std::string call = std::string(op) + " " + var_name(find(zyid), varid) + " " +
                           vector_text(start, rank) + " " + vector_text(count, rank);
  if (!in && !out) return logged(call, ZY_ENULLARG);
  return logged(call, transfer(zyid, varid, start, count, Mem::schar, in, out));
}

}  // namespace
}  // namespace zymemory

using zymemory::Mem;

extern "C" {

ZY_API int zy_set_default_format(int format, int* old_format) {
  int status = ZY_OK;
  if (format != ZY_FORMAT_CLASSIC && format != ZY_FORMAT_64BIT_OFFSET) {
    status = ZY_EBADFORMAT;
  } else {
    // old_format is set only when the new format is accepted. Creates without ZY_MODE_64BIT_OFFSET
    // use the default from then on; files already made keep theirs.
    if (old_format) *old_format = zymemory::lib().default_format;
    zymemory::lib().default_format = format;
  }
  return zymemory::logged("zy_set_default_format " + std::to_string(format), status);
}

ZY_API int zy_create(const char* path, int mode, int* zyid) {
  return zymemory::logged(std::string("zy_create ") + (path ? path : "(null)") + " " + std::to_string(mode),
                          zymemory::create(path, mode, zyid));
}

ZY_API int zy_open(const char* path, int mode, int* zyid) {
  return zymemory::logged(std::string("zy_open ") + (path ? path : "(null)") + " " + std::to_string(mode),
                          zymemory::open(path, mode, zyid));
}

ZY_API int zy_set_fill(int zyid, int fill_mode, int* old_mode) {
  return zymemory::logged("zy_set_fill " + std::to_string(fill_mode),
                          zymemory::set_fill(zyid, fill_mode, old_mode));
}

ZY_API int zy_def_dim(int zyid, const char* name, size_t length, int* dimid) {
  return zymemory::logged(std::string("zy_def_dim ") + (name ? name : "(null)") + " " + std::to_string(length),
                          zymemory::def_dim(zyid, name, length, dimid));
}

ZY_API int zy_def_var(int zyid, const char* name, int type, int ndims, const int* dimids, int* varid) {
  return zymemory::logged(std::string("zy_def_var ") + (name ? name : "(null)") + " " + std::to_string(type),
                          zymemory::def_var(zyid, name, type, ndims, dimids, varid));
}

ZY_API int zy_enddef(int zyid) { return zymemory::logged("zy_enddef", zymemory::enddef(zyid)); }

ZY_API int zy_close(int zyid) { return zymemory::logged("zy_close", zymemory::close(zyid)); }

ZY_API int zy_inq_varid(int zyid, const char* name, int* varid) {
  return zymemory::logged(std::string("zy_inq_varid ") + (name ? name : "(null)"),
                          zymemory::inq_varid(zyid, name, varid));
}

ZY_API int zy_put_var1_schar(int zyid, int varid, const size_t* index, const signed char* value) {
  return zymemory::one_value("zy_put_var1_schar", zyid, varid, index, Mem::schar, value, nullptr);
}

ZY_API int zy_put_var1_int(int zyid, int varid, const size_t* index, const int* value) {
  return zymemory::one_value("zy_put_var1_int", zyid, varid, index, Mem::integer, value, nullptr);
}

ZY_API int zy_get_var1_schar(int zyid, int varid, const size_t* index, signed char* value) {
  return zymemory::one_value("zy_get_var1_schar", zyid, varid, index, Mem::schar, nullptr, value);
}

ZY_API int zy_get_var1_int(int zyid, int varid, const size_t* index, int* value) {
  return zymemory::one_value("zy_get_var1_int", zyid, varid, index, Mem::integer, nullptr, value);
}

ZY_API int zy_put_vara_schar(int zyid, int varid, const size_t* start, const size_t* count,
                             const signed char* values) {
  return zymemory::block("zy_put_vara_schar", zyid, varid, start, count, values, nullptr);
}

ZY_API int zy_get_vara_schar(int zyid, int varid, const size_t* start, const size_t* count,
                             signed char* values) {
  return zymemory::block("zy_get_vara_schar", zyid, varid, start, count, nullptr, values);
}

}  // extern "C"
