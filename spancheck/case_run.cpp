/*
 * Keeps a case's first failure or skip reason and its list of open handles, and words the figures
 * for messages. fail and skip return false, so a case can chain its calls and leave at the first
 * that fails.
 */
#include "case_run.h"

#include <algorithm>
#include <cstdio>

#include "zyntra.h"

namespace spancheck {

bool CaseRun::fail(const std::string& text) {
  // failed() tests for an empty text, so an empty message must become a word.
  if (failure_.empty()) failure_ = text.empty() ? "failed" : text;
  return false;
}

bool CaseRun::skip(const std::string& reason) {
  if (skip_.empty()) skip_ = reason;
  return false;
}

void CaseRun::closed(int zyid) {
  open_ids_.erase(std::remove(open_ids_.begin(), open_ids_.end(), zyid), open_ids_.end());
}

std::string CaseRun::status_text(int status) {
  const char* text = zy_strerror(status);
  return std::to_string(status) + " \"" + (text ? text : "(no text)") + "\"";
}

std::string index_text(const std::vector<std::size_t>& index) {
  std::string s = "[";
  for (std::size_t i = 0; i < index.size(); ++i) {
    if (i) s += ", ";
    s += std::to_string(index[i]);
  }
  return s + "]";
}

std::string gigabytes(std::uint64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f GB", static_cast<double>(bytes) / 1e9);
  return text;
}

}  // namespace spancheck
