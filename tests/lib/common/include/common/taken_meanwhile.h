// Another program's move at the one moment a create asks for the writer
// lock of the file it has just made, put in through the test build's table
// of system calls: the library's first request for that lock makes the
// move and then goes on as the system answers (or, for another file put on
// the name, fails as on a file system without locks, so that the create
// gives up and cleans up after itself).
#ifndef ZY_TESTS_LIB_TAKEN_MEANWHILE_H
#define ZY_TESTS_LIB_TAKEN_MEANWHILE_H

#include <string>
#include <vector>

namespace zytest {

enum class Meanwhile {
  shared_lock,     // a reader opens the new file and takes a shared lock on the writers' byte
  exclusive_lock,  // a program that is no writer of the library locks that byte
  other_file,      // the new file goes and a file of the program's own takes its name
};

// Arms the move for the library's next writer lock on `path`; `other` is
// what the program's own file holds.
void arm_meanwhile(Meanwhile move, const std::string& path,
                   const std::vector<unsigned char>& other);

// Lets go of a lock the move took and puts every system call back.
void end_meanwhile();

// For the platform's forms (taken_meanwhile_posix.cpp, _win32.cpp), which
// watch the library's lock calls:
//   the library's table gets the watching calls;
void install_meanwhile_watch();
//   once the library asks for its writer lock: the armed move, only once
//   (false when none is armed);
bool take_armed_move(Meanwhile* move);
//   the other program's lock of that move, held until end_meanwhile
//   (`kind` as bystander_lock.h takes it);
void take_other_programs_lock(Meanwhile move, int kind);
//   the other program's own file on the name, once the library's is closed
//   or may be removed.
void put_other_programs_file();

}  // namespace zytest

#endif
