/*
 * Runs a process through zyhost, supplying small_files_folder() as its folder argument.
 */
#include "support/process.h"

#include "support/temp_dir.h"

namespace zytest {

ProcessResult run_process(const ProcessRequest& request) {
  return zyhost::run_process(request, small_files_folder());
}

}  // namespace zytest
