// One file of the in-memory library: its dimensions and variables, and the
// bytes of every variable's values (each value in the machine's own order)
// in shared chunks. Values never written read as the type's fill value
// where the variable was filled, else as zero bytes.
#ifndef ZY_TESTS_SUPPORT_MEMORY_LIBRARY_MEMORY_FILE_H
#define ZY_TESTS_SUPPORT_MEMORY_LIBRARY_MEMORY_FILE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "chunk_store.h"

namespace zymemory {

struct Dimension {
  std::string name;
  std::uint64_t length;  // 0: the record dimension
};

struct Variable {
  std::string name;
  int type;
  std::vector<int> dimids;
  bool filled = true;                 // the fill mode when definitions ended
  std::vector<std::uint32_t> chunks;  // over the value bytes; 0: never written
};

struct MemoryFile {
  std::string token;  // what the file on disk holds, so that an open finds this one
  std::string path;   // as the create named it
  int format = 1;
  bool fill = true;
  bool defining = true;
  std::uint64_t records = 0;
  std::vector<Dimension> dims;
  std::vector<Variable> vars;

  ~MemoryFile();
  bool is_record(const Variable& v) const;
  // The length of dimension d of v: the records written for the record one.
  std::uint64_t length(const Variable& v, std::size_t d) const;
  std::uint64_t values_per_record(const Variable& v) const;
};

// 1, 2 or 4 bytes a value; 0 for an unknown type.
unsigned type_size(int type);

// n bytes of v's values from byte offset `at` of its data (outermost index
// first, last fastest).
void write_bytes(Variable& v, std::uint64_t at, const unsigned char* src, std::uint64_t n);
void read_bytes(const Variable& v, std::uint64_t at, unsigned char* dst, std::uint64_t n);

// The store that every file of the process keeps its chunks in.
ChunkStore& store();

}  // namespace zymemory

#endif
