/*
 * Converts between UTF-8 and UTF-16 in two passes: a first call measures the result, and a second
 * fills a buffer of that size.
 */
#include "platform/windows/wide_text.h"

#include <windows.h>

#include <climits>

namespace tolva::platform {

std::optional<std::wstring> WideFromUtf8(std::string_view text) {
  // Empty text converts to empty and succeeds, because the system calls reject a length of 0.
  if (text.empty()) return std::wstring();
  // The calls take an int length, so longer text is refused.
  if (text.size() > INT_MAX || text.find('\0') != std::string_view::npos) return std::nullopt;
  const int length = static_cast<int>(text.size());
  const int wideLength =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
  if (wideLength <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
  if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, wide.data(),
                          wideLength) != wideLength) {
    return std::nullopt;
  }
  return wide;
}

std::string Utf8FromWide(std::wstring_view text) {
  // Unlike WideFromUtf8, a failure here gives an empty string rather than no value.
  if (text.empty() || text.size() > INT_MAX) return {};
  const int length = static_cast<int>(text.size());
  const int utf8Length =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  if (utf8Length <= 0) return {};
  std::string utf8(static_cast<std::size_t>(utf8Length), '\0');
  const int written = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, utf8.data(), utf8Length,
                                          nullptr, nullptr);
  // When the second call fails, the result is empty.
  utf8.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
  return utf8;
}

}  // namespace tolva::platform
