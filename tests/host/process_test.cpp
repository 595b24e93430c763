// The child-process runner, checked through a child that reports what
// it received.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "host/process.h"
#include "support/process.h"
#include "support/scratch.h"

namespace {

using zyhost::as_text_stream;
using zyhost::ProcessResult;
using zyhost::ProcessRequest;

// Makes a request that starts the test child under the name "zytest_child" in slot 0. The texts in
// args follow from slot 1 on, so the first of them tells the child what to do and the rest are its
// operands.
ProcessRequest child(std::vector<std::string> args) {
  ProcessRequest request;
  request.program = ZYTEST_CHILD;
  request.argv = {"zytest_child"};
  request.argv.insert(request.argv.end(), args.begin(), args.end());
  return request;
}

// The expected text is built from request.argv itself, so the count and the indexes follow the
// list: the empty name, "show" and nine texts make argc 11.
TEST(RunProcess, ArgumentsArriveUnchanged) {
  ProcessRequest request = child({"show"});
  // The file to start comes from request.program, so slot 0 may be empty; it must still arrive as
  // an argument of its own and not shift the others.
  request.argv[0] = "";
  // Blanks, tabs, quotes, empty texts and backslashes before a quote or at the end are what gets
  // lost or split when a runner has to join the arguments into one command line, as on Windows.
  const std::vector<std::string> args = {"a b",         "",           "plain",      "tab\there",
                                         "q\"uote",     "back\\slash\\", "ends in\\\\", "\\\"both\\\" x",
                                         "  lead and trail  "};
  request.argv.insert(request.argv.end(), args.begin(), args.end());
  ProcessResult r = zytest::run_process(request);
  ASSERT_TRUE(r.started);
  std::string expected = "argc=" + std::to_string(request.argv.size()) + "\n";
  for (size_t i = 0; i < request.argv.size(); ++i) {
    expected += "argv[" + std::to_string(i) + "]=[" + request.argv[i] + "]\n";
  }
  // The child prints through text streams, so the expected line ends are turned into the
  // platform's before the comparison.
  EXPECT_EQ(r.out, as_text_stream(expected));
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
}

TEST(RunProcess, ProgramNameIsAnyTextApartFromTheFileStarted) {
  ProcessRequest request = child({"show"});
  request.argv[0] = "a name with blanks";
  ProcessResult r = zytest::run_process(request);
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.out, as_text_stream("argc=2\nargv[0]=[a name with blanks]\nargv[1]=[show]\n"));
}

// A normal end reports the child's own code and leaves term_signal at 0, whatever the code is.
TEST(RunProcess, ExitStatusAndBothStreams) {
  for (int code : {0, 1, 2, 77}) {
    ProcessResult r = zytest::run_process(child({"exit", std::to_string(code)}));
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.status, code);
    EXPECT_EQ(r.term_signal, 0);
    EXPECT_EQ(r.out, as_text_stream("to stdout\n"));
    EXPECT_EQ(r.err, as_text_stream("to stderr\n"));
    EXPECT_GT(r.wall_seconds, 0.0);
  }
}

// The child starts from this process's environment with the request's changes laid over it: one
// variable is inherited, one replaced, one removed and one added.
TEST(RunProcess, EnvironmentChanges) {
  zyhost::set_own_env("ZYTEST_KEPT", "kept");
  zyhost::set_own_env("ZYTEST_REPLACED", "old");
  zyhost::set_own_env("ZYTEST_GONE", "gone");
  ProcessRequest request = child({"env", "ZYTEST_KEPT", "ZYTEST_REPLACED", "ZYTEST_GONE", "ZYTEST_NEW"});
  // The second value holds an equals sign, so only the first one in an entry may end the name.
  request.env_set = {{"ZYTEST_REPLACED", "new"}, {"ZYTEST_NEW", "with blanks = and more"}};
  request.env_unset = {"ZYTEST_GONE"};
  ProcessResult r = zytest::run_process(request);
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.out, as_text_stream("ZYTEST_KEPT=[kept]\nZYTEST_REPLACED=[new]\nZYTEST_GONE unset\n"
                                  "ZYTEST_NEW=[with blanks = and more]\n"));
}

// The marker exists only in the scratch folder. The second run, without cwd, shows that "found"
// came from the changed folder and not from the one the tests run in.
TEST(RunProcess, WorkingDirectory) {
  const std::string marker = "zytest-cwd-marker";
  std::FILE* f = std::fopen(zytest::scratch_path(marker).c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  ProcessRequest in_scratch = child({"cwd-has", marker});
  in_scratch.cwd = zytest::scratch_dir();
  ProcessResult there = zytest::run_process(in_scratch);
  ProcessResult here = zytest::run_process(child({"cwd-has", marker}));
  std::remove(zytest::scratch_path(marker).c_str());
  EXPECT_EQ(there.out, as_text_stream("found\n"));
  EXPECT_EQ(here.out, as_text_stream("missing\n"));
}

// With merge_stderr set, both streams land in out in the order the child wrote them, and err stays
// empty.
TEST(RunProcess, MergedStreamsKeepWriteOrder) {
  ProcessRequest request = child({"interleave"});
  ProcessResult apart = zytest::run_process(request);
  EXPECT_EQ(apart.out, as_text_stream("o1\no2\n"));
  EXPECT_EQ(apart.err, as_text_stream("e1\ne2\n"));
  request.merge_stderr = true;
  ProcessResult merged = zytest::run_process(request);
  EXPECT_EQ(merged.out, as_text_stream("o1\ne1\no2\ne2\n"));
  EXPECT_EQ(merged.err, "");
}

// Each stream carries 8 << 20 = 8,388,608 bytes, far more than a pipe holds. A runner that drained
// one pipe to its end before the other could leave the child blocked for good.
TEST(RunProcess, LargeOutputOnBothStreams) {
  const long bytes = 8L << 20;
  ProcessResult r = zytest::run_process(child({"flood", std::to_string(bytes)}));
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, std::string(static_cast<size_t>(bytes), 'x'));
  EXPECT_EQ(r.err, std::string(static_cast<size_t>(bytes), 'x'));
}

TEST(RunProcess, PeakMemoryCoversWhatTheChildTouched) {
  ProcessResult r = zytest::run_process(child({"alloc", "64"}));
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.status, 0);
  // A peak of -1 means that no figure is known, so only a real one is held to 64 * 1024 = 65,536
  // KiB.
  if (r.peak_rss_kib != -1) {
    EXPECT_GE(r.peak_rss_kib, 64L * 1024);
  }
}

// A failed start is told by started being false; status stays -1, which is none of the child's
// exit codes.
TEST(RunProcess, MissingProgramIsNotStarted) {
  ProcessRequest request;
  request.program = "/nonexistent-zytest-dir/no-such-program";
  request.argv = {"no-such-program"};
  ProcessResult r = zytest::run_process(request);
  EXPECT_FALSE(r.started);
  EXPECT_EQ(r.status, -1);
}

// A helper's end as a test names it: each way a child can end, the words
// that tell it, and what it wrote to stderr.
TEST(HowItEnded, NamesEachWayAChildEnds) {
  struct Row {
    const char* name;
    ProcessResult result;
    std::string text;
  };
  // The results are filled in by hand, so that every wording is checked on each platform, signals
  // included. The stderr part appears only when err holds text, which is why the clean row ends
  // after its status.
  ProcessResult not_started;
  not_started.error = "no such file";
  ProcessResult exited;
  exited.started = true;
  exited.status = 3;
  exited.err = "gave up\n";
  ProcessResult killed;
  killed.started = true;
  killed.term_signal = 9;
  ProcessResult clean;
  clean.started = true;
  clean.status = 0;
  const Row rows[] = {
      {"not started", not_started, "could not start: no such file"},
      {"exit status and stderr", exited, "exit status 3; its stderr:\ngave up\n"},
      {"signal", killed, "killed by signal 9"},
      {"clean end", clean, "exit status 0"},
  };
  for (const Row& row : rows) EXPECT_EQ(zyhost::how_it_ended(row.result), row.text) << row.name;
  // And from a real child.
  EXPECT_EQ(zyhost::how_it_ended(zytest::run_process(child({"exit", "2"}))),
            "exit status 2; its stderr:\n" + as_text_stream("to stderr\n"));
}

// Each "\n" is replaced by itself, so an empty line keeps its own line end, and a text without one
// gets none added.
TEST(TextStream, LineEndsOfThePlatform) {
  const std::string end = zyhost::text_line_end();
  EXPECT_EQ(as_text_stream("a\n\nb\n"), "a" + end + end + "b" + end);
  EXPECT_EQ(as_text_stream("no end"), "no end");
}

}  // namespace
