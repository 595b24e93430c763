// What the lock, concurrent and io tests share: the second process
// (zylib_second_process) and the small record file they hold, read and try.
#ifndef ZY_TESTS_LIB_WRITER_LOCK_H
#define ZY_TESTS_LIB_WRITER_LOCK_H

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace zytest {

// Runs zylib_second_process on path with ops (in cwd, when given) and returns
// what it printed, one "<op> <status>" line each, without carriage returns.
std::string second_process(const std::string& path, const std::vector<std::string>& ops,
                  const std::string& cwd = std::string());

// One line of the second process's output.
std::string line(const char* op, int status);

// A file with record variable x(rec, 4) byte and `records` records, record
// r holding 1, 2, 3, r. With id_out the handle stays open there.
int make_file(const std::string& path, int records, int* id_out = nullptr);

// The last value of a record of such a file.
signed char last_of_record(int id, std::size_t record);

// The two calls that take the writer lock, as rows of a table: a create
// (zy_create(path, 0)) or an open for writing.
struct WriterCall {
  const char* name;
  bool create;
};
inline void PrintTo(const WriterCall& c, std::ostream* os) { *os << c.name; }
const std::vector<WriterCall>& writer_calls();
int start_writer(const WriterCall& c, const std::string& path, int* id);

}  // namespace zytest

#endif
