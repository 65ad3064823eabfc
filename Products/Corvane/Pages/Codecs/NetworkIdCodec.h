#pragma once
// Host and domain name of the network identification page: two fixed 32-byte
// fields of the device block (bytes 50-81 and 82-113), the device's 8-bit
// text (ZELL::DeviceText), NUL-terminated and NUL-padded.

#include "Products/Corvane/Pages/Codecs/DeviceBlock.h"
#include "Products/Corvane/Pages/Codecs/DeviceWords.h"

#include <span>
#include <string>

namespace Corvane {

class CNetworkIdCodec {
public:
    static constexpr DWORD kHostNameOffset = 50;
    static constexpr DWORD kDomainNameOffset = 82;
    static constexpr DWORD kFieldBytes = 32;
    static constexpr std::size_t kMaxChars = 31;

    void Load(const CDeviceBlock& block);
    // False without a block; bytes beyond a short block are not written. A
    // name as it was loaded goes back whole, even one that fills all 32
    // bytes: only names given anew are cut to 31 characters.
    bool Store(CDeviceBlock& block) const;
    // The words of the device blocks the page's values go into, each with
    // the field that shows it.
    static std::span<const tDeviceWords> WrittenWords();

    // Whether the device can hold the name given anew: at most 31
    // characters, each with its byte in the device's text. The name as the
    // device gave it always can.
    static bool CanHold(const std::wstring& name, const std::wstring& loadedName);
    bool CanHoldNames() const;

    // Up to the field's NUL, or its 32 bytes when it has none, and never past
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
