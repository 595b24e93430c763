// The cases of the check, one function each; case_table.cpp lists them
// with their names and costs. Each creates the case's file, works on it
// through the library and returns at its first failed check.
#ifndef ZY_SPANCHECK_CASES_H
#define ZY_SPANCHECK_CASES_H

#include "case_run.h"

namespace spancheck {

// cases_fill.cpp: fill on, the last value of a variable (or a record) of
// more than 2**32 bytes, and places before it, reads the type's fill value
// (the fixed variables after one of a few KB).
void fill_end_byte(CaseRun& run);
void fill_end_short(CaseRun& run);
void fill_end_int(CaseRun& run);
void fill_end_record(CaseRun& run);

// cases_positions.cpp: the last place of every dimension, and the places
// exactly 2**31 and 2**32 bytes before each, hold their own values.
void positions_byte(CaseRun& run);
void positions_short(CaseRun& run);
void positions_int(CaseRun& run);
void positions_char(CaseRun& run);
void positions_after_4g(CaseRun& run);
void positions_row_4g(CaseRun& run);
void positions_row_4g_short(CaseRun& run);

// cases_records.cpp: records of more than 2**31 and 2**32 bytes; no
// record overlays another.
void records_2g(CaseRun& run);
void records_4g(CaseRun& run);
void records_4g_alone(CaseRun& run);

// cases_record_count.cpp: more than 2**31 and 2**32 records, counted
// after a reopen.
void record_count(CaseRun& run);
void record_count_format2(CaseRun& run);

// cases_edges.cpp: selections past the end of dimensions longer than 2**31
// and 2**32 are refused.
void edges_2g(CaseRun& run);
void edges_4g(CaseRun& run);

// cases_format_limits.cpp: format 1 takes a begin below 4 GiB and refuses
// one past it.
void format1_begins(CaseRun& run);

// cases_one_call.cpp: one put and one get call moving more than 2**31 and
// 2**32 bytes.
void one_put_2g(CaseRun& run);
void one_put_4g(CaseRun& run);
void one_get_2g(CaseRun& run);
void one_get_4g(CaseRun& run);

// cases_converted.cpp: one call of more than 2**18 values converted
// between the caller's signed char and a short or int variable.
void convert_put_short(CaseRun& run);
void convert_get_short(CaseRun& run);
void convert_put_int(CaseRun& run);
void convert_get_int(CaseRun& run);

// cases_range.cpp: one put of more than 2**31 and 2**32 values with one
// out of the variable's range is refused whole.
void range_2g(CaseRun& run);
void range_4g(CaseRun& run);

// cases_short_file.cpp: a file 4 GiB shorter than its header says is
// refused with ZY_ETRUNC.
void short_file_fixed(CaseRun& run);
void short_file_records(CaseRun& run);

}  // namespace spancheck

#endif
