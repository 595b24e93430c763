/*
 * Asks a program for its "--list" text and takes from its "whole run: " line the bytes of disk and
 * memory it needs. A failed start, a status other than 0 or a line of another shape gives both
 * figures as 0, never just one of them.
 */
#include "check_needs.h"

#include <cstdlib>

#include "host/process.h"

namespace spanrun {

namespace {

// The number that starts text at `at`, or 0 with `ok` false.
std::uint64_t number_at(const std::string& text, std::size_t at, bool& ok) {
  const std::size_t end = text.find_first_not_of("0123456789", at);
  // Once false, ok stays false, so the caller can read both numbers and test it once.
  ok = ok && end != at && at < text.size();
  return ok ? std::strtoull(text.substr(at, end - at).c_str(), nullptr, 10) : 0;
}

}  // namespace

CheckNeeds read_check_needs(const std::string& listing) {
  const std::string head = "whole run: ", middle = "), ";
  // Searches backwards, so the last such line counts; check_needs_of puts a line end in front so
  // that a listing of this one line matches too.
  std::size_t at = listing.rfind("\n" + head);
  if (at == std::string::npos) return CheckNeeds{};
  at += 1 + head.size();
  bool ok = true;
  CheckNeeds needs;
  needs.disk = number_at(listing, at, ok);
  const std::size_t then = listing.find(middle, at);
  if (then == std::string::npos) return CheckNeeds{};
  needs.memory = number_at(listing, then + middle.size(), ok);
  return ok ? needs : CheckNeeds{};
}

CheckNeeds check_needs_of(const std::string& exe) {
  zyhost::ProcessRequest request;
  request.argv = {exe, "--list"};
  request.program = exe;
  const zyhost::ProcessResult listed = zyhost::run_process(request, "");
  if (!listed.started || listed.status != 0) return CheckNeeds{};
  return read_check_needs("\n" + listed.out);
}

}  // namespace spanrun
