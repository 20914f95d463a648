#pragma once

// The build stamp of a Portable Executable image: the time-stamp field of its
// resource directory, which the build fills with a DOS date-time. Every offset
// the image gives is checked against the range before it is read, so an image
// that lies about itself gives no stamp instead of a read outside the range.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "support/dos_date_time.h"

namespace tolva::support {

enum class PeLayout {
  Loaded,  // a module as the loader mapped it: relative addresses are offsets
  File,    // the file's bytes: relative addresses go through the section table
};

// Where the resource directory starts within `image`. Nothing unless the image
// has the "MZ" and "PE\0\0" signatures, a 32-bit (0x10B) or 64-bit (0x20B)
// optional header with at least three data directories, and a resource
// directory of at least 16 bytes wholly inside the image.
std::optional<std::size_t> FindResourceDirectory(std::span<const std::uint8_t> image,
                                                 PeLayout layout);

// Where the resource directory's time stamp lies within `image`.
std::optional<std::size_t> FindResourceTimeStamp(std::span<const std::uint8_t> image,
                                                 PeLayout layout);

std::optional<std::uint32_t> ReadResourceTimeStamp(std::span<const std::uint8_t> image,
                                                   PeLayout layout);

// The build date of a module; 1 January 2000, 00:00 when the image has no
// readable stamp or the stamp is not a date.
TDateTime GetBuildDate(std::span<const std::uint8_t> module, PeLayout layout = PeLayout::Loaded);

// The width of the machine an image's code is for, from the machine field of
// its file header: 32 (i386), 64 (x64, ARM64), 0 for another machine; nothing
// unless the "MZ" and "PE\0\0" signatures and the field lie inside `image`.
// A library of the wrong width does not load into a program.
std::optional<unsigned> ImageBits(std::span<const std::uint8_t> image);

// GetBuildDate as "dd.mm.yyyy".
std::string GetBuildDateString(std::span<const std::uint8_t> module,
                               PeLayout layout = PeLayout::Loaded);

}  // namespace tolva::support
