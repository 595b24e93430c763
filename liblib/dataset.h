// The in-memory picture of one open file: its definitions, its layout and
// the state of the handle.
#ifndef ZY_LIBLIB_DATASET_H
#define ZY_LIBLIB_DATASET_H

#include <cstdint>
#include <string>
#include <vector>

#include "platform_handle.h"

namespace zy {

struct Dimension {
  std::string name;
  std::uint64_t length = 0;  // 0: the record dimension
};

struct Variable {
  std::string name;
  int type = 0;
  std::vector<int> dimids;  // outermost first
  bool is_record = false;   // first dimension is the record dimension
  // Bytes of the whole variable (fixed) or of one record of it (record).
  std::uint64_t slice_bytes = 0;
  // Layout, set when definitions end or a header is read: the offset of the
  // variable's first value (in record 0 for a record variable).
  std::uint64_t begin = 0;
};

struct Layout {
  std::uint64_t header_bytes = 0;  // encoded header size; data starts here
  std::uint64_t fixed_end = 0;     // end of the last fixed variable
  std::uint64_t record_start = 0;  // offset of record 0
  std::uint64_t record_bytes = 0;  // stride from one record to the next
  std::uint64_t max_records = 0;   // records the largest file offset allows
};

struct Dataset {
  int format = 1;
  // The header's layout revision, and from revision 2 its creation stamp: a
  // number of its own for each file the library creates, never 0, which
  // tells the file from one made anew in its place with the same layout.
  unsigned revision = 0;  // set by the create (the newest) or the header read
  std::uint64_t stamp = 0;
  PlatformFile file = -1;
  bool writable = false;
  bool define_mode = false;
  bool fill = true;
  // The process-wide writer lock was handed to a newer handle of the same
  // file in this process; this one may no longer write.
  bool lost_writer_lock = false;
  // The process that made the handle (platform_process_id): a child made by
  // fork inherits it, but the lock stays the maker's.
  std::uint64_t maker = 0;
  std::vector<Dimension> dims;
  std::vector<Variable> vars;
  int record_dim = -1;
  std::uint64_t num_records = 0;
  unsigned char flags = 0;  // header flag bits, as in the file
  // Checksum register over the header's definitions, continued by each
  // prefix write.
  std::uint32_t header_crc_register = 0;
  Layout layout;

  bool has_record_vars() const { return layout.record_bytes > 0; }
  // Where the data the header describes ends: the file is at least this long.
  std::uint64_t data_end() const {
    return has_record_vars() ? records_end(num_records) : layout.fixed_end;
  }
  // Where the first `records` records end.
  std::uint64_t records_end(std::uint64_t records) const {
    return layout.record_start + records * layout.record_bytes;
  }
};

}  // namespace zy

#endif
