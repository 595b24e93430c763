#include "text.h"

#include <cstdio>

namespace spanrun {

std::string size_text(std::uint64_t bytes) {
  const double b = static_cast<double>(bytes);
  char text[32];
  if (b >= 1e8) std::snprintf(text, sizeof text, "%.1f GB", b / 1e9);
  else if (b >= 1e5) std::snprintf(text, sizeof text, "%.1f MB", b / 1e6);
  else std::snprintf(text, sizeof text, "%.0f KB", b / 1e3);
  return text;
}

std::string xml_text(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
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
    if (c == '"') out += '"';
  }
  return out + "\"";
}

std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

std::string seconds_text(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", seconds);
  return text;
}

}  // namespace spanrun
