#include "Products/Corvane/Pages/Codecs/NetworkIdCodec.h"

#include "Common/Communication/DeviceText.h"

#include <algorithm>
#include <string>

namespace Corvane {

bool CNetworkIdCodec::CanHold(const std::wstring& name, const std::wstring& loadedName)
{
    return name == loadedName || (name.size() <= kMaxChars && ZELL::IsDeviceText(name));
}

bool CNetworkIdCodec::CanHoldNames() const
{
    return CanHold(HostName, m_strLoadedHostName) && CanHold(DomainName, m_strLoadedDomainName);
}

void CNetworkIdCodec::Load(const CDeviceBlock& block)
{
    if (!block.IsPresent())
        return;
    HostName = m_strLoadedHostName = ReadName(block, kHostNameOffset);
    DomainName = m_strLoadedDomainName = ReadName(block, kDomainNameOffset);
}

bool CNetworkIdCodec::Store(CDeviceBlock& block) const
{
    if (!block.IsPresent())
        return false;
    WriteName(block, kHostNameOffset, HostName, HostName == m_strLoadedHostName ? kFieldBytes : kMaxChars);
    WriteName(block, kDomainNameOffset, DomainName, DomainName == m_strLoadedDomainName ? kFieldBytes : kMaxChars);
    return true;
}

std::wstring CNetworkIdCodec::ReadName(const CDeviceBlock& block, DWORD offset)
{
    std::string bytes;
    for (DWORD i = 0; i < kFieldBytes; ++i) {
        const std::optional<BYTE> byte = block.ReadByte(offset + i);
        if (!byte || *byte == 0)
            break;
        bytes.push_back(static_cast<char>(*byte));
    }
    return ZELL::DeviceTextToWide(bytes);
}

void CNetworkIdCodec::WriteName(CDeviceBlock& block, DWORD offset, const std::wstring& name, std::size_t maxChars)
{
    const std::size_t limit = std::min<std::size_t>(maxChars, kFieldBytes);
    // The page lets no such name through; one that comes anyway leaves
    // its field empty rather than holding other characters than given.
    const std::string bytes = ZELL::WideToDeviceText(name.substr(0, limit)).value_or(std::string());
    for (DWORD i = 0; i < kFieldBytes; ++i)
        block.WriteByte(offset + i, i < bytes.size() && i < limit ? static_cast<BYTE>(bytes[i]) : 0);
}

std::span<const tDeviceWords> CNetworkIdCodec::WrittenWords()
{
    using enum ENBlockLayout;
    static constexpr tDeviceWords kWords[] = {
        {CDeviceLayout::kHostNameWord, CDeviceLayout::kNameWords, kWholeWord, Both, L"TT_HOSTNAME_HDR"},
        {CDeviceLayout::kDomainNameWord, CDeviceLayout::kNameWords, kWholeWord, Both, L"TT_DOMAINNAME_HDR"},
    };
    return kWords;
}

}  // namespace Corvane
