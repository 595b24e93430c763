/*
 * Ties each case name to the function that runs it, its costs in bytes and a sentence on what it
 * shows. The costs are entered by hand, not computed from the cases, so a changed dimension in a
 * case needs its row here changed too. Rows are literals, function addresses and constant
 * products, which makes the table ready before any dynamic initialisation. It has no closing row:
 * a loop over kCases must stop at kCaseCount.
 */
#include "case_table.h"

#include "cases.h"

namespace spancheck {
namespace {

// A decimal million, not 2**20. The ull makes each product below 64 bits wide, which 12885 * kM
// (12,885,000,000) needs. Costs are whole millions: 5 x 1024 x 1048577 is 5,368,714,240 bytes,
// entered as 5369.
constexpr std::uint64_t kM = 1000ull * 1000;

}  // namespace

// Fields are set by position, and disk, file and memory share one type, so two swapped figures
// would still compile. The fill cases have disk equal to file because fill writes every value; a
// case that writes a few places in a long file has 1 million of disk and leaves the rest as holes.
// convert-put-int writes 786,439 ints, 3,145,756 bytes, hence 4. Memory is 0 in the edges and
// range cases although they pass buffers of gigabytes, as those are never touched. The name need
// not match the function: positions-row-short runs positions_row_4g_short.
const CaseInfo kCases[] = {
    {"fill-end-byte", fill_end_byte, 4295 * kM, 4295 * kM, 0,
     "fill on: a byte variable of 2**32 + 4 values (format 1) reads -127 up to its last value"},
    {"fill-end-short", fill_end_short, 4295 * kM, 4295 * kM, 0,
     "fill on: a short variable of 2**32 + 4 bytes (format 2) reads -32767 up to its last value"},
    {"fill-end-int", fill_end_int, 4295 * kM, 4295 * kM, 0,
     "fill on: an int variable of 2**32 + 8 bytes (format 1) reads -2147483647 up to its last value"},
    {"fill-end-record", fill_end_record, 4295 * kM, 4295 * kM, 0,
     "fill on: a record of 2**32 + 4 bytes that a write adds reads -127 up to its last value"},
    {"positions-byte", positions_byte, 1 * kM, 5369 * kM, 0,
     "5 x 1024 x 1048577 bytes: the last place of every dimension, and 2**31 and 2**32 bytes before"},
    {"positions-short", positions_short, 1 * kM, 6443 * kM, 0,
     "3 x 65536 x 16385 shorts (more than 2**31 values): the same places"},
    {"positions-int", positions_int, 1 * kM, 4400 * kM, 0,
     "1100 x 1000000 ints: the same places"},
    {"positions-char", positions_char, 1 * kM, 4295 * kM, 0,
     "2 x (2**31 + 3) chars, an index past 2**31: the same places"},
    {"positions-after-4g", positions_after_4g, 1 * kM, 4295 * kM, 0,
     "a variable that begins past 4 GiB (format 2): its places, and the first values of the one before"},
    {"positions-row-4g", positions_row_4g, 1 * kM, 12885 * kM, 0,
     "3 x (2**32 + 5) bytes (format 1), rows longer than 4 GiB: the same places"},
    {"positions-row-short", positions_row_4g_short, 1 * kM, 12885 * kM, 0,
     "3 x (2**31 + 3) shorts (format 2), rows of 2**32 + 6 bytes: the same places"},
    {"records-2g", records_2g, 1 * kM, 6443 * kM, 0,
     "3 records of 2**31 + 8 bytes (two variables): no record overlays another"},
    {"records-4g", records_4g, 1 * kM, 12885 * kM, 0,
     "3 records of 2**32 + 8 bytes (two variables, format 2): no record overlays another"},
    {"records-4g-alone", records_4g_alone, 1 * kM, 12885 * kM, 0,
     "3 records of 2**32 + 2 bytes (the only record variable): no record overlays another"},
    {"record-count", record_count, 1 * kM, 4295 * kM, 0,
     "2**31 + 1, then 2**32 + 1 records of 1 byte (format 1), each count read back after a reopen"},
    {"record-count-format2", record_count_format2, 1 * kM, 4295 * kM, 0,
     "the same in format 2"},
    {"edges-2g", edges_2g, 1 * kM, 2148 * kM, 0,
     "selections past the end of a dimension of 2**31 + 8 (format 1), after a reopen: refused, "
     "nothing changed (a buffer of 4.3 GB, never touched)"},
    {"edges-4g", edges_4g, 1 * kM, 4295 * kM, 0,
     "the same on a dimension of 2**32 + 8 (format 2)"},
    {"format1-begins", format1_begins, 1 * kM, 8590 * kM, 0,
     "format 1: a variable that begins below 4 GiB and ends past it is taken; one, or record data, "
     "after a variable that ends past 4 GiB is refused (ZY_EVARSIZE); format 2 takes it"},
    {"one-put-2g", one_put_2g, 2149 * kM, 2149 * kM, 2149 * kM,
     "one zy_put_vara_schar of 2**31 + 2**20 + 3 bytes, every value read back"},
    {"one-put-4g", one_put_4g, 4296 * kM, 4296 * kM, 4296 * kM,
     "one zy_put_vara_schar of 2**32 + 2**20 + 3 bytes (format 2), every value read back"},
    {"one-get-2g", one_get_2g, 1 * kM, 2149 * kM, 2149 * kM,
     "one zy_get_vara_schar of 2**31 + 2**20 + 3 bytes against reads of 16 MiB"},
    {"one-get-4g", one_get_4g, 1 * kM, 4296 * kM, 4296 * kM,
     "one zy_get_vara_schar of 2**32 + 2**20 + 3 bytes (format 2) against reads of 16 MiB"},
    {"convert-put-short", convert_put_short, 2 * kM, 4297 * kM, 1 * kM,
     "one zy_put_vara_schar of 3 x 2**18 + 7 values into a short variable, across its 2**32nd byte"},
    {"convert-get-short", convert_get_short, 2 * kM, 4297 * kM, 1 * kM,
     "one zy_get_vara_schar of as many values from it"},
    {"convert-put-int", convert_put_int, 4 * kM, 4299 * kM, 1 * kM,
     "one zy_put_vara_schar of 3 x 2**18 + 7 values into an int variable (format 1), across its 2**32nd byte"},
    {"convert-get-int", convert_get_int, 4 * kM, 4299 * kM, 1 * kM,
     "one zy_get_vara_schar of as many values from it"},
    {"range-2g", range_2g, 1 * kM, 2149 * kM, 0,
     "one zy_put_vara_schar of 2**31 + 2**20 + 3 values into a char variable, one of them -1: "
     "ZY_ERANGE, nothing written (a buffer of 2.1 GB, never touched)"},
    {"range-4g", range_4g, 1 * kM, 4296 * kM, 0,
     "the same with 2**32 + 2**20 + 3 values (format 2; a buffer of 4.3 GB, never touched)"},
    {"short-file-fixed", short_file_fixed, 1 * kM, 4295 * kM, 0,
     "a file of a 2**32 + 8 byte variable, cut by 4 GiB: zy_open gives ZY_ETRUNC"},
    {"short-file-records", short_file_records, 1 * kM, 4295 * kM, 0,
     "a file of 2**28 + 1 records of 16 bytes, cut by 4 GiB: zy_open gives ZY_ETRUNC"},
};

// Counted here because the header declares kCases without a bound, so sizeof works only where the
// rows are seen; a new row is counted by itself. The extern declarations in case_table.h also
// matter: without them, a const at namespace scope would stay private to this file.
const std::size_t kCaseCount = sizeof kCases / sizeof kCases[0];

}  // namespace spancheck
