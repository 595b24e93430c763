// A plain in-memory picture of the files a case works on, written from the
// documented behaviour (liblib/FORMAT.md, include/zyntra.h) and nothing else:
// what every value reads as, the definitions, the record count and the state
// of the one handle open on each file.
#ifndef ZY_TESTS_LIB_MODEL_FILE_MODEL_H
#define ZY_TESTS_LIB_MODEL_FILE_MODEL_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zymodel {

// Type rules of the file's external types.
std::int64_t fill_value(int type);
bool fits_type(int type, std::int64_t v);
// The caller's memory types: signed char, or int.
enum class Mem { schar, int32 };
bool fits_mem(Mem mem, std::int64_t v);
// Names as the file format allows them.
bool valid_name(const std::string& name);

struct DimModel {
  std::string name;
  std::size_t length = 0;  // 0: the record dimension
};

struct VarModel {
  std::string name;
  int type = 0;
  std::vector<int> dims;  // outermost first
  // Every value in row order; a record variable's records one after another.
  std::vector<std::int64_t> values;
};

struct FileModel {
  std::string path;
  bool exists = false;  // a file of ours is on disk
  std::vector<DimModel> dims;
  std::vector<VarModel> vars;
  std::size_t records = 0;
  // The one handle open on the file (0: none) and its state.
  int handle = 0;
  bool writable = false;
  bool define_mode = false;
  bool fill = true;

  int record_dim() const;  // -1 when there is none
  bool is_record(const VarModel& v) const;
  // Values in one record (record variable) or in the whole variable.
  std::size_t values_per_record(const VarModel& v) const;
  // Lengths of the variable's dimensions; the record dimension is as long
  // as the records written so far.
  std::vector<std::size_t> shape(const VarModel& v) const;

  // Fresh definitions for a created file.
  void start_definitions();
  // Definitions end: fixed variables hold the fill value, or zeros with fill off.
  void end_definitions();
  // Records [records, to) are added to every record variable: fill values
  // with fill on, zeros with fill off.
  void add_records(std::size_t to);
};

struct World {
  int default_format = 1;
  std::vector<FileModel> files;
  std::vector<int> closed_handles;  // handles that must stay invalid

  bool handle_in_use(int handle) const;
};

// Status of a selection against a shape, dimensions checked outermost first:
// ZY_EINVALCOORDS for a start outside (at the end is allowed with count 0),
// ZY_EEDGE for a start + count past the end. count == nullptr: one value.
int selection_status(const std::vector<std::size_t>& shape, const std::size_t* start,
                     const std::size_t* count);
// Index in the variable's values of the k-th value selected, for every k.
std::vector<std::size_t> selected_indexes(const std::vector<std::size_t>& shape,
                                          const std::size_t* start, const std::size_t* count);

}  // namespace zymodel

#endif
