#pragma once

// The texts the handshake and the connection workflow show.

namespace tolva::protocol {

inline constexpr const char* kLinkLostMessage = "Связь с программатором потеряна.";
inline constexpr const char* kSignatureMessage =
    "Ожидается программатор Norvalis-Tolva, а сигнатура этой модели %s.";
inline constexpr const char* kNoLinkMessage = "Не могу установить связь с программатором.";

// The second line of kNoLinkMessage when the system said why the device did not open.
inline constexpr const char* kNoPermissionLine = "Нет прав на доступ к устройству USB.";
inline constexpr const char* kBusyLine = "Устройство USB занято другой программой.";
inline constexpr const char* kNotFoundLine = "Устройство USB не найдено.";

}  // namespace tolva::protocol
