#pragma once
// The one encoding of the texts a device keeps as 8-bit characters: host,
// domain and time-server names, the identification and its other texts.
//
// They are ISO 8859-1 (Latin-1), both ways, over TCP/IP and over the serial
// line alike, and in the register table that holds the names on older
// devices. Each byte is the character of the same number, so what the
// device holds reads back exactly as it was typed, any byte a device
// returns survives being written back unchanged, and a name fits the
// settings file (ISO 8859-1 as well) as it stands. A character that has no
// byte (a euro sign, a CJK letter) cannot be held: such a text is refused
// whole, never sent with a substitute or as several bytes per character.

#include <cstddef>
#include <optional>
#include <string>

namespace ZELL {

std::wstring DeviceTextToWide(const unsigned char* bytes, std::size_t count);
inline std::wstring DeviceTextToWide(const std::string& bytes)
{
    return DeviceTextToWide(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}
// The text's bytes; none when a character has no byte in the encoding.
std::optional<std::string> WideToDeviceText(const std::wstring& text);
// Every character has its byte: the text's length is its byte count.
bool IsDeviceText(const std::wstring& text);
// The first character that has no byte; npos when there is none.
std::size_t FirstNonDeviceCharacter(const std::wstring& text);

}  // namespace ZELL
