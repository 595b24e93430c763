// The Windows runtime calls the launcher relies on. Under Wine these tests
// check the real runtime, natively the stand-in, so that both are shown to
// behave alike wherever the launcher depends on it.
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "unit_support.h"
#include "win_runtime.h"

using zytest::ScopedCurrentDir;
using zytest::ScopedVariable;
using zytest::TempDir;
using zytest::spawn_echo;
using zytest::visible;

namespace {

// Calls the runtime functions directly and pins down the results the launcher builds on: mode
// bits, environment, current directory, file modes and child processes. The spawn tests start a
// helper program and look at its exit status or at the argv it received. Tests that check errno
// clear it first where an old value could pass for a new one.
struct StatCase {
  const char* name;  // relative to a scratch folder
  bool directory;
  bool execute;
};

// The last ending decides, whatever its case: program_file.bAt counts, program_file.exe.txt does
// not, and neither does a name that merely ends in the letters exe. A folder has the bit whatever
// its name.
TEST(RuntimeStat, ExecuteBitFollowsTheNameOrDirectory) {
  const StatCase cases[] = {
      {"program_file.exe", false, true},     {"program_file.EXE", false, true},
      {"program_file.Com", false, true},     {"program_file.bAt", false, true},
      {"program_file.cmd", false, true},     {"program_file.txt", false, false},
      {"program_file_noext", false, false},  {"program_file.exe.txt", false, false},
      {"program_fileexe", false, false},     {"program_file.ex", false, false},
      {"program_file.exe_", false, false},   {"folder_plain", true, true},
      {"folder_named.txt", true, true},
  };
  TempDir scratch{TempDir::NamedAfterTest()};
  for (const StatCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = c.directory ? scratch.make_dir(c.name) : scratch.make_file(c.name);
    struct _stat64 status;
    ASSERT_EQ(_stat64(path.c_str(), &status), 0) << "errno " << errno;
    // The top four bits give the kind: 0x4000 for a directory, 0x8000 for a regular file. Below,
    // 0x40 is the owner's execute bit and 0x100 the owner's read bit.
    EXPECT_EQ(status.st_mode & 0xF000, c.directory ? 0x4000 : 0x8000);
    EXPECT_EQ((status.st_mode & 0x40) != 0, c.execute);
    EXPECT_NE(status.st_mode & 0x100, 0);
  }
}

TEST(RuntimeStat, MissingFileFailsWithENOENT) {
  TempDir scratch{TempDir::NamedAfterTest()};
  struct _stat64 status;
  errno = 0;
  std::string missing = scratch.dir() + "/no_such_program.exe";
  EXPECT_EQ(_stat64(missing.c_str(), &status), -1);
  EXPECT_EQ(errno, ENOENT);
}

TEST(RuntimePutenv, SetsACopyAndAnEmptyValueRemoves) {
  ScopedVariable guard("SPANGROW_RUNTIME_TEST");
  char entry[] = "SPANGROW_RUNTIME_TEST=first";
  ASSERT_EQ(_putenv(entry), 0);
  // Index 22 is the f of "first", just behind the 21 letters of the name and the equals sign.
  entry[22] = 'X';  // the runtime keeps its own copy
  EXPECT_STREQ(getenv("SPANGROW_RUNTIME_TEST"), "first");
  ASSERT_EQ(_putenv("SPANGROW_RUNTIME_TEST=second"), 0);
  EXPECT_STREQ(getenv("SPANGROW_RUNTIME_TEST"), "second");
  ASSERT_EQ(_putenv("SPANGROW_RUNTIME_TEST="), 0);
  EXPECT_EQ(getenv("SPANGROW_RUNTIME_TEST"), nullptr);
  // Without an equals sign the entry is refused, unlike the one above that ends in it and removes
  // the variable.
  EXPECT_EQ(_putenv("SPANGROW_RUNTIME_TEST"), -1);
  EXPECT_EQ(getenv("SPANGROW_RUNTIME_TEST"), nullptr);
  EXPECT_EQ(_putenv("=x"), -1);  // an entry that names no variable is refused
}

TEST(RuntimeGetcwd, TooSmallBufferFailsWithERANGE) {
  TempDir scratch{TempDir::NamedAfterTest()};
  ScopedCurrentDir enter(scratch.dir());
  std::string cwd = zytest::current_directory();
  std::vector<char> buffer(cwd.size() + 1);
  // The last size has room for the path but not for its closing null, so it must fail as well; one
  // byte more, as in the call after the loop, is enough.
  const int sizes[] = {1, 2, static_cast<int>(cwd.size())};
  for (int size : sizes) {
    SCOPED_TRACE(size);
    errno = 0;
    EXPECT_EQ(_getcwd(buffer.data(), size), nullptr);
    EXPECT_EQ(errno, ERANGE);
  }
  EXPECT_EQ(_getcwd(buffer.data(), static_cast<int>(buffer.size())), buffer.data());
  EXPECT_EQ(std::string(buffer.data()), cwd);
}

TEST(RuntimeSetmode, ReturnsThePreviousMode) {
  TempDir scratch{TempDir::NamedAfterTest()};
  std::string path = scratch.dir() + "/mode_file.txt";
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  // A newly opened file is in text mode, 0x4000. The second call returns what the first one set,
  // which shows that the change took hold.
  EXPECT_EQ(_setmode(fd, _O_BINARY), 0x4000);
  EXPECT_EQ(_setmode(fd, _O_BINARY), _O_BINARY);
  EXPECT_EQ(_O_BINARY, 0x8000);
  close(fd);
}

TEST(RuntimeSpawn, MissingProgramGivesMinusOneAndENOENT) {
  TempDir scratch{TempDir::NamedAfterTest()};
  std::string missing = scratch.dir() + "/no_such_program.exe";
  const char* argv[] = {"no_such_program.exe", "x", nullptr};
  errno = 0;
  // The path to start and argv[0] are separate arguments; the path is the one that names nothing
  // here. The -1 reports a failed start, not a child's status.
  EXPECT_EQ(_spawnv(_P_WAIT, missing.c_str(), argv), -1);
  EXPECT_EQ(errno, ENOENT);
}

TEST(RuntimeSpawn, ReturnsTheChildsExitStatus) {
  TempDir scratch{TempDir::NamedAfterTest()};
  // The helper gets its orders through the environment, which _spawnv passes on, so all three have
  // to be set before the call.
  ScopedVariable verb("ZYTEST_CHILD_VERB"), status("ZYTEST_CHILD_STATUS"), out("ZYTEST_CHILD_OUT");
  verb.set("hex-argv");
  out.set(scratch.dir() + "/echo_out.txt");
  // 127 and 255 have to come back as plain statuses. If 255 turned into -1, it would look like a
  // child that never started.
  for (int code : {0, 2, 127, 255}) {
    SCOPED_TRACE(code);
    status.set(std::to_string(code));
    const char* argv[] = {"argv_hex_echo", nullptr};
    EXPECT_EQ(_spawnv(_P_WAIT, zytest::echo_program_path().c_str(), argv), code);
  }
}

// Both lists leave out argv[0]; the test puts the same name in front of each.
struct SplitCase {
  std::vector<const char*> pieces;  // joined with blanks behind argv[0]
  std::vector<std::string> received;
};

// The split rules that the launcher's quoting writes for, seen in the argv
// of a child started with the unquoted pieces.
TEST(RuntimeSpawn, ChildSplitsTheJoinedLine) {
  // Before a double quote, two backslashes give one, and an odd one left over makes the quote
  // literal: three and a quote become a\"b, two and a quote open a quoted part. Elsewhere
  // backslashes stay as they are. A doubled quote inside a quoted part is a literal quote. An
  // empty piece vanishes between the blanks, which is why an empty argument has to be sent as two
  // quotes. Line feeds and carriage returns don't split, and wildcards arrive unexpanded.
  const SplitCase cases[] = {
      {{"a", "b"}, {"a", "b"}},
      {{"a b"}, {"a", "b"}},
      {{"a\tb"}, {"a", "b"}},
      {{"a  \t b"}, {"a", "b"}},
      {{"\"a b\""}, {"a b"}},
      {{"\"a\tb\""}, {"a\tb"}},
      {{"a\"b c\"d"}, {"ab cd"}},
      {{"a\\\\b"}, {"a\\\\b"}},
      {{"a\\\\\"b c\""}, {"a\\b c"}},
      {{"a\\\\\\\"b"}, {"a\\\"b"}},
      {{"a\\\"b"}, {"a\"b"}},
      {{"a\\\\\\\\\"b\""}, {"a\\\\b"}},
      {{"x\\"}, {"x\\"}},
      {{"x\\", "y"}, {"x\\", "y"}},
      {{"\"y\\\\\""}, {"y\\"}},
      {{"\"\""}, {""}},
      {{"\"\"", "\"\""}, {"", ""}},
      {{"\"a\"\"b\""}, {"a\"b"}},
      {{"\"a \"\" b\""}, {"a \" b"}},
      {{"a\"\"b"}, {"ab"}},
      {{"\"\"\""}, {"\""}},
      {{"\"unterminated b"}, {"unterminated b"}},
      {{"a\"", "b"}, {"a b"}},
      {{""}, {}},
      {{"a", "", "b"}, {"a", "b"}},
      {{"*", "?.txt", "*.*"}, {"*", "?.txt", "*.*"}},
      {{"a\nb", "c\rd"}, {"a\nb", "c\rd"}},
  };
  for (const SplitCase& c : cases) {
    std::vector<const char*> argv = {"argv_hex_echo.exe"};
    // The pieces go in without any quoting, so the child sees them joined as written: "a\"" and
    // "b" form a single argument, because the open quote swallows the blank between them.
    argv.insert(argv.end(), c.pieces.begin(), c.pieces.end());
    std::vector<std::string> expected = {"argv_hex_echo.exe"};
    expected.insert(expected.end(), c.received.begin(), c.received.end());
    std::string line;
    for (const char* piece : c.pieces) line += std::string(" ") + piece;
    SCOPED_TRACE(visible(line));
    std::vector<std::string> received = spawn_echo(argv);
    std::vector<std::string> shown, shown_expected;
    for (const std::string& arg : received) shown.push_back(visible(arg));
    for (const std::string& arg : expected) shown_expected.push_back(visible(arg));
    EXPECT_EQ(shown, shown_expected);
  }
}

// Quotes around the name are removed and its backslashes stay as written. The extra "next" shows
// that the name ends where it should, even when it is empty.
TEST(RuntimeSpawn, ProgramNameInSimpleForms) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"argv_hex_echo.exe", "argv_hex_echo.exe"},
      {"\"dir with blank/argv_hex_echo.exe\"", "dir with blank/argv_hex_echo.exe"},
      {"C:\\dir\\prog.exe", "C:\\dir\\prog.exe"},
      {"C:/dir/.libs/prog.exe", "C:/dir/.libs/prog.exe"},
      {"\"\"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    std::vector<std::string> received = spawn_echo({c.first, "next"});
    EXPECT_EQ(received, (std::vector<std::string>{c.second, "next"}));
  }
}

// The launcher never sends an empty slot 0 (its slot 0 is a path ending in
// .exe), but the runtime's handling of one is fixed: quoted as two double
// quotes, alone on the command line, it arrives as an empty argv[0].
TEST(RuntimeSpawn, EmptyProgramNameAloneArrivesEmpty) {
  EXPECT_EQ(spawn_echo({"\"\""}), (std::vector<std::string>{""}));
}

}  // namespace
