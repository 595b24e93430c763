#include "prefix.h"

#include "header.h"
#include "transfer.h"

namespace zy {

int write_prefix(Dataset& ds) {
  unsigned char prefix[kPrefixBytes];
  encode_prefix(ds, prefix);
  return write_fully(ds.file, prefix, sizeof prefix, 0);
}

int commit_record_count(Dataset& ds, std::uint64_t records) {
  ds.num_records = records;
  return write_prefix(ds);
}

}  // namespace zy
