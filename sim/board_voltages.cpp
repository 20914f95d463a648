/*
 * Gives the voltage a meter would read at a named point of the virtual board. Supply points come
 * from the Vcc and Vpp codes the board holds, switched points from the XVcc and XVpp pins' modes,
 * and every other name falls through to the wiring model's driven level.
 */
#include "sim/board_voltages.h"

#include <cmath>

#include "protocol/command_set.h"
#include "protocol/test_bench.h"
#include "protocol/voltage_code.h"

namespace tolva::sim {

namespace {

// The processor's outputs swing to its 5 V supply.
constexpr double kLogicHighVolts = 5.0;

// Divides the code by mantissa × 2^exponent codes per volt: with mantissa 3 and exponent 4 (48
// codes per volt), a code of 240 gives 5 V.
double Volts(std::uint16_t code, protocol::ExtendedFactor codesPerVolt) {
  return code / std::ldexp(static_cast<double>(codesPerVolt.mantissa), codesPerVolt.exponent);
}

}  // namespace

double PointVolts(const VirtualBoard& board, const std::string& point) {
  const double vcc = Volts(board.VccCode(), protocol::kVccCodesPerVolt);
  const double vpp = Volts(board.VppCode(), protocol::kVppCodesPerVolt);
  const bool xvcc = board.PinMode(protocol::kXVccPin) == protocol::kModeXVccOn;
  const bool xvpp = board.PinMode(protocol::kXVppPin) == protocol::kModeXVppOn;
  if (point == "TP1") return vcc;
  if (point == "TP4") return protocol::VccFeedbackVolts(vcc);
  if (point == "TP11") return vpp;
  if (point == "TP10") return protocol::VppFeedbackVolts(vpp);
  // XVcc: TP5 drives VT4, which pulls VT3's gate (TP6) down to let Vcc through.
  if (point == "TP7") return xvcc ? vcc : 0;
  if (point == "TP8") return xvcc ? protocol::VccFeedbackVolts(vcc) : 0;
  if (point == "TP5") return xvcc ? kLogicHighVolts : 0;
  if (point == "TP6") return xvcc ? 0 : vcc;
  if (point == "TP12") return xvpp ? vpp : 0;
  if (point == "TP13") return xvpp ? kLogicHighVolts : 0;
  if (point == "TP14") return xvpp ? 0 : vpp;
  // Unknown names give nothing here, like open or undriven contacts, so they also read 0 V.
  const auto level = DrivenLevel(board.Profile().wiring, point, board.PinModes());
  return level.value_or(false) ? kLogicHighVolts : 0;
}

}  // namespace tolva::sim
