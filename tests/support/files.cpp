/*
 * Moves whole files between disk and memory in binary mode, so no line ending is translated. The
 * string pair reports a failed open or write by throwing, while the byte-vector readers return
 * whatever they got, so a missing file looks like an empty one.
 */
#include "support/files.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace zytest {

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream bytes;
  // An empty file sets failbit on `bytes` here, since nothing was inserted; str() still gives the
  // right empty string.
  bytes << in.rdbuf();
  return bytes.str();
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  // The flush pushes buffered bytes out first, so that a failed write shows here and not unnoticed
  // in the destructor.
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

std::vector<unsigned char> read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

std::vector<unsigned char> read_bytes_prefix(const std::string& path, std::size_t n) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> out(n);
  in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(n));
  // gcount() trims the buffer to what was read: 10 bytes asked of a 4-byte file give 4.
  out.resize(static_cast<std::size_t>(in.gcount()));
  return out;
}

void write_bytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::uint64_t file_size(const std::string& path) { return fs::file_size(path); }

bool path_exists(const std::string& path) { return fs::exists(path); }

}  // namespace zytest
