// A child that always reports something, started again when it did not run.
#include "support/process.h"

namespace zytest {

ProcessResult run_reporting_process(const ProcessRequest& request) {
  ProcessResult result;
  for (int attempt = 0; attempt < 3; ++attempt) {
    result = run_process(request);
    const bool ran = result.started && (!result.out.empty() || result.status == 0);
    if (ran) break;
  }
  return result;
}

}  // namespace zytest
