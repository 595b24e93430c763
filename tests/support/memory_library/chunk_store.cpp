/*
 * Keeps one copy of each distinct chunk, found again by hash and confirmed by comparing bytes,
 * with a reference count per chunk. Ids are index plus one, which leaves 0 for "no chunk". A freed
 * slot keeps its place in the vector and its id is handed out again, so other ids stay valid.
 */
#include "chunk_store.h"

#include <cstring>

namespace zymemory {
namespace {

std::uint64_t hash_of(const unsigned char* bytes) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (std::size_t i = 0; i < kChunkBytes; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    h = (h ^ word) * 0x100000001b3ull;
    h ^= h >> 29;
  }
  return h;
}

}  // namespace

std::uint32_t ChunkStore::hold(const unsigned char* bytes) {
  // Tried first because a repeat of the last chunk then costs one comparison and no hashing.
  if (last_ && std::memcmp(chunks_[last_ - 1].bytes.data(), bytes, kChunkBytes) == 0) {
    ++chunks_[last_ - 1].refs;
    return last_;
  }
  const std::uint64_t hash = hash_of(bytes);
  const auto range = by_hash_.equal_range(hash);
  for (auto it = range.first; it != range.second; ++it) {
    Chunk& c = chunks_[it->second - 1];
    if (std::memcmp(c.bytes.data(), bytes, kChunkBytes) == 0) {
      ++c.refs;
      last_ = it->second;
      return last_;
    }
  }
  last_ = add(bytes, hash);
  return last_;
}

std::uint32_t ChunkStore::add(const unsigned char* bytes, std::uint64_t hash) {
  std::uint32_t id;
  if (!unused_.empty()) {
    id = unused_.back();
    unused_.pop_back();
  } else {
    chunks_.emplace_back();
    id = static_cast<std::uint32_t>(chunks_.size());
  }
  Chunk& c = chunks_[id - 1];
  c.bytes.assign(bytes, bytes + kChunkBytes);
  c.hash = hash;
  c.refs = 1;
  by_hash_.emplace(hash, id);
  return id;
}

void ChunkStore::release(std::uint32_t id) {
  if (id == 0) return;
  Chunk& c = chunks_[id - 1];
  if (--c.refs > 0) return;
  // Different chunks can share a hash, so only the entry with this id may go.
  const auto range = by_hash_.equal_range(c.hash);
  for (auto it = range.first; it != range.second; ++it) {
    if (it->second == id) {
      by_hash_.erase(it);
      break;
    }
  }
  std::vector<unsigned char>().swap(c.bytes);
  unused_.push_back(id);
  // Without this, hold() would compare against the buffer just freed.
  if (last_ == id) last_ = 0;
}

}  // namespace zymemory
