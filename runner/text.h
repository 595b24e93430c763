// Text forms of the job's messages and reports: sizes, XML text and
// attributes, CSV fields.
#ifndef ZY_RUNNER_TEXT_H
#define ZY_RUNNER_TEXT_H

#include <cstdint>
#include <string>

namespace spanrun {

// "4.3 GB", "1.0 MB", "8 KB": the job's own rounding.
std::string size_text(std::uint64_t bytes);
// XML text of UTF-8: & < > " escaped, CR LF as LF and a CR alone as
// "&#13;"; a byte that is no tab, LF, printable ASCII or part of a
// well-formed UTF-8 character (one that XML allows) becomes '?'.
std::string xml_text(const std::string& text);
// The same, with tab and line ends first turned into spaces.
std::string xml_attr(const std::string& text);
// A quoted CSV field.
std::string csv_text(const std::string& text);
// The text up to its first line end.
std::string first_line(const std::string& text);
// Seconds with three decimals: "12.345".
std::string seconds_text(double seconds);

}  // namespace spanrun

#endif
