// The file header: encoding for the writer, validating decoder for the
// reader. Layout of the bytes: FORMAT.md.
#ifndef ZY_LIBLIB_HEADER_H
#define ZY_LIBLIB_HEADER_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "dataset.h"

namespace zy {

constexpr unsigned char kMagic[4] = {'Z', 'Y', 'N', 'T'};
// The version byte: layout revision in the high nibble, format code in the low.
// The library writes revision 2, whose header carries the creation stamp;
// files of revision 1 (no stamp) are read and written as they are.
constexpr unsigned kLayoutRevision = 2;
constexpr unsigned kOldestRevision = 1;
// Flag bits (byte 5).
constexpr unsigned char kFlagFilling = 0x01;  // the fixed variables' fill is running
// The prefix holds all that changes after definitions (flags, record count,
// checksum), so one small write at offset 0 brings the header up to date.
constexpr std::size_t kPrefixBytes = 20;
// Revision 2: the u64 creation stamp, never 0, after the header's length.
constexpr std::size_t kStampOffset = kPrefixBytes + 4;
// Fixed part before the dimensions: the prefix, the header's length and (from
// revision 2) the stamp.
std::size_t fixed_head_bytes(unsigned revision);
// No valid header of any revision is longer than this (all counts and names
// at their limits).
extern const std::size_t kMaxHeaderBytes;

std::uint64_t encoded_header_bytes(const Dataset& ds);
// The whole header. Also keeps in ds the checksum register over the
// definitions, which later prefix writes continue.
std::vector<unsigned char> encode_header(Dataset& ds);
// The prefix for the current flags and record count, checksum included.
void encode_prefix(const Dataset& ds, unsigned char out[kPrefixBytes]);

// The header's first bytes that tell this file from another one made anew
// in its place: the magic and version (which a file of another revision or
// format does not share) and, from revision 2, the creation stamp. Readers
// compare them with what they opened (file_checks.h).
std::size_t identity_bytes(const Dataset& ds);
bool identity_matches(const Dataset& ds, const unsigned char* bytes);

// Decodes and validates the header in bytes[0, n) of a file of file_size
// bytes (n is the whole file or kMaxHeaderBytes, whichever is smaller).
// Fills ds's format, revision, stamp, definitions, layout, record count and
// checksum register. Statuses: ZY_ENOTZY (not our magic), ZY_EBADFORMAT (unknown
// version), ZY_ETRUNC (the file ends inside the header or before the data
// it describes), ZY_ECORRUPT (checksum mismatch, any field out of range or
// inconsistent), ZY_EUNFILLED (the writer stopped during the fill).
int decode_header(const unsigned char* bytes, std::size_t n, std::uint64_t file_size,
                  Dataset* ds);

}  // namespace zy

#endif
