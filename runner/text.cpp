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

namespace {

// The length of the well-formed UTF-8 character that starts text at `at`,
// one that XML allows; 0 for none.
std::size_t utf8_character(const std::string& text, std::size_t at) {
  const auto byte = [&](std::size_t i) {
    return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0u;
  };
  const unsigned lead = byte(0);
  std::size_t length = 0;
  unsigned low = 0x80, high = 0xbf;  // the allowed range of the second byte
  if (lead >= 0xc2 && lead <= 0xdf) length = 2;
  else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    if (lead == 0xe0) low = 0xa0;   // no overlong form
    if (lead == 0xed) high = 0x9f;  // no surrogate
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
  // U+FFFE and U+FFFF are no XML characters.
  if (lead == 0xef && byte(1) == 0xbf && byte(2) >= 0xbe) return 0;
  return length;
}

}  // namespace

std::string xml_text(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const unsigned char u = static_cast<unsigned char>(c);
    if (u == '&') out += "&amp;";
    else if (u == '<') out += "&lt;";
    else if (u == '>') out += "&gt;";
    else if (u == '"') out += "&quot;";
    // One line end throughout: CR LF as LF, a CR of its own kept as a
    // reference (a reader of XML would take it for a line end).
    else if (u == '\r') out += i + 1 < text.size() && text[i + 1] == '\n' ? "" : "&#13;";
    else if (u == '\t' || u == '\n' || (u >= 0x20 && u <= 0x7e)) out += c;
    else if (const std::size_t n = utf8_character(text, i)) {
      out.append(text, i, n);
      i += n - 1;
    } else {
      out += '?';
    }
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
