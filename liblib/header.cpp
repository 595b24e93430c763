/*
 * Converts a Dataset's definitions to header bytes and back. Encoding sizes the buffer first,
 * writes the definitions behind the prefix, checksums them and writes the prefix last. Decoding
 * goes from cheap tests to costly ones: magic and version, length, checksum, then the fields, and
 * finally a comparison with a freshly computed layout. Both directions leave the checksum register
 * of the definitions in the Dataset, and encode_prefix depends on it.
 */
#include "header.h"

#include <cstring>
#include <string>

#include "checked.h"
#include "crc32.h"
#include "layout.h"
#include "names.h"
#include "types.h"
#include "zyntra.h"

namespace zy {
namespace {

// Rounds up to a multiple of 4: 5 becomes 8, and 8 stays 8.
std::uint64_t padded(std::uint64_t n) { return (n + 3) & ~std::uint64_t(3); }

unsigned offset_bytes(int format) { return format == ZY_FORMAT_64BIT_OFFSET ? 8 : 4; }

// Writes into a buffer sized beforehand by encoded_header_bytes.
class Writer {
 public:
  explicit Writer(unsigned char* out) : p_(out) {}
  void bytes(const void* src, std::size_t n) {
    std::memcpy(p_, src, n);
    p_ += n;
  }
  // Shifting puts the lowest byte first whatever the host's byte order: 0x0102 is stored as 02 01
  // 00 00.
  void u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) *p_++ = static_cast<unsigned char>(v >> (8 * i));
  }
  void u64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) *p_++ = static_cast<unsigned char>(v >> (8 * i));
  }
  void name(const std::string& s) {
    u32(static_cast<std::uint32_t>(s.size()));
    bytes(s.data(), s.size());
    for (std::uint64_t i = s.size(); i < padded(s.size()); ++i) *p_++ = 0;
  }

 private:
  unsigned char* p_;
};

// A cursor over bytes it does not own. Only has() looks at the limit; u32, u64 and take advance
// unchecked, so a caller must have established that the bytes are there.
class Reader {
 public:
  Reader(const unsigned char* p, std::size_t n) : p_(p), n_(n) {}
  // Subtracting avoids the overflow that pos_ + k could have; it cannot wrap as long as pos_ never
  // passes n_.
  bool has(std::size_t k) const { return n_ - pos_ >= k; }
  std::uint32_t u32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(p_[pos_ + i]) << (8 * i);
    pos_ += 4;
    return v;
  }
  std::uint64_t u64() {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= std::uint64_t(p_[pos_ + i]) << (8 * i);
    pos_ += 8;
    return v;
  }
  const unsigned char* take(std::size_t k) {
    const unsigned char* at = p_ + pos_;
    pos_ += k;
    return at;
  }
  std::size_t pos() const { return pos_; }

 private:
  const unsigned char* p_;
  std::size_t n_;
  std::size_t pos_ = 0;
};

// Reads a name field: length, bytes, zero padding. Returns ZY_OK, ZY_ETRUNC
// or ZY_ECORRUPT.
int read_name(Reader& r, std::string* name) {
  if (!r.has(4)) return ZY_ETRUNC;
  const std::uint32_t len = r.u32();
  if (len == 0 || len > ZY_MAX_NAME) return ZY_ECORRUPT;
  const std::size_t field = static_cast<std::size_t>(padded(len));
  if (!r.has(field)) return ZY_ETRUNC;
  const unsigned char* bytes = r.take(field);
  // Nonzero padding is refused, so a name has only one accepted encoding.
  for (std::size_t i = len; i < field; ++i)
    if (bytes[i] != 0) return ZY_ECORRUPT;
  name->assign(reinterpret_cast<const char*>(bytes), len);
  return valid_name(name->data(), name->size()) ? ZY_OK : ZY_ECORRUPT;
}

// The short bytes of a file too small for magic and version: ours but cut
// off if they agree with the magic so far, else not ours.
int classify_stub(const unsigned char* bytes, std::size_t n) {
  // An empty file needs its own answer: comparing zero bytes would count as agreeing with the
  // magic.
  if (n == 0) return ZY_ENOTZY;
  const std::size_t m = n < sizeof kMagic ? n : sizeof kMagic;
  return std::memcmp(bytes, kMagic, m) == 0 ? ZY_ETRUNC : ZY_ENOTZY;
}

int decode_dims(Reader& r, Dataset* ds) {
  if (!r.has(4)) return ZY_ETRUNC;
  const std::uint32_t ndims = r.u32();
  if (ndims > ZY_MAX_DIMS) return ZY_ECORRUPT;
  for (std::uint32_t i = 0; i < ndims; ++i) {
    Dimension dim;
    if (int s = read_name(r, &dim.name)) return s;
    for (const Dimension& other : ds->dims)
      if (other.name == dim.name) return ZY_ECORRUPT;
    if (!r.has(8)) return ZY_ETRUNC;
    dim.length = r.u64();
    if (dim.length > kMaxFileOffset) return ZY_ECORRUPT;
    if (dim.length == ZY_UNLIMITED) {
      // record_dim below 0 means none was seen yet, so a second unlimited dimension is refused
      // here.
      if (ds->record_dim >= 0) return ZY_ECORRUPT;
      ds->record_dim = static_cast<int>(i);
    }
    ds->dims.push_back(std::move(dim));
  }
  return ZY_OK;
}

int decode_vars(Reader& r, Dataset* ds, std::vector<std::uint64_t>* stored_begins) {
  if (!r.has(4)) return ZY_ETRUNC;
  const std::uint32_t nvars = r.u32();
  if (nvars > ZY_MAX_VARS) return ZY_ECORRUPT;
  const unsigned obytes = offset_bytes(ds->format);
  for (std::uint32_t i = 0; i < nvars; ++i) {
    Variable var;
    if (int s = read_name(r, &var.name)) return s;
    for (const Variable& other : ds->vars)
      if (other.name == var.name) return ZY_ECORRUPT;
    if (!r.has(8)) return ZY_ETRUNC;
    const std::uint32_t type = r.u32();
    const std::uint32_t rank = r.u32();
    if (!valid_type(type) || rank > ZY_MAX_VAR_DIMS) return ZY_ECORRUPT;
    var.type = static_cast<int>(type);
    // One check covers all the dimension ids and the stored offset, so the reads below need none.
    // The rank was limited just above, which keeps the product small.
    if (!r.has(std::size_t(4) * rank + obytes)) return ZY_ETRUNC;
    for (std::uint32_t d = 0; d < rank; ++d) {
      const std::uint32_t dimid = r.u32();
      if (dimid >= ds->dims.size()) return ZY_ECORRUPT;
      if (static_cast<int>(dimid) == ds->record_dim) {
        // The record dimension may only be a variable's first one.
        if (d != 0) return ZY_ECORRUPT;
        var.is_record = true;
      }
      var.dimids.push_back(static_cast<int>(dimid));
    }
    // The stored offset is kept aside rather than put in the variable, because decode_header later
    // compares it with the computed one.
    stored_begins->push_back(obytes == 8 ? r.u64() : r.u32());
    if (!variable_slice_bytes(*ds, var, &var.slice_bytes)) return ZY_ECORRUPT;
    ds->vars.push_back(std::move(var));
  }
  return ZY_OK;
}

}  // namespace

std::size_t fixed_head_bytes(unsigned revision) {
  return kStampOffset + (revision >= 2 ? 8 : 0);
}

namespace {

// The largest header of a revision: all counts and names at their limits.
std::size_t max_header_bytes(unsigned revision) {
  return fixed_head_bytes(revision) + 4 + std::size_t(ZY_MAX_DIMS) * (4 + ZY_MAX_NAME + 8) + 4 +
         std::size_t(ZY_MAX_VARS) * (4 + ZY_MAX_NAME + 4 + 4 + 4 * ZY_MAX_VAR_DIMS + 8);
}

}  // namespace

const std::size_t kMaxHeaderBytes = max_header_bytes(kLayoutRevision);

namespace {

constexpr std::size_t kCrcOffset = 16;
constexpr std::size_t kLengthOffset = kPrefixBytes;

// The smallest header of a revision: no dimensions, no variables.
std::size_t min_header_bytes(unsigned revision) { return fixed_head_bytes(revision) + 4 + 4; }

unsigned char version_byte(const Dataset& ds) {
  // Revision 2 with a format code of 1 would give 0x21; decode_header splits the nibbles again.
  return static_cast<unsigned char>((ds.revision << 4) | static_cast<unsigned>(ds.format));
}

std::uint32_t load_u32(const unsigned char* p) {
  // Each byte is widened before its shift, since a plain p[3] would be promoted to signed int and
  // a value of 0x80 or more would not fit after shifting by 24.
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}

std::uint64_t load_u64(const unsigned char* p) {
  return std::uint64_t(load_u32(p)) | std::uint64_t(load_u32(p + 4)) << 32;
}

// The checksum runs over the definitions (from the header's length field to
// its end) first and the prefix before its checksum field last, so that a
// prefix update continues a stored register instead of reading the whole
// header again.
std::uint32_t definitions_register(const unsigned char* header, std::size_t n) {
  // n must be at least kPrefixBytes, or the subtraction wraps.
  return crc32_update(kCrcStart, header + kPrefixBytes, n - kPrefixBytes);
}

std::uint32_t header_crc(std::uint32_t definitions, const unsigned char* prefix) {
  return crc32_finish(crc32_update(definitions, prefix, kCrcOffset));
}

}  // namespace

// Must add up exactly what encode_header writes, because Writer checks no bounds: a field added
// there has to be counted here. For example, revision 2 in the classic format with one dimension
// "x" and one variable "t" of rank 1 takes 40 bytes of fixed parts and counts, 16 for the
// dimension and 24 for the variable, 80 in all.
std::uint64_t encoded_header_bytes(const Dataset& ds) {
  std::uint64_t n = min_header_bytes(ds.revision);
  for (const Dimension& d : ds.dims) n += 4 + padded(d.name.size()) + 8;
  for (const Variable& v : ds.vars)
    n += 4 + padded(v.name.size()) + 8 + 4 * v.dimids.size() + offset_bytes(ds.format);
  return n;
}

void encode_prefix(const Dataset& ds, unsigned char out[kPrefixBytes]) {
  Writer w(out);
  w.bytes(kMagic, sizeof kMagic);
  const unsigned char version_flags_reserved[4] = {version_byte(ds), ds.flags, 0, 0};
  w.bytes(version_flags_reserved, sizeof version_flags_reserved);
  w.u64(ds.num_records);
  // The checksum reads the first 16 bytes of out, so they must be written before this.
  // ds.header_crc_register must already match the definitions, from encode_header or
  // decode_header.
  w.u32(header_crc(ds.header_crc_register, out));
}

std::vector<unsigned char> encode_header(Dataset& ds) {
  std::vector<unsigned char> out(static_cast<std::size_t>(encoded_header_bytes(ds)), 0);
  Writer w(out.data() + kPrefixBytes);
  w.u32(static_cast<std::uint32_t>(out.size()));
  if (ds.revision >= 2) w.u64(ds.stamp);
  w.u32(static_cast<std::uint32_t>(ds.dims.size()));
  for (const Dimension& d : ds.dims) {
    w.name(d.name);
    w.u64(d.length);
  }
  w.u32(static_cast<std::uint32_t>(ds.vars.size()));
  for (const Variable& v : ds.vars) {
    w.name(v.name);
    w.u32(static_cast<std::uint32_t>(v.type));
    w.u32(static_cast<std::uint32_t>(v.dimids.size()));
    for (int id : v.dimids) w.u32(static_cast<std::uint32_t>(id));
    if (ds.format == ZY_FORMAT_64BIT_OFFSET)
      w.u64(v.begin);
    else
      w.u32(static_cast<std::uint32_t>(v.begin));
  }
  // The register has to be stored before encode_prefix runs, which continues it over the prefix.
  ds.header_crc_register = definitions_register(out.data(), out.size());
  encode_prefix(ds, out.data());
  return out;
}

// That is 32 bytes from revision 2 on, and 5 before. The caller of identity_matches must supply at
// least this many.
std::size_t identity_bytes(const Dataset& ds) {
  return ds.revision >= 2 ? kStampOffset + 8 : sizeof kMagic + 1;
}

bool identity_matches(const Dataset& ds, const unsigned char* bytes) {
  return std::memcmp(bytes, kMagic, sizeof kMagic) == 0 && bytes[4] == version_byte(ds) &&
         (ds.revision < 2 || load_u64(bytes + kStampOffset) == ds.stamp);
}

// ds must come in without definitions, as dimensions and variables are appended and checked for
// duplicates against those present. It is filled step by step, so after a failure it may hold part
// of the header.
int decode_header(const unsigned char* bytes, std::size_t n, std::uint64_t file_size,
                  Dataset* ds) {
  // Five bytes are the magic and the version byte, the least needed to choose a revision.
  if (n < 5) return classify_stub(bytes, n);
  if (std::memcmp(bytes, kMagic, sizeof kMagic) != 0) return ZY_ENOTZY;
  const int format = bytes[4] & 0x0f;
  const unsigned revision = bytes[4] >> 4;
  if (revision < kOldestRevision || revision > kLayoutRevision ||
      (format != ZY_FORMAT_CLASSIC && format != ZY_FORMAT_64BIT_OFFSET))
    return ZY_EBADFORMAT;
  if (n < fixed_head_bytes(revision)) return ZY_ETRUNC;

  // The checksum is checked before any field is believed.
  const std::uint32_t header_bytes = load_u32(bytes + kLengthOffset);
  // The lower bound also covers the unchecked reads of the fixed fields below. Every field is a
  // multiple of 4 bytes long, names by their padding, so any other length is wrong.
  if (header_bytes < min_header_bytes(revision) || header_bytes > max_header_bytes(revision) ||
      header_bytes % 4)
    return ZY_ECORRUPT;
  if (header_bytes > n) return ZY_ETRUNC;
  const std::uint32_t definitions = definitions_register(bytes, header_bytes);
  if (load_u32(bytes + kCrcOffset) != header_crc(definitions, bytes)) return ZY_ECORRUPT;
  const unsigned char flags = bytes[5];
  // Unknown flag bits and nonzero reserved bytes are refused even when the checksum agrees.
  if ((flags & ~kFlagFilling) != 0 || bytes[6] != 0 || bytes[7] != 0) return ZY_ECORRUPT;
  ds->format = format;
  ds->revision = revision;
  ds->flags = flags;
  ds->header_crc_register = definitions;

  // Everything the fields describe lies inside the checked length.
  Reader r(bytes, header_bytes);
  r.take(8);
  const std::uint64_t num_records = r.u64();
  r.take(8);  // checksum and length, checked above
  if (revision >= 2) {
    ds->stamp = r.u64();
    if (ds->stamp == 0) return ZY_ECORRUPT;
  }
  // The whole header is present at this point, so a field running past its end contradicts the
  // stated length: it is corruption, not a file cut short.
  if (int s = decode_dims(r, ds)) return s == ZY_ETRUNC ? ZY_ECORRUPT : s;
  std::vector<std::uint64_t> stored_begins;
  if (int s = decode_vars(r, ds, &stored_begins)) return s == ZY_ETRUNC ? ZY_ECORRUPT : s;
  // Bytes left over after the last variable are refused too.
  if (r.pos() != header_bytes) return ZY_ECORRUPT;

  // The stored offsets must be exactly the layout this library writes.
  if (compute_layout(*ds, r.pos()) != ZY_OK) return ZY_ECORRUPT;
  for (std::size_t i = 0; i < ds->vars.size(); ++i)
    if (ds->vars[i].begin != stored_begins[i]) return ZY_ECORRUPT;
  // Without record variables the count must be 0; otherwise the layout's max_records limits it.
  if (!ds->has_record_vars() ? num_records != 0 : num_records > ds->layout.max_records)
    return ZY_ECORRUPT;
  ds->num_records = num_records;
  // A writer that stopped during the fill left values that are neither
  // written nor fill; such a file is refused whatever its length.
  if (flags & kFlagFilling) return ZY_EUNFILLED;
  // Only a file that is too short fails; extra bytes after the data are accepted.
  if (file_size < ds->data_end()) return ZY_ETRUNC;
  return ZY_OK;
}

}  // namespace zy
