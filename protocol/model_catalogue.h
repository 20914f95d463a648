#pragma once

// The programmer models of the Norvalis line, one row per model variant,
// and the lookup of a board's model name from its identification.

#include <bitset>
#include <cstdint>
#include <span>
#include <string>

namespace tolva::protocol {

using TByteSet = std::bitset<256>;

enum class THardwarePlatform : std::uint8_t { hp0, hp1, hp2 };
enum class TModelCode : std::uint8_t {
  mc0,
  mc1,
  mc2,
  mc3,
  mc4,
  mc5,
  mc6,
  mc7,
  mc8,
  mc9,
  mc10,
  mc11,
  mc12,
  mc13
};
enum class TKeyMapFamily : std::uint8_t { km0, km1, km2, km3, km4, km5, km6 };
enum TBootIntf : std::uint8_t { bitfLPT, bitfUSB, bitfBOOT, bitfHID };
using TBootSet = std::bitset<4>;
enum TKeyRegControl : std::uint8_t { nvkrDIR, nvkrPRL, nvkrSPI, nvkrLSPI };

struct TNorvalisCpu {
  const char* Name;
  const char* Alias;
  std::uint8_t Age;
  const char* Fidx;
  THardwarePlatform HardwarePlatform;
  std::uint8_t ChipSet;
  TByteSet Hardware;
  TByteSet Frec;
  std::uint8_t UCP_CS;
  std::uint8_t MCU_CS;
  std::uint8_t FPU_CS;
  std::uint8_t MRS_CS;
  TModelCode Model;
  std::int32_t Wide;
  std::int32_t BootSize;
  std::int32_t FlashSize;
  std::int32_t CalibrSize;
  const char* CPU;
  TBootSet BootIntf;
  std::int32_t Soket;
  TKeyMapFamily KeyMap;
  TKeyRegControl KeyReg;
  std::int32_t DefaultAdapter;
  float IntBusUcc;
};

// The catalogue, in its fixed order.
std::span<const TNorvalisCpu> ModelCatalogue();

inline constexpr const char* kUnknownModelName = "Zezuda Model";

// The name of the first row with this chip set whose hardware set holds
// HardwareId; "Zezuda Model" when none does.
std::string FindModelName(long long HardwareId, long long ChipSet,
                          std::span<const TNorvalisCpu> catalogue = ModelCatalogue());

}  // namespace tolva::protocol
