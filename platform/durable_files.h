#pragma once

// Files that must survive a crash or a full disk whole: a new file is
// written and flushed to the disk before anything replaces an earlier one.
// Paths are UTF-8; each function says why it failed in `error`.

#include <string>
#include <string_view>

namespace tolva::platform {

// Creates `path`, which must not exist yet, with `text`, and flushes it to
// the disk. A failed write removes what it created.
bool WriteNewFile(const std::string& path, std::string_view text, std::string& error);

// Puts `from` in the place of `to` in one step: `to` is either its earlier
// self or the new file, never a mixture or absent.
bool PutInPlace(const std::string& from, const std::string& to, std::string& error);

// The whole of a file no larger than `limit` bytes; a larger one is refused.
bool ReadWholeFile(const std::string& path, std::size_t limit, std::string& text,
                   std::string& error);

// Removes a file; false when there was none or it could not be removed.
bool RemoveFile(const std::string& path);

// True for an existing folder; for anything that exists under the name.
bool IsFolder(const std::string& path);
bool Exists(const std::string& path);

}  // namespace tolva::platform
