// Builds file bytes by the documented format, independently of the library,
// so tests can check the library against the format and feed it files that
// are wrong in exactly one way.
#ifndef ZY_TESTS_LIB_HEADER_BUILDER_H
#define ZY_TESTS_LIB_HEADER_BUILDER_H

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

struct HFile {
  unsigned char magic[4] = {'Z', 'Y', 'N', 'T'};
  unsigned char version = 1;
  unsigned char reserved[3] = {0, 0, 0};
  std::uint64_t num_records = 0;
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

}  // namespace zytest

#endif
