/*
 * Builds Zyntra files byte by byte from a description, including headers that contradict
 * themselves, without calling the library. A count, length or checksum field left at kActual is
 * worked out; another value is written as it stands. HFile::file() first lets lay_out() set where
 * each variable begins and then serialises with header(), so header() alone writes whatever begins
 * are already there. The checksum comes last because it covers the other fields; restamped()
 * relies on the same sealing to change a stamp in finished bytes.
 */
#include "common/header_builder.h"

#include <algorithm>

namespace zytest {
namespace {

void put_u32(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

void put_u64(std::vector<unsigned char>& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// len_field changes only the length written, not the name's bytes. Padding goes by the size of the
// whole output, which works because everything before a name ends on a multiple of 4: "rec" gets
// one pad byte, a four-letter name none.
void put_name(std::vector<unsigned char>& out, const std::string& name, std::uint32_t len_field,
              unsigned char pad) {
  put_u32(out, len_field == kActual ? static_cast<std::uint32_t>(name.size()) : len_field);
  out.insert(out.end(), name.begin(), name.end());
  while (out.size() % 4) out.push_back(pad);
}

std::uint64_t round4(std::uint64_t v) { return (v + 3) / 4 * 4; }

// CRC-32, bit by bit (reflected polynomial 0xEDB88320).
std::uint32_t crc32(std::uint32_t reg, const unsigned char* p, std::size_t n) {
  // Takes and returns the raw register, without the usual inversions, so that a caller can chain
  // separate ranges and invert once at the end.
  for (std::size_t i = 0; i < n; ++i) {
    reg ^= p[i];
    for (int k = 0; k < 8; ++k) reg = (reg >> 1) ^ (0xedb88320u & (0u - (reg & 1)));
  }
  return reg;
}

void store_u32(std::vector<unsigned char>& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

// Type numbers other than 3 and 4, unknown ones included, count as one byte.
unsigned size_of(std::uint32_t type) { return type == 3 ? 2 : type == 4 ? 4 : 1; }

}  // namespace

std::vector<unsigned char> HFile::header() const {
  std::vector<unsigned char> out(magic, magic + 4);
  out.push_back(static_cast<unsigned char>(revision << 4 | format));
  out.push_back(flags);
  out.insert(out.end(), reserved, reserved + 2);
  put_u64(out, num_records);
  put_u32(out, 0);  // checksum, set below
  put_u32(out, 0);  // header length, set below
  if (revision >= 2) put_u64(out, stamp);
  put_u32(out, ndims_field == kActual ? static_cast<std::uint32_t>(dims.size()) : ndims_field);
  for (const HDim& d : dims) {
    put_name(out, d.name, d.name_len, d.pad);
    put_u64(out, d.length);
  }
  put_u32(out, nvars_field == kActual ? static_cast<std::uint32_t>(vars.size()) : nvars_field);
  for (const HVar& v : vars) {
    put_name(out, v.name, kActual, 0);
    put_u32(out, v.type);
    put_u32(out, v.rank_field == kActual ? static_cast<std::uint32_t>(v.dimids.size()) : v.rank_field);
    for (std::uint32_t id : v.dimids) put_u32(out, id);
    if (format == 2)
      put_u64(out, v.begin);
    else
      put_u32(out, static_cast<std::uint32_t>(v.begin));
  }
  const std::uint32_t length = static_cast<std::uint32_t>(out.size());
  // The order matters: the seal reads the length just stored, and a chosen crc_field has to go in
  // after it or be overwritten.
  store_u32(out, 20, length_field == kActual ? length : length_field);
  seal_header(out.data(), out.size());
  if (crc_field != kActual) store_u32(out, 16, crc_field);
  return out;
}

void seal_header(unsigned char* bytes, std::size_t size) {
  if (size < 24) return;
  const std::uint32_t length = std::uint32_t(bytes[20]) | std::uint32_t(bytes[21]) << 8 |
                               std::uint32_t(bytes[22]) << 16 | std::uint32_t(bytes[23]) << 24;
  // A length field larger than the buffer is cut to its size, so a false length cannot lead the
  // checksum past the end.
  const std::size_t covered = length < size ? length : size;
  // Over the definitions (from the length field on) first, then the
  // prefix up to the checksum field.
  std::uint32_t reg = crc32(0xffffffffu, bytes + 20, covered > 20 ? covered - 20 : 0);
  reg = crc32(reg, bytes, 16) ^ 0xffffffffu;
  for (int i = 0; i < 4; ++i) bytes[16 + i] = static_cast<unsigned char>(reg >> (8 * i));
}

std::uint64_t stamp_in(const std::vector<unsigned char>& file) {
  // 0 stands for no stamp: the file is too short for one or its revision is below 2.
  if (file.size() < 32 || file[4] >> 4 < 2) return 0;
  std::uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= std::uint64_t(file[24 + i]) << (8 * i);
  return v;
}

std::vector<unsigned char> restamped(std::vector<unsigned char> file, std::uint64_t stamp) {
  if (stamp == 0 || stamp_in(file) == 0) return file;
  std::vector<unsigned char> resealed = file;
  seal_header(resealed.data(), resealed.size());
  // A file whose checksum was already wrong is returned unchanged, so that resealing does not mend
  // it.
  if (!std::equal(file.begin() + 16, file.begin() + 20, resealed.begin() + 16)) return file;
  for (int i = 0; i < 8; ++i) file[24 + i] = static_cast<unsigned char>(stamp >> (8 * i));
  seal_header(file.data(), file.size());
  return file;
}

std::uint64_t HFile::lay_out() {
  // Ids outside the dimensions (in deliberately bad files) count as length 1.
  auto length = [&](std::uint32_t id) { return id < dims.size() ? dims[id].length : 1; };
  auto is_record = [&](const HVar& v) { return !v.dimids.empty() && length(v.dimids[0]) == 0; };
  auto slice = [&](const HVar& v) {
    std::uint64_t n = size_of(v.type);
    for (std::size_t d = is_record(v) ? 1 : 0; d < v.dimids.size(); ++d) n *= length(v.dimids[d]);
    return n;
  };
  // The begins may still be unset here: their width depends on the format alone, so the header's
  // size is already final.
  std::uint64_t pos = header().size();
  for (HVar& v : vars)
    if (!is_record(v)) {
      v.begin = round4(pos);
      pos = v.begin + slice(v);
    }
  const std::uint64_t fixed_end = pos;
  const std::uint64_t record_start = round4(pos);
  int record_vars = 0;
  for (const HVar& v : vars) record_vars += is_record(v);
  std::uint64_t in_record = 0;
  for (HVar& v : vars)
    if (is_record(v)) {
      v.begin = record_start + in_record;
      // A lone record variable is packed without padding; with several, each part is rounded up to
      // 4.
      in_record += record_vars == 1 ? slice(v) : round4(slice(v));
    }
  return record_vars ? record_start + num_records * in_record : fixed_end;
}

std::vector<unsigned char> HFile::file() {
  const std::uint64_t end = lay_out();
  std::vector<unsigned char> out = header();
  out.resize(static_cast<std::size_t>(end), 0);
  return out;
}

// v takes 4 bytes. A record holds 8 bytes of r and 3 of s rounded to 4, so two records add 24 and
// the file ends 28 bytes after v begins.
HFile three_variable_file(int format) {
  HFile f;
  f.format = static_cast<unsigned char>(format);
  f.num_records = 2;
  f.dims = {{"n", 4}, {"rec", 0}, {"m", 3}};
  f.vars = {{"v", 1, {0}}, {"r", 3, {1, 0}}, {"s", 1, {1, 2}}};
  return f;
}

// Names have 2 to 4 characters and so fill 4 bytes: a dimension takes 16 bytes, a variable of rank
// r 20 + 4r, or 24 + 4r in format 2. Ranks must not be negative.
std::uint64_t short_names_header_bytes(int format, std::size_t ndims,
                                       const std::vector<int>& ranks) {
  HFile f;
  f.format = static_cast<unsigned char>(format);
  for (std::size_t i = 0; i < ndims; ++i) f.dims.push_back({"d" + std::to_string(i % 1000), 1});
  for (std::size_t i = 0; i < ranks.size(); ++i)
    f.vars.push_back({"v" + std::to_string(i % 1000), 1,
                      std::vector<std::uint32_t>(static_cast<std::size_t>(ranks[i]), 0)});
  return f.header().size();
}

}  // namespace zytest
