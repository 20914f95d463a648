#include "protocol/identification.h"

#include <cstdio>

#include "platform/utf16_text.h"
#include "protocol/messages.h"

namespace tolva::protocol {

namespace {

constexpr std::uint8_t kIdentify = 0x00;
constexpr std::uint8_t kNotice = 0x01;
constexpr std::uint8_t kQuery5 = 0x05;
constexpr std::uint8_t kFrec = 0x07;
constexpr char kSignature[] = "TVX";

// The received bytes as the board's own 8-bit characters (Windows Cyrillic),
// in UTF-8. A 0 byte ends the text, as it ends a text on the screen.
std::string SignatureText(const std::string& bytes) {
  std::string text;
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0) break;
    char32_t unit = byte;
    if (byte >= 0xC0) {
      unit = 0x0410 + (byte - 0xC0u);
    } else if (byte == 0xA8 || byte == 0xB8) {
      unit = byte == 0xA8 ? 0x0401 : 0x0451;
    } else if (byte >= 0x80) {
      unit = 0xFFFD;
    }
    platform::AppendUtf8(text, unit);
  }
  return text;
}

std::string SignatureMessage(const std::string& signature) {
  char text[256];
  std::snprintf(text, sizeof text, kSignatureMessage, SignatureText(signature).c_str());
  return text;
}

}  // namespace

int Identification::IdentifyProgrammer(const std::string& PortName) {
  if (!facade_.Link().OpenPort(PortName)) return 0;
  return Handshake();
}

int Identification::Handshake() {
  facade_.WriteByte(kIdentify);
  if (facade_.Link().LinkFault()) return Finish(1, kLinkLostMessage);

  // Signature bytes are taken as they are: a 0 byte is shown as nothing.
  std::string signature;
  for (int i = 0; i < 3; ++i) signature += static_cast<char>(Read());
  int result = signature == kSignature ? 2 : 1;
  ProgrammerInfo.HardwareId = Read();
  const std::uint8_t major = Read();
  const std::uint8_t minor = Read();
  ProgrammerInfo.FirmwareVersion = static_cast<std::uint16_t>(major << 8 | minor);
  ProgrammerInfo.FirmwareBuild = Read();
  if (result == 1) return Finish(1, SignatureMessage(signature));

  ProgrammerInfo.BootVersion = Read();
  if (Read() != 0) return Finish(2, SignatureMessage(signature));
  result = 3;
  ProgrammerInfo.ChipSet = Read();
  for (std::uint16_t* date : {&ProgrammerInfo.DateA, &ProgrammerInfo.DateB}) {
    const std::uint8_t low = Read();
    *date = static_cast<std::uint16_t>(Read() << 8 | low);
  }

  const std::string line = ReadNotice();
  if (line != std::string(ProgrammerNotice.begin(), ProgrammerNotice.end())) {
    return Finish(result, kNoLinkMessage);
  }
  facade_.WriteByte(kFrec);
  ProgrammerInfo.Frec = Read();
  facade_.WriteByte(kQuery5);
  for (int i = 0; i < 4; ++i) Read();
  return Finish(4, {});
}

// The notice text up to its 0 (at most 101 bytes read), cut at the first
// line feed.
std::string Identification::ReadNotice() {
  facade_.WriteByte(kNotice);
  std::string text;
  for (std::size_t read = 0; read < kMaxNoticeBytes;) {
    const std::uint8_t byte = Read();
    ++read;
    if (byte != 0) text += static_cast<char>(byte);
    if (facade_.Link().LinkFault() || byte == 0) break;
  }
  return text.substr(0, text.find('\n'));
}

int Identification::Finish(int result, const std::string& message) {
  if (!message.empty()) messages_.ShowMessage(message);
  facade_.FlushOutput();
  return result;
}

}  // namespace tolva::protocol
