#include "lifecycle.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "checked.h"
#include "creation_stamp.h"
#include "file_checks.h"
#include "fill.h"
#include "header.h"
#include "layout.h"
#include "names.h"
#include "prefix.h"
#include "transfer.h"
#include "types.h"
#include "writer_lock.h"
#include "zyntra.h"

namespace zy {
namespace {

int grow_file_to_data_end(Dataset& ds) { return ensure_file_size(ds.file, ds.data_end()); }

constexpr std::size_t kFirstHeaderRead = 64 * 1024;

bool has_fixed_data(const Dataset& ds) {
  for (const Variable& v : ds.vars)
    if (!v.is_record && v.slice_bytes > 0) return true;
  return false;
}

// Closes the file on every way out but success, an exception included. A
// file that the failed call made itself (made_at: its path) goes with it.
struct CloseUnlessKept {
  PlatformFile file;
  const char* made_at = nullptr;
  bool keep = false;
  ~CloseUnlessKept() {
    if (keep) return;
    if (made_at)
      platform_discard_made(made_at, file);
    else
      platform_close(file);
  }
};

// Most headers are small: one read of a first part, which for a small file
// stops at its end, and more reads (up to the largest valid header) only
// while the header may go on past what was read. The size is taken after
// the header: a writer grows the file before it writes a larger count, so
// the size is never older than the count.
int read_header_once(PlatformFile file, Dataset* ds) {
  std::size_t room = kFirstHeaderRead, got = 0;
  std::unique_ptr<unsigned char[]> head(new unsigned char[room]);
  for (;;) {
    std::size_t more = 0;
    if (int s = read_once(file, head.get() + got, room - got, got, &more)) return s;
    got += more;
    std::uint64_t size = 0;
    if (int s = platform_size(file, &size)) return s;
    Dataset attempt;
    const int status = decode_header(head.get(), got, size, &attempt);
    if (status == ZY_ETRUNC && more > 0 && got < kMaxHeaderBytes) {
      if (got == room) {
        std::unique_ptr<unsigned char[]> larger(new unsigned char[kMaxHeaderBytes]);
        std::memcpy(larger.get(), head.get(), got);
        head = std::move(larger);
        room = kMaxHeaderBytes;
      }
      continue;
    }
    if (status == ZY_OK) *ds = std::move(attempt);
    return status;
  }
}

// A read that overlaps a writer's prefix write can see part of the old
// prefix and part of the new one: the checksum does not match (and a read
// the system cut short can end inside the header). Such a header is read
// again, a bounded number of times, so that a reader is not refused a file
// that a writer is growing; a file that stays corrupt or short is refused
// as it is.
constexpr int kHeaderRereads = 16;

int read_header(PlatformFile file, Dataset* ds) {
  for (int reread = 0;; ++reread) {
    const int status = read_header_once(file, ds);
    if ((status != ZY_ECORRUPT && status != ZY_ETRUNC) || reread == kHeaderRereads) return status;
  }
}

int truncate_to_empty(PlatformFile file) {
  std::uint64_t size = 0;
  if (int s = platform_size(file, &size)) return s;
  return size > 0 ? platform_set_size(file, 0) : ZY_OK;
}

}  // namespace

int create_dataset(const char* path, bool no_clobber, int format, std::unique_ptr<Dataset>* out) {
  PlatformFile file;
  bool made = false;
  if (int s = platform_create(path, no_clobber ? CreateMode::no_clobber : CreateMode::replace,
                              &file, &made))
    return s;
  // A create that fails leaves no file of its own behind, unless another
  // process has come to hold the new file in the meantime.
  CloseUnlessKept guard{file, made ? path : nullptr};
  const auto held_by_another = [&](int status) {
    if (status == ZY_ELOCKED || status == ZY_EREADLOCK) guard.made_at = nullptr;
    return status;
  };
  // Truncated only under the lock, so a refused create leaves the other
  // writer's file as it was; and only when not empty already: some file
  // systems write a file truncated to 0 out to the disk as it is closed.
  WriterClaim claim;
  if (int s = claim_writer_lock(file, &claim)) return held_by_another(s);
  auto ds = std::make_unique<Dataset>();
  if (int s = complete_writer_claim(claim)) return held_by_another(s);
  if (!no_clobber)
    if (int s = truncate_to_empty(file)) {
      give_writer_lock_back(claim);
      return s;
    }
  // Only now, with the lock held: a create refused for another program's
  // lock leaves that program's file as it was.
  platform_prepare_new_data(file);
  ds->file = file;
  ds->maker = platform_process_id();
  ds->format = format;
  ds->revision = kLayoutRevision;
  ds->stamp = new_creation_stamp();
  ds->writable = true;
  ds->define_mode = true;
  ds->fill = true;
  *out = std::move(ds);
  guard.keep = true;
  return ZY_OK;
}

int open_dataset(const char* path, bool writable, std::unique_ptr<Dataset>* out) {
  PlatformFile file;
  if (int s = platform_open(path, writable, &file)) return s;
  CloseUnlessKept guard{file};
  // A writer reads the header only once no other process can change it: an
  // older handle of this process that holds the lock yields only once the
  // header proved good.
  WriterClaim claim;
  if (writable)
    if (int s = claim_writer_lock(file, &claim)) return s;
  auto ds = std::make_unique<Dataset>();
  if (int s = read_header(file, ds.get())) return s;
  if (writable)
    if (int s = complete_writer_claim(claim)) return s;
  ds->file = file;
  ds->maker = platform_process_id();
  ds->writable = writable;
  ds->define_mode = false;
  ds->fill = true;
  *out = std::move(ds);
  guard.keep = true;
  return ZY_OK;
}

int define_dimension(Dataset& ds, const char* name, std::size_t length, int* dimid) {
  const std::size_t len = bounded_name_length(name);
  if (!valid_name(name, len)) return ZY_EBADNAME;
  for (const Dimension& d : ds.dims)
    if (d.name.size() == len && std::memcmp(d.name.data(), name, len) == 0) return ZY_ENAMEINUSE;
  if (ds.dims.size() >= ZY_MAX_DIMS) return ZY_EMAXDIMS;
  if (length == ZY_UNLIMITED && ds.record_dim >= 0) return ZY_EUNLIMIT;
  if (static_cast<std::uint64_t>(length) > kMaxFileOffset) return ZY_EDIMSIZE;
  ds.dims.push_back(Dimension{std::string(name, len), length});
  const int id = static_cast<int>(ds.dims.size() - 1);
  if (length == ZY_UNLIMITED) ds.record_dim = id;
  *dimid = id;
  return ZY_OK;
}

int define_variable(Dataset& ds, const char* name, int type, int ndims, const int* dimids,
                    int* varid) {
  const std::size_t len = bounded_name_length(name);
  if (!valid_name(name, len)) return ZY_EBADNAME;
  for (const Variable& v : ds.vars)
    if (v.name.size() == len && std::memcmp(v.name.data(), name, len) == 0) return ZY_ENAMEINUSE;
  if (type < 0 || !valid_type(static_cast<std::uint32_t>(type))) return ZY_EBADTYPE;
  if (ndims < 0 || ndims > ZY_MAX_VAR_DIMS) return ZY_EMAXRANK;
  Variable var;
  var.name.assign(name, len);
  var.type = type;
  for (int d = 0; d < ndims; ++d) {
    const int id = dimids[d];
    if (id < 0 || static_cast<std::size_t>(id) >= ds.dims.size()) return ZY_EBADDIM;
    if (id == ds.record_dim) {
      if (d != 0) return ZY_EUNLIMPOS;
      var.is_record = true;
    }
    var.dimids.push_back(id);
  }
  if (ds.vars.size() >= ZY_MAX_VARS) return ZY_EMAXVARS;
  if (!variable_slice_bytes(ds, var, &var.slice_bytes)) return ZY_EVARSIZE;
  ds.vars.push_back(std::move(var));
  *varid = static_cast<int>(ds.vars.size() - 1);
  return ZY_OK;
}

int end_definitions(Dataset& ds) {
  if (!holds_writer_lock(ds)) return ZY_ELOCKED;
  if (int s = compute_layout(ds, encoded_header_bytes(ds))) return s;
  // Grown first, so no header ever describes more than the file holds; the
  // flag marks the file as unreadable until the fill is complete.
  if (int s = grow_file_to_data_end(ds)) return s;
  const bool filling = ds.fill && has_fixed_data(ds);
  ds.flags = filling ? kFlagFilling : 0;
  const std::vector<unsigned char> header = encode_header(ds);
  if (int s = write_fully(ds.file, header.data(), header.size(), 0)) return s;
  if (filling) {
    if (int s = fill_fixed_variables(ds)) return s;
    ds.flags = 0;
    if (int s = write_prefix(ds)) return s;
  }
  ds.define_mode = false;
  return ZY_OK;
}

int close_dataset(Dataset& ds) {
  int status = ZY_OK;
  try {
    if (ds.writable && !holds_writer_lock(ds)) {
      // The file belongs to a newer handle now, or to the process this one
      // was inherited from: nothing of this one is written.
      if (ds.define_mode) status = ZY_ELOCKED;
    } else if (ds.define_mode) {
      status = end_definitions(ds);
    } else if (ds.writable) {
      // The file holds all its data unless another program cut it: then
      // nothing is grown back over the cut, nor the header brought up to date.
      status = check_file_holds_data(ds);
      if (status == ZY_OK) status = write_prefix(ds);
    }
  } catch (const std::bad_alloc&) {
    status = ZY_ENOMEM;  // the file is closed all the same
  }
  const int released = release_writer_lock(ds);
  const int closed = platform_close(ds.file);
  if (status == ZY_OK) status = released;
  return status != ZY_OK ? status : closed;
}

}  // namespace zy
