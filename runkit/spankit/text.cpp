/*
 * Formats text for reports: sizes, escaped XML and CSV, and records whose fields are joined by one
 * control character. Each function builds a new string and keeps no state.
 */
#include "text.h"

#include <cstdio>

namespace spankit {

namespace {
constexpr char kSeparator = '\037';
}

std::string size_text(std::uint64_t bytes) {
  const double b = static_cast<double>(bytes);
  char text[32];
  // Each larger unit starts at a tenth of itself: 100000000 bytes give "0.1 GB", 99999999 give
  // "100.0 MB", 99999 give "100 KB", and 400 bytes round down to "0 KB".
  if (b >= 1e8) std::snprintf(text, sizeof text, "%.1f GB", b / 1e9);
  else if (b >= 1e5) std::snprintf(text, sizeof text, "%.1f MB", b / 1e6);
  else std::snprintf(text, sizeof text, "%.0f KB", b / 1e3);
  return text;
}

std::string xml_text(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    // Works byte by byte, so a two-byte UTF-8 character comes out as two question marks.
    if (u == '&') out += "&amp;";
    else if (u == '<') out += "&lt;";
    else if (u == '>') out += "&gt;";
    else if (u == '"') out += "&quot;";
    else if (u == '\t' || u == '\n' || u == '\r' || (u >= 0x20 && u <= 0x7e)) out += c;
    else out += '?';
  }
  return out;
}

std::string xml_attr(const std::string& text) {
  std::string flat = text;
  for (char& c : flat)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return xml_text(flat);
}

std::string csv_text(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    out += c;
    // A quote inside the field is doubled: a"b becomes "a""b".
    if (c == '"') out += '"';
  }
  return out + "\"";
}

std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

std::vector<std::string> split_fields(const std::string& line) {
  std::vector<std::string> fields;
  std::string::size_type from = 0;
  while (true) {
    const auto at = line.find(kSeparator, from);
    fields.push_back(line.substr(from, at == std::string::npos ? std::string::npos : at - from));
    // The text after the last separator is a field too, so an empty line gives one empty field.
    if (at == std::string::npos) return fields;
    from = at + 1;
  }
}

std::string join_fields(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) line += kSeparator;
    line += fields[i];
  }
  return line;
}

}  // namespace spankit
