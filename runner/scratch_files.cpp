/*
 * Tells the launcher's files made during a run from older ones by listing their folder twice and
 * keeping the numbers that are new, then deletes those along with the plan's own named files. The
 * order is note before, run the launcher, note after, remove_all: without the first call, files
 * that were already there would count as made and be deleted.
 */
#include "scratch_files.h"

#include <filesystem>
#include <system_error>

#include "front.h"
#include "host/files.h"
#include "host/watched_run.h"
#include "plan.h"

namespace spanrun {

namespace {

std::string launcher_file(const std::string& folder, const std::string& n) {
  return folder + "/spangrow-" + n + ".zy";
}

}  // namespace

std::set<std::string> ScratchFiles::launcher_numbers() const {
  std::set<std::string> numbers;
  std::error_code error;
  for (const auto& entry :
       std::filesystem::directory_iterator(zyhost::as_path(launcher_file_folder(plan_)), error)) {
    const std::string name = entry.path().filename().u8string();
    const std::string head = "spangrow-", tail = ".zy";
    // The size test comes first, so the subtraction below it cannot wrap, and it demands at least
    // one character between head and tail: "spangrow-17.zy" (14 characters against 12) goes on to
    // give "17", "spangrow-.zy" is passed over.
    if (name.size() <= head.size() + tail.size() || name.compare(0, head.size(), head) != 0 ||
        name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
      continue;
    const std::string digits = name.substr(head.size(), name.size() - head.size() - tail.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos) continue;
    // Kept as text, not as a number, so that a name with leading zeros is rebuilt exactly.
    numbers.insert(digits);
  }
  return numbers;
}

void ScratchFiles::note_launcher_files_before() { before_ = launcher_numbers(); }

void ScratchFiles::note_launcher_files_after() {
  for (const std::string& n : launcher_numbers())
    if (!before_.count(n)) made_.insert(n);
}

void ScratchFiles::remove_all(const std::string& what) const {
  std::vector<std::string> files;
  for (const std::string& name : scratch_file_names(plan_))
    files.push_back(temp_folder(plan_) + plan_.front.separator + name + ".zy");
  for (const std::string& n : made_) files.push_back(launcher_file(launcher_file_folder(plan_), n));
  for (const std::string& file : files) {
    const std::int64_t bytes = zyhost::file_length(file);
    // A negative length passes the file over without a message.
    if (bytes < 0) continue;
    const std::string size = " (" + std::to_string(bytes) + " bytes)";
    if (zyhost::remove_file_once_closed(file))
      zyhost::write_err(plan_.front.name + ": " + what + " " + file + size + "\n");
    else
      zyhost::write_err(plan_.front.name + ": could not remove " + file + size +
                        "; the next run of " + plan_.front.again + " removes it\n");
  }
}

}  // namespace spanrun
