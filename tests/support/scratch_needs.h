// Free space in the scratch folder that one run of each test program needs,
// from the allocated blocks of its scratch file at their largest, with some
// room to spare; a test that finds less skips. Measured natively (ext4):
// spanmix 4,293,398,528 bytes, spanslow 4,294,963,200, spanone 8,192 (its
// file of 4,294,967,380 bytes is sparse there; not every file system keeps
// holes, so its figure is that of a fully allocated file).
#ifndef ZY_TESTS_SUPPORT_SCRATCH_NEEDS_H
#define ZY_TESTS_SUPPORT_SCRATCH_NEEDS_H

#include <cstdint>

namespace zytest {

// spanone and spanmix: one case at a time, a file of up to 2**32 + 2048
// bytes of data and its header.
constexpr std::uint64_t kSpanoneScratchBytes = 4'300'000'000ULL;
constexpr std::uint64_t kSpanmixScratchBytes = 4'300'000'000ULL;

// spanslow: one whole write pass, 4,294,955,018 data bytes and the header.
constexpr std::uint64_t kSpanslowScratchBytes = 4'300'000'000ULL;

// spangrow.exe: its real program's file of a few records, in TMPDIR (TEMP,
// TMP) or else the current folder.
constexpr std::uint64_t kSpangrowScratchBytes = 1'000'000ULL;

}  // namespace zytest

#endif
