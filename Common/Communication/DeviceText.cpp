#include "Common/Communication/DeviceText.h"

#include "Platform/Base/TextConversion.h"

namespace ZELL {

namespace {

constexpr unsigned long kLastDeviceCharacter = 0xFF;

}

std::wstring DeviceTextToWide(const unsigned char* bytes, std::size_t count)
{
    if (bytes == nullptr)
        return {};
    return Text::Latin1ToWide(std::string_view(reinterpret_cast<const char*>(bytes), count));
}

std::size_t FirstNonDeviceCharacter(const std::wstring& text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
        if (static_cast<unsigned long>(text[i]) > kLastDeviceCharacter)
            return i;
    return std::wstring::npos;
}

bool IsDeviceText(const std::wstring& text)
{
    return FirstNonDeviceCharacter(text) == std::wstring::npos;
}

std::optional<std::string> WideToDeviceText(const std::wstring& text)
{
    if (!IsDeviceText(text))
        return std::nullopt;
    return Text::WideToLatin1(text);
}

}  // namespace ZELL
