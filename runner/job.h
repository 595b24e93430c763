// The job: the run of its plan (plan.h: build steps, then the planned
// programs; free space first, output as it comes, the time limit, a stop
// request at any point) and its record (job_record.h), from which the
// summary and reports are made (reports.h). What differs between the main
// job and the kit is its front (front.h).
#ifndef ZY_RUNNER_JOB_H
#define ZY_RUNNER_JOB_H

#include "plan.h"

namespace spanrun {

// Runs the plan to its end and returns the job's exit status.
int run_job(const Plan& plan);

}  // namespace spanrun

#endif
