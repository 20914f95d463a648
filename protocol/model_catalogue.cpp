/*
 * Holds the table of programmer models, built once on first use, and finds a board's model name by
 * its chip set and hardware id.
 */
#include "protocol/model_catalogue.h"

#include <array>

namespace tolva::protocol {

namespace {

// Each listed byte sets its bit; a uint8_t always lies within the 256 bits.
TByteSet Bytes(std::initializer_list<std::uint8_t> values) {
  TByteSet set;
  for (auto v : values) set.set(v);
  return set;
}

TBootSet Boot(std::initializer_list<TBootIntf> values) {
  TBootSet set;
  for (auto v : values) set.set(v);
  return set;
}

// A function-local static, so the span ModelCatalogue returns stays valid for the whole run.
const std::array<TNorvalisCpu, 1>& Rows() {
  static const std::array<TNorvalisCpu, 1> rows{{
      {"Norvalis-Tolva",
       "",
       0,
       "TV",
       THardwarePlatform::hp0,
       10,
       Bytes({1}),
       Bytes({48}),
       0,
       0,
       0,
       0,
       TModelCode::mc1,
       8,
       2048,
       32768,
       0,
       "",
       Boot({bitfBOOT}),
       0,
       TKeyMapFamily::km1,
       nvkrDIR,
       1,
       3.0f},
  }};
  return rows;
}

}  // namespace

std::span<const TNorvalisCpu> ModelCatalogue() {
  return Rows();
}

std::string FindModelName(long long HardwareId, long long ChipSet,
                          std::span<const TNorvalisCpu> catalogue) {
  // Checked first because bitset::test throws for a position of 256 or more, and a negative id
  // would wrap in the cast. Example: id 1 with chip set 10 matches the row; id 300 matches none.
  const bool inByteRange = HardwareId >= 0 && HardwareId <= 255;
  for (const TNorvalisCpu& row : catalogue) {
    if (row.ChipSet == ChipSet && inByteRange &&
        row.Hardware.test(static_cast<std::size_t>(HardwareId))) {
      return row.Name;
    }
  }
  return kUnknownModelName;
}

}  // namespace tolva::protocol
