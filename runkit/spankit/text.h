// Text forms the run kit's reports share with tools/main-job: sizes, XML
// text and attributes, CSV fields.
#ifndef ZY_RUNKIT_TEXT_H
#define ZY_RUNKIT_TEXT_H

#include <cstdint>
#include <string>
#include <vector>

namespace spankit {

// "4.3 GB", "1.0 MB", "8 KB": the job's own rounding.
std::string size_text(std::uint64_t bytes);
// Bytes outside tab, line ends and printable ASCII become '?'; & < > " are
// escaped.
std::string xml_text(const std::string& text);
// The same, with tab and line ends first turned into spaces.
std::string xml_attr(const std::string& text);
// A quoted CSV field.
std::string csv_text(const std::string& text);
// The text up to its first line end.
std::string first_line(const std::string& text);
// Fields apart by the unit separator, which no field holds.
std::vector<std::string> split_fields(const std::string& line);
std::string join_fields(const std::vector<std::string>& fields);

}  // namespace spankit

#endif
