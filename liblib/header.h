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
constexpr std::size_t kPreambleBytes = 8;       // magic, version, 3 reserved bytes
constexpr std::uint64_t kRecordCountOffset = 8; // u64, rewritten as records grow
// No valid header is longer than this (all counts and names at their limits).
extern const std::size_t kMaxHeaderBytes;

std::uint64_t encoded_header_bytes(const Dataset& ds);
std::vector<unsigned char> encode_header(const Dataset& ds);
void encode_u64(std::uint64_t v, unsigned char* out);

// Decodes and validates the header in bytes[0, n) of a file of file_size
// bytes (n is the whole file or kMaxHeaderBytes, whichever is smaller).
// Fills ds's format, definitions, layout and record count. Statuses:
// ZY_ENOTZY (not our magic), ZY_EBADFORMAT (unknown version), ZY_ETRUNC
// (the file ends inside the header or before the data it describes),
// ZY_ECORRUPT (any field out of range or inconsistent).
int decode_header(const unsigned char* bytes, std::size_t n, std::uint64_t file_size,
                  Dataset* ds);

}  // namespace zy

#endif
