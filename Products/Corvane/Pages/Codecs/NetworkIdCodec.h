#pragma once
// Host and domain name of the network identification page: the settings
// table's two name fields (CDeviceLayout's name words, kNameBytes each), the
// device's 8-bit text (ZELL::DeviceText), NUL-terminated and NUL-padded.

#include "Common/Communication/DeviceLayout.h"
#include "Products/Corvane/Pages/Codecs/DeviceBlock.h"
#include "Products/Corvane/Pages/Codecs/DeviceWords.h"

#include <span>
#include <string>

namespace Corvane {

class CNetworkIdCodec {
public:
    // Byte offsets in the block, whose bytes are the table's words.
    static constexpr DWORD kHostNameOffset = CDeviceLayout::kHostNameWord * 2;
    static constexpr DWORD kDomainNameOffset = CDeviceLayout::kDomainNameWord * 2;
    static constexpr DWORD kFieldBytes = CDeviceLayout::kNameBytes;
    // One byte of the field is left for the NUL.
    static constexpr std::size_t kMaxChars = kFieldBytes - 1;

    void Load(const CDeviceBlock& block);
    // False without a block; bytes beyond a short block are not written. A
    // name as it was loaded goes back whole, even one that fills the whole
    // field: only names given anew are cut to kMaxChars characters.
    bool Store(CDeviceBlock& block) const;
    // The words of the device blocks the page's values go into, each with
    // the field that shows it.
    static std::span<const tDeviceWords> WrittenWords();

    // Whether the device can hold the name given anew: at most kMaxChars
    // characters, each with its byte in the device's text. The name as the
    // device gave it always can.
    static bool CanHold(const std::wstring& name, const std::wstring& loadedName);
    bool CanHoldNames() const;

    // Up to the field's NUL, or its whole field when it has none, and never past
    // the block.
    static std::wstring ReadName(const CDeviceBlock& block, DWORD offset);
    // The first `maxChars` characters (at most the field), the rest of the
    // field zero.
    static void WriteName(CDeviceBlock& block, DWORD offset, const std::wstring& name,
                          std::size_t maxChars = kMaxChars);

    // The names as the last Load read them.
    const std::wstring& LoadedHostName() const { return m_strLoadedHostName; }
    const std::wstring& LoadedDomainName() const { return m_strLoadedDomainName; }

    std::wstring HostName;
    std::wstring DomainName;

private:
    std::wstring m_strLoadedHostName;
    std::wstring m_strLoadedDomainName;
};

}  // namespace Corvane
