// Builds file bytes by the documented format, independently of the library,
// so tests can check the library against the format and feed it files that
// are wrong in exactly one way.
#ifndef ZY_TESTS_LIB_HEADER_BUILDER_H
#define ZY_TESTS_LIB_HEADER_BUILDER_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zytest {

constexpr std::uint32_t kActual = 0xffffffffu - 1;  // "use the real count"

struct HDim {
  std::string name;
  std::uint64_t length;
  std::uint32_t name_len = kActual;
  unsigned char pad = 0;  // value of the name's padding bytes
};

struct HVar {
  std::string name;
  std::uint32_t type;
  std::vector<std::uint32_t> dimids;
  std::uint64_t begin = 0;  // set by lay_out()
  std::uint32_t rank_field = kActual;
};

// The creation stamp the builder gives a file of revision 2 unless told
// otherwise: any number but 0.
constexpr std::uint64_t kBuilderStamp = 0x0123456789abcdefULL;

struct HFile {
  unsigned char magic[4] = {'Z', 'Y', 'N', 'T'};
  unsigned char format = 1;    // low nibble of the version byte
  unsigned char revision = 2;  // high nibble: the layout revision (1: no stamp)
  std::uint64_t stamp = kBuilderStamp;  // from revision 2, after the header length
  unsigned char flags = 0;
  unsigned char reserved[2] = {0, 0};
  std::uint64_t num_records = 0;
  // The checksum is computed over the header's first length_field bytes
  // (all of them when kActual or larger), unless crc_field is given.
  std::uint32_t crc_field = kActual;
  std::uint32_t length_field = kActual;
  std::vector<HDim> dims;
  std::vector<HVar> vars;
  std::uint32_t ndims_field = kActual;
  std::uint32_t nvars_field = kActual;

  std::vector<unsigned char> header() const;
  // Computes each begin by the layout rules; returns the end of the data
  // for num_records records.
  std::uint64_t lay_out();
  // Header followed by zeros up to the end of the data.
  std::vector<unsigned char> file();
};

// The small file the header tests start from: dims n(4), rec, m(3); vars
// v byte(n), r short(rec, n), s byte(rec, m); 2 records.
HFile three_variable_file(int format);

// The bytes of the header of a file with `ndims` dimensions and variables
// of the given ranks, every name of 1 to 4 bytes: where the first
// variable's data begins, for tests that define such a file through the
// library and need that offset.
std::uint64_t short_names_header_bytes(int format, std::size_t ndims,
                                       const std::vector<int>& ranks);

// Rewrites the checksum of a file's bytes to match its header, as far as
// the header length field gives it (limited to the bytes there are), so that
// changed bytes reach the checks behind the checksum. Files shorter than the
// fixed part are left alone.
void seal_header(unsigned char* bytes, std::size_t size);

// The creation stamp of a file of revision 2 (0 when the bytes hold none).
std::uint64_t stamp_in(const std::vector<unsigned char>& file);

// The file with `stamp` in place of its own and its checksum made anew, so
// that two files the library created apart can be compared byte for byte.
// Only a file of revision 2 whose checksum matches is changed, and only to a
// stamp other than 0: any other is returned as it is, so that its
// difference stays.
std::vector<unsigned char> restamped(std::vector<unsigned char> file, std::uint64_t stamp);

}  // namespace zytest

#endif
