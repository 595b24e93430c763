// The host layer's child runner (host/process.h) as the tests call it: a
// request's collected output waits among the tests' small files
// (small_files_folder()) unless it names a folder itself.
#ifndef ZY_TESTS_SUPPORT_PROCESS_H
#define ZY_TESTS_SUPPORT_PROCESS_H

#include "host/process.h"

namespace zytest {

using zyhost::as_text_stream;
using zyhost::how_it_ended;
using zyhost::ProcessRequest;
using zyhost::ProcessResult;
using zyhost::set_own_env;
using zyhost::text_line_end;

ProcessResult run_process(const ProcessRequest& request);

}  // namespace zytest

#endif
