#pragma once

// The texts the handshake and the connection workflow show.

namespace tolva::protocol {

inline constexpr const char* kLinkLostMessage = "Связь с программатором потеряна.";
inline constexpr const char* kSignatureMessage =
    "Ожидается программатор Norvalis-Tolva, а сигнатура этой модели %s.";
inline constexpr const char* kNoLinkMessage = "Не могу установить связь с программатором.";

}  // namespace tolva::protocol
