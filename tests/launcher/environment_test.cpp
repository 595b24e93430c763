// Environment edits that the target inherits: joining texts, setting a
// variable, the two PATH updates and their trace.
#include <cstdlib>
#include <string>

#include "diagnostics.h"
#include "environment.h"
#include "support/row_name.h"
#include "unit_support.h"

using zytest::message_prefix;
using zytest::ScopedVariable;
using zytest::StderrCapture;

namespace {

// A null pointer, told from an empty value by address, stands for a variable that does not exist.
const char* const kUnset = nullptr;
// Its only semicolon is the last character. The updates take the text as it is, colons included,
// and that semicolon is what parts it from an old value.
const char kExeDirs[] = "\\C\\zy\\liblib\\.libs:C:\\zy\\inst\\lib:C:\\zy\\inst\\bin;";
const char kLibDirs[] = "C:\\zy\\liblib\\.libs;";

// Gives an unset variable a text of its own, so that a failed check can tell it from an empty one.
std::string value_of(const char* name) {
  const char* value = getenv(name);
  return value != nullptr ? value : "<unset>";
}

// Each test works on one variable that is its own, through variable_, and the trace is switched
// off again even when an assertion ends the test early.
class Environment : public testing::Test {
 protected:
  ~Environment() override { debug_enabled = 0; }
  void set_old(const char* value) {
    if (value == kUnset)
      variable_.unset();
    else
      variable_.set(value);
  }
  ScopedVariable variable_{"SPANGROW_TEST_DIRS"};
};

// append is a flag: 0 puts the addition before the base, any other value puts it after.
struct ExtendCase {
  const char* name;
  const char* base;
  const char* addition;
  int append;
  const char* result;
};

class ExtendString : public Environment, public testing::WithParamInterface<ExtendCase> {};

// The result is a new block even when the base is null or one of the texts is empty, so the caller
// can free it without touching its own texts.
TEST_P(ExtendString, JoinsWithoutSeparator) {
  const ExtendCase& c = GetParam();
  char* result = extend_string(c.base, c.addition, c.append);
  EXPECT_STREQ(result, c.result);
  EXPECT_NE(result, c.addition);
  EXPECT_NE(result, c.base);
  free(result);
}

// A null base counts as an empty one. The last row joins "a;" and ";b" into "a;;b": semicolons are
// neither added nor merged here.
const ExtendCase kExtends[] = {
    {"null_base_appended", nullptr, "add", 1, "add"},
    {"null_base_prepended", nullptr, "add", 0, "add"},
    {"empty_base_appended", "", "add", 1, "add"},
    {"empty_base_prepended", "", "add", 0, "add"},
    {"appended", "base", "add", 1, "baseadd"},
    {"prepended", "base", "add", 0, "addbase"},
    {"empty_addition_appended", "base", "", 1, "base"},
    {"empty_addition_prepended", "base", "", 0, "base"},
    {"any_other_flag_appends", "a;", ";b", 7, "a;;b"},
};
INSTANTIATE_TEST_SUITE_P(Texts, ExtendString, testing::ValuesIn(kExtends), zytest::RowName());

// The value is set whole: neither the semicolon nor the equals sign in it ends it.
TEST_F(Environment, SetenvTracesAndSets) {
  debug_enabled = 1;
  StderrCapture capture;
  cv_setenv("SPANGROW_TEST_DIRS", "a b;c=d");
  EXPECT_EQ(capture.finish(),
            message_prefix(634) + "(cv_setenv) setting 'SPANGROW_TEST_DIRS' to 'a b;c=d'\n");
  EXPECT_EQ(value_of("SPANGROW_TEST_DIRS"), "a b;c=d");
}

TEST_F(Environment, RefusedEntryIsDroppedSilently) {
  variable_.set("kept");
  StderrCapture capture;
  cv_setenv("", "x");  // "=x" names no variable
  EXPECT_EQ(capture.finish(), "");
  EXPECT_EQ(value_of("SPANGROW_TEST_DIRS"), "kept");
}

// Windows holds a value of at most 32,767 characters with its terminator;
// a longer one is refused like any entry _putenv refuses, in both builds
// (Wine's runtime would take it and hand the child question marks).
TEST_F(Environment, ValuePastTheWindowsLimitIsDroppedSilently) {
  // 32,766 characters and the terminator make 32,767, the longest value that fits. One more "p" is
  // refused and leaves "kept" in place; the same text without it is taken.
  const std::string longest(32766, 'p');
  variable_.set("kept");
  StderrCapture capture;
  cv_setenv("SPANGROW_TEST_DIRS", (longest + "p").c_str());
  EXPECT_EQ(capture.finish(), "");
  EXPECT_EQ(value_of("SPANGROW_TEST_DIRS"), "kept");
  cv_setenv("SPANGROW_TEST_DIRS", longest.c_str());
  EXPECT_EQ(value_of("SPANGROW_TEST_DIRS"), longest);
}

TEST_F(Environment, PathUpdatePastTheWindowsLimitKeepsTheOldPath) {
  const std::string old_value(32766 - 2, 'o');  // with "a;" at the limit
  variable_.set(old_value);
  // The old value has 32,764 characters, so "ab;" makes 32,767, one too many without the
  // terminator. The update is dropped whole, and the next one, with "a;", starts from the
  // unchanged value and reaches 32,766.
  cv_update_exe_path("SPANGROW_TEST_DIRS", "ab;");
  EXPECT_EQ(value_of("SPANGROW_TEST_DIRS"), old_value);
  cv_update_exe_path("SPANGROW_TEST_DIRS", "a;");
  EXPECT_EQ(value_of("SPANGROW_TEST_DIRS"), "a;" + old_value);
}

struct UpdateCase {
  const char* name;
  const char* old_value;
  const char* exe_text;  // prepended first, by the exe update
  const char* lib_text;  // then by the lib update
  const char* result;
};

class PathUpdates : public Environment, public testing::WithParamInterface<UpdateCase> {};

// The exe update has to run first, as its text then ends up behind the lib text. It strips
// semicolons from the end of the joined value, while the lib update strips nothing.
TEST_P(PathUpdates, PrependAndTheExeUpdateDropsFinalSemicolons) {
  const UpdateCase& c = GetParam();
  set_old(c.old_value);
  cv_update_exe_path("SPANGROW_TEST_DIRS", c.exe_text);
  cv_update_lib_path("SPANGROW_TEST_DIRS", c.lib_text);
  EXPECT_EQ(value_of("SPANGROW_TEST_DIRS"), c.result);
}

// For "old;;;" the exe update makes "e;old;;;" and cuts it to "e;old"; the lib update then gives
// "l;e;old". In the last row "e" and "old;" join to "eold", since no separator is supplied. With
// an unset variable the exe text is the whole value, so its own final semicolon goes.
const UpdateCase kUpdates[] = {
    {"unset", kUnset, kExeDirs, kLibDirs,
     "C:\\zy\\liblib\\.libs;\\C\\zy\\liblib\\.libs:C:\\zy\\inst\\lib:C:\\zy\\inst\\bin"},
    {"two_old_folders", "D:\\old1;D:\\old2", kExeDirs, kLibDirs,
     "C:\\zy\\liblib\\.libs;\\C\\zy\\liblib\\.libs:C:\\zy\\inst\\lib:C:\\zy\\inst\\bin;"
     "D:\\old1;D:\\old2"},
    {"old_value_ending_in_semicolons", "old;;;", "e;", "l;", "l;e;old"},
    {"texts_without_a_final_semicolon", "old;", "e", "l;;", "l;;eold"},
};
INSTANTIATE_TEST_SUITE_P(OldValues, PathUpdates, testing::ValuesIn(kUpdates), zytest::RowName());

struct SingleUpdateCase {
  const char* name;
  bool exe;  // exe update, else lib update
  const char* old_value;
  const char* text;
  const char* result;
};

class EachUpdate : public Environment, public testing::WithParamInterface<SingleUpdateCase> {};

// Run apart, the two updates differ only in what happens to semicolons at the end of the result.
TEST_P(EachUpdate, OnItsOwn) {
  const SingleUpdateCase& c = GetParam();
  set_old(c.old_value);
  if (c.exe)
    cv_update_exe_path("SPANGROW_TEST_DIRS", c.text);
  else
    cv_update_lib_path("SPANGROW_TEST_DIRS", c.text);
  EXPECT_EQ(value_of("SPANGROW_TEST_DIRS"), c.result);
}

// The rows come in pairs with the same input for both updates. "a;;" on an unset variable becomes
// "a" through the exe update but stays "a;;" through the lib update; inner semicolons, as in
// "a;x;y", are kept by both.
const SingleUpdateCase kSingleUpdates[] = {
    {"exe_of_unset", true, kUnset, "a;;", "a"},
    {"lib_of_unset", false, kUnset, "a;;", "a;;"},
    {"exe_before_a_semicolon", true, "x;", "a;", "a;x"},
    {"lib_before_a_semicolon", false, "x;", "a;", "a;x;"},
    {"exe_without_semicolons", true, "x", "a", "ax"},
    {"lib_without_semicolons", false, "x", "a", "ax"},
    {"exe_before_two_folders", true, "x;y", "a;", "a;x;y"},
    {"lib_before_two_folders", false, "x;y", "a;", "a;x;y"},
};
INSTANTIATE_TEST_SUITE_P(Updates, EachUpdate, testing::ValuesIn(kSingleUpdates), zytest::RowName());

struct EmptyArgumentCase {
  const char* name;  // the row's
  const char* variable;
  const char* text;
  const char* shown;  // variable and text as the trace shows them
};

class EmptyNameOrText : public Environment,
                        public testing::WithParamInterface<EmptyArgumentCase> {};

// An update first traces what it was asked to do and only then looks for a missing name or text.
// The trace therefore holds the two "modifying" lines and no "setting" line, which shows that
// cv_setenv was not reached.
TEST_P(EmptyNameOrText, IsTracedAndChangesNothing) {
  const EmptyArgumentCase& c = GetParam();
  variable_.set("old");
  debug_enabled = 1;
  StderrCapture capture;
  cv_update_exe_path(c.variable, c.text);
  cv_update_lib_path(c.variable, c.text);
  std::string trace = capture.finish();
  debug_enabled = 0;
  EXPECT_EQ(trace, message_prefix(684) + "(cv_update_exe_path) modifying " + c.shown + "\n" +
                       message_prefix(705) + "(cv_update_lib_path) modifying " + c.shown + "\n");
  EXPECT_EQ(value_of("SPANGROW_TEST_DIRS"), "old");
}

// Null is shown as "(null)" and an empty text as nothing between the quotes, the forms
// text_or_null gives.
const EmptyArgumentCase kEmptyArguments[] = {
    {"empty_name", "", "a;", "'' by prepending 'a;'"},
    {"null_name", nullptr, "a;", "'(null)' by prepending 'a;'"},
    {"empty_text", "SPANGROW_TEST_DIRS", "", "'SPANGROW_TEST_DIRS' by prepending ''"},
    {"null_text", "SPANGROW_TEST_DIRS", nullptr, "'SPANGROW_TEST_DIRS' by prepending '(null)'"},
};
INSTANTIATE_TEST_SUITE_P(Arguments, EmptyNameOrText, testing::ValuesIn(kEmptyArguments),
                         zytest::RowName());

// Makes the four calls in a row and checks the trace as one text, so a missing, extra or swapped
// line fails. PATH gets a known old value before the trace is on.
TEST_F(Environment, StepsOfTheLauncherTraceInOrder) {
  ScopedVariable bin_sh("BIN_SH"), dualcase("DUALCASE"), path("PATH");
  path.set("D:\\old");
  debug_enabled = 1;
  StderrCapture capture;
  cv_setenv("BIN_SH", "xpg4");
  cv_setenv("DUALCASE", "1");
  cv_update_exe_path("PATH", kExeDirs);
  cv_update_lib_path("PATH", kLibDirs);
  std::string trace = capture.finish();
  debug_enabled = 0;

  // "D:\old" ends in no semicolon, so the exe update has nothing to strip and both new values are
  // plain joins.
  std::string after_exe = std::string(kExeDirs) + "D:\\old";
  std::string after_lib = kLibDirs + after_exe;
  // Four calls give six lines: each path update writes its "modifying" line and then sets the
  // variable through cv_setenv, which traces the full new value.
  EXPECT_EQ(trace,
            message_prefix(634) + "(cv_setenv) setting 'BIN_SH' to 'xpg4'\n" +
                message_prefix(634) + "(cv_setenv) setting 'DUALCASE' to '1'\n" +
                message_prefix(684) + "(cv_update_exe_path) modifying 'PATH' by prepending '" +
                kExeDirs + "'\n" + message_prefix(634) + "(cv_setenv) setting 'PATH' to '" +
                after_exe + "'\n" + message_prefix(705) +
                "(cv_update_lib_path) modifying 'PATH' by prepending '" + kLibDirs + "'\n" +
                message_prefix(634) + "(cv_setenv) setting 'PATH' to '" + after_lib + "'\n");
  EXPECT_EQ(value_of("BIN_SH"), "xpg4");
  EXPECT_EQ(value_of("DUALCASE"), "1");
  EXPECT_EQ(value_of("PATH"), after_lib);
}

}  // namespace
