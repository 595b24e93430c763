// How the library talks to the file: a contiguous run of a byte variable is
// one positioned read or write straight from or into the caller's buffer; no
// call moves more than 1 GiB; fill and conversion use bounded buffers; short
// transfers and interruptions are retried; failed writes are errors. The
// calls are watched through the test build's table of system calls, so on
// Windows they reach the Windows platform layer and its error mapping.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <vector>

#include "common/zy_test_util.h"
#include "common/io_watch.h"
#include "support/disk.h"
#include "support/files.h"
#include "support/platform.h"
#include "support/row_name.h"
#include "support/temp_dir.h"

namespace zytest {
namespace {

constexpr std::size_t MiB = std::size_t(1) << 20;
constexpr std::size_t GiB = std::size_t(1) << 30;

// Each read of values ends with one of the header's first 32 bytes (the
// magic, version and creation stamp that tell the file from one made anew
// in its place): the calls that move values are the others.
bool checks_the_header(const IoCall& c) { return !c.write && c.offset == 0 && c.n == 32; }

std::vector<IoCall> value_calls(const std::vector<IoCall>& calls) {
  std::vector<IoCall> out;
  for (const IoCall& c : calls)
    if (!checks_the_header(c)) out.push_back(c);
  return out;
}

std::size_t header_checks(const std::vector<IoCall>& calls) {
  std::size_t n = 0;
  for (const IoCall& c : calls) n += checks_the_header(c);
  return n;
}

// A fixed byte variable rows x cols (fill off) in a fresh file, in data mode.
struct ByteFile {
  TempDir tmp;
  int id = -1, var = -1;
  ByteFile(std::size_t rows, std::size_t cols, int type = ZY_TYPE_BYTE, int fill = ZY_FILL_OFF) {
    int dims[2];
    EXPECT_EQ(ZY_OK, zy_create(tmp.path("io.zy").c_str(), ZY_MODE_64BIT_OFFSET, &id));
    EXPECT_EQ(ZY_OK, zy_set_fill(id, fill, nullptr));
    EXPECT_EQ(ZY_OK, zy_def_dim(id, "r", rows, &dims[0]));
    EXPECT_EQ(ZY_OK, zy_def_dim(id, "c", cols, &dims[1]));
    EXPECT_EQ(ZY_OK, zy_def_var(id, "v", type, 2, dims, &var));
  }
  ~ByteFile() { zy_close(id); }
};

TEST(Transfers, ContiguousRowsAreOneWriteAndOneReadOfTheCallersBuffer) {
  ByteFile f(64, MiB);
  ASSERT_ZY(zy_enddef(f.id));
  std::vector<signed char> rows(8 * MiB, 7), back(8 * MiB, 0);
  const std::size_t start[2] = {3, 0}, count[2] = {8, MiB};
  {
    IoWatch watch;
    ASSERT_ZY(zy_put_vara_schar(f.id, f.var, start, count, rows.data()));
    ASSERT_EQ(1u, watch.calls().size());
    EXPECT_TRUE(watch.calls()[0].write);
    EXPECT_EQ(rows.data(), watch.calls()[0].buf) << "written from the caller's buffer, no copy";
    EXPECT_EQ(8 * MiB, watch.calls()[0].n);
  }
  {
    IoWatch watch;
    ASSERT_ZY(zy_get_vara_schar(f.id, f.var, start, count, back.data()));
    const std::vector<IoCall> values = value_calls(watch.calls());
    ASSERT_EQ(1u, values.size());
    EXPECT_EQ(back.data(), values[0].buf);
    EXPECT_EQ(1u, header_checks(watch.calls())) << "and the header's check, after the values";
    EXPECT_TRUE(checks_the_header(watch.calls().back()));
  }
  EXPECT_TRUE(rows == back);
}

TEST(Transfers, ARecordSlabBesideAnotherRecordVariableIsOneTransfer) {
  TempDir tmp;
  int id, rec, i, j, k, n, var1, x;
  ASSERT_ZY(zy_create(tmp.path("slab.zy").c_str(), ZY_MODE_64BIT_OFFSET, &id));
  ASSERT_ZY(zy_def_dim(id, "rec", ZY_UNLIMITED, &rec));
  ASSERT_ZY(zy_def_dim(id, "i", 4104, &i));
  ASSERT_ZY(zy_def_dim(id, "j", 1023, &j));
  ASSERT_ZY(zy_def_dim(id, "k", 1023, &k));
  ASSERT_ZY(zy_def_dim(id, "n", 2, &n));
  const int d1[4] = {rec, i, j, k}, d2[2] = {rec, n};
  ASSERT_ZY(zy_def_var(id, "var1", ZY_TYPE_BYTE, 4, d1, &var1));
  ASSERT_ZY(zy_def_var(id, "x", ZY_TYPE_BYTE, 2, d2, &x));
  ASSERT_ZY(zy_set_fill(id, ZY_FILL_OFF, nullptr));
  ASSERT_ZY(zy_enddef(id));
  std::vector<signed char> slab(1023 * 1023, 3);
  for (std::size_t s : {std::size_t(0), std::size_t(17), std::size_t(4103)}) {
    const std::size_t start[4] = {0, s, 0, 0}, count[4] = {1, 1, 1023, 1023};
    IoWatch watch;
    ASSERT_ZY(zy_put_vara_schar(id, var1, start, count, slab.data()));
    // The first slab adds record 0: its count follows the data, one small
    // write of the header's first bytes. The others add nothing to count.
    const std::size_t header_writes = s == 0 ? 1 : 0;
    ASSERT_EQ(1u + header_writes, watch.writes().size());
    EXPECT_EQ(slab.data(), watch.writes()[0].buf);
    EXPECT_EQ(slab.size(), watch.writes()[0].n);
    if (header_writes) {
      EXPECT_EQ(0u, watch.writes()[1].offset);
      EXPECT_EQ(20u, watch.writes()[1].n);
    }
    ASSERT_ZY(zy_get_vara_schar(id, var1, start, count, slab.data()));
    EXPECT_EQ(1u, value_calls(watch.reads()).size());
    EXPECT_EQ(1u, header_checks(watch.reads()));
  }
  ASSERT_ZY(zy_close(id));
}

TEST(Transfers, NoSingleCallMovesMoreThanOneGibibyte) {
  // 3 GiB in one block; the interposer moves nothing, so neither memory nor
  // disk is touched (the caller's buffer is never written to or read).
  ByteFile f(3, GiB);
  ASSERT_ZY(zy_enddef(f.id));
  std::unique_ptr<signed char, decltype(&std::free)> buf(
      static_cast<signed char*>(std::malloc(3 * GiB)), &std::free);
  ASSERT_NE(nullptr, buf.get());
  const std::size_t start[2] = {0, 0}, count[2] = {3, GiB};
  IoRules fake;
  fake.fake = true;
  for (bool write : {true, false}) {
    IoWatch watch(fake);
    ASSERT_ZY(write ? zy_put_vara_schar(f.id, f.var, start, count, buf.get())
                    : zy_get_vara_schar(f.id, f.var, start, count, buf.get()));
    std::size_t total = 0;
    const std::vector<IoCall> values = value_calls(watch.calls());
    for (const IoCall& c : values) {
      EXPECT_LE(c.n, GiB);
      total += c.n;
    }
    EXPECT_EQ(3 * GiB, total);
    EXPECT_EQ(3u, values.size());
    EXPECT_EQ(write ? 0u : 1u, header_checks(watch.calls()));
  }
}

TEST(Transfers, FillAndConversionGoThroughBoundedBuffers) {
  ByteFile f(16, 4 * MiB, ZY_TYPE_SHORT, ZY_FILL_ON);  // 128 MiB of fill
  {
    IoRules fake;
    fake.fake = true;
    IoWatch watch(fake);
    ASSERT_ZY(zy_enddef(f.id));
    std::size_t fill_bytes = 0;
    for (const IoCall& c : watch.writes())
      if (c.offset > 0) {  // the header is written at offset 0
        EXPECT_LE(c.n, 4 * MiB);
        fill_bytes += c.n;
      }
    EXPECT_EQ(128 * MiB, fill_bytes);
  }
  std::vector<signed char> vals(32 * MiB, 1);
  const std::size_t start[2] = {0, 0}, count[2] = {8, 4 * MiB};
  IoRules fake;
  fake.fake = true;
  IoWatch watch(fake);
  ASSERT_ZY(zy_put_vara_schar(f.id, f.var, start, count, vals.data()));
  std::size_t total = 0;
  for (const IoCall& c : watch.writes()) {
    EXPECT_LE(c.n, MiB);
    total += c.n;
  }
  EXPECT_EQ(64 * MiB, total);
}

TEST(Transfers, ShortTransfersAndInterruptionsAreRetried) {
  ByteFile f(10, 1000);
  ASSERT_ZY(zy_enddef(f.id));
  std::vector<signed char> vals(10000), back(10000, 0);
  for (std::size_t b = 0; b < vals.size(); ++b) vals[b] = static_cast<signed char>(b * 13);
  const std::size_t start[2] = {0, 0}, count[2] = {10, 1000};
  IoRules bent;
  bent.cap = 777;
  if (calls_can_be_interrupted()) bent.interrupt_every = 3;
  IoWatch watch(bent);
  ASSERT_ZY(zy_put_vara_schar(f.id, f.var, start, count, vals.data()));
  ASSERT_ZY(zy_get_vara_schar(f.id, f.var, start, count, back.data()));
  EXPECT_TRUE(vals == back);
  EXPECT_GT(watch.calls().size(), 2 * 10000u / 777);
}

struct WriteFault {
  const char* name;
  const char* what;
  IoRules rules;
  int expected;
  int step;  // 0: enddef (fill on), 1: a put, 2: close after a record was added
};

std::ostream& operator<<(std::ostream& os, const WriteFault& w) { return os << w.what; }

IoRules failing(SystemError err, int after = 0) {
  IoRules r;
  r.fail_write = err;
  r.fail_write_after = after;
  return r;
}

IoRules zero_writes() {
  IoRules r;
  r.write_returns_zero = true;
  return r;
}

const WriteFault kWriteFaults[] = {
    {"DiskFullWhileFilling", "disk full while filling", failing(disk_full_error(), 1), ENOSPC, 0},
    {"IoErrorWritingTheHeader", "io error writing the header", failing(io_error()), EIO, 0},
    {"DiskFullInAPut", "disk full in a put", failing(disk_full_error()), ENOSPC, 1},
    {"WriteMovingNothingInAPut", "write moving nothing in a put", zero_writes(), ZY_EIO, 1},
    {"IoErrorUpdatingTheRecordCountInAPut", "io error updating the record count in a put",
     failing(io_error(), 1), EIO, 1},
    {"IoErrorUpdatingTheRecordCountAtClose", "io error updating the record count at close",
     failing(io_error()), EIO, 2},
};

class WriteFaults : public ::testing::TestWithParam<WriteFault> {};

TEST_P(WriteFaults, AreReturnedAsErrorsNeverAsSuccess) {
  const WriteFault& w = GetParam();
  TempDir tmp;
  int id, dims[2], var;
  ASSERT_ZY(zy_create(tmp.path("wf.zy").c_str(), 0, &id));
  ASSERT_ZY(zy_def_dim(id, "rec", ZY_UNLIMITED, &dims[0]));
  ASSERT_ZY(zy_def_dim(id, "n", 1000, &dims[1]));
  ASSERT_ZY(zy_def_var(id, "fixed", ZY_TYPE_INT, 1, &dims[1], &var));
  ASSERT_ZY(zy_def_var(id, "rec", ZY_TYPE_BYTE, 2, dims, &var));
  if (w.step == 0) {
    IoWatch watch(w.rules);
    EXPECT_EQ(w.expected, zy_enddef(id));
    zy_close(id);
    return;
  }
  ASSERT_ZY(zy_set_fill(id, ZY_FILL_OFF, nullptr));
  ASSERT_ZY(zy_enddef(id));
  const std::size_t at[2] = {2, 5};
  const signed char v = 9;
  if (w.step == 1) {
    IoWatch watch(w.rules);
    EXPECT_EQ(w.expected, zy_put_var1_schar(id, var, at, &v));
    zy_close(id);
    return;
  }
  ASSERT_ZY(zy_put_var1_schar(id, var, at, &v));
  IoWatch watch(w.rules);
  EXPECT_EQ(w.expected, zy_close(id));
  int other;
  EXPECT_EQ(ZY_EBADID, zy_inq_varid(id, "rec", &other)) << "the handle is released all the same";
}

INSTANTIATE_TEST_SUITE_P(Faults, WriteFaults, ::testing::ValuesIn(kWriteFaults), RowName());

// A write that fails part way leaves the file as a killed writer would: a
// fill cut short makes it refused as unfilled; records whose data did not
// all go in are not counted.
TEST(Transfers, AWriteCutShortLeavesNothingCountedThatIsNotThere) {
  TempDir tmp;
  const std::string path = tmp.path("cut.zy");
  int id, dims[2], fixed, rec;
  ASSERT_ZY(zy_create(path.c_str(), 0, &id));
  ASSERT_ZY(zy_def_dim(id, "rec", ZY_UNLIMITED, &dims[0]));
  ASSERT_ZY(zy_def_dim(id, "n", 1000, &dims[1]));
  ASSERT_ZY(zy_def_var(id, "fixed", ZY_TYPE_INT, 1, &dims[1], &fixed));
  ASSERT_ZY(zy_def_var(id, "rec", ZY_TYPE_BYTE, 2, dims, &rec));
  int reader = -1;
  {
    IoWatch watch(failing(disk_full_error(), 1));  // the header goes in, the fill does not
    EXPECT_EQ(ENOSPC, zy_enddef(id));
  }
  EXPECT_EQ(ZY_EUNFILLED, zy_open(path.c_str(), ZY_MODE_READONLY, &reader));
  ASSERT_ZY(zy_enddef(id));
  const std::size_t at[2] = {3, 0}, count[2] = {1, 1000};
  std::vector<signed char> values(1000, 9);
  {
    IoWatch watch(failing(io_error(), 1));  // the fill of records 0 to 3 goes in, the values do not
    EXPECT_EQ(EIO, zy_put_vara_schar(id, rec, at, count, values.data()));
  }
  ASSERT_ZY(zy_open(path.c_str(), ZY_MODE_READONLY, &reader));
  signed char v;
  const std::size_t first[2] = {0, 0};
  EXPECT_EQ(ZY_EINVALCOORDS, zy_get_var1_schar(reader, rec, first, &v)) << "no record counted";
  ASSERT_ZY(zy_close(reader));
  ASSERT_ZY(zy_put_vara_schar(id, rec, at, count, values.data()));
  ASSERT_ZY(zy_open(path.c_str(), ZY_MODE_READONLY, &reader));
  EXPECT_EQ(ZY_OK, zy_get_var1_schar(reader, rec, at, &v)) << "counted before the close";
  EXPECT_EQ(9, v);
  EXPECT_EQ(ZY_OK, zy_get_var1_schar(reader, rec, first, &v));
  EXPECT_EQ(ZY_FILL_BYTE, v);
  ASSERT_ZY(zy_close(reader));
  ASSERT_ZY(zy_close(id));
}

}  // namespace
}  // namespace zytest
