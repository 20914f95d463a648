#pragma once

// The contents of a named section of an ELF file (32 or 64 bits, either byte
// order). Every offset and size the file gives is checked against the file
// before anything is read.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "support/byte_source.h"

namespace tolva::support {

// Nothing when the file is not ELF, has no section of that name with contents
// in the file, or the section is larger than `maxSize` bytes.
std::optional<std::vector<std::uint8_t>> ReadElfSection(const ByteSource& file,
                                                        std::string_view name, std::size_t maxSize);

}  // namespace tolva::support
