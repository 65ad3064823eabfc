#pragma once
// The network identification page: the host and domain name under which the
// device shows itself in the network, two fixed text fields of the device
// block that the codec reads and writes.

#include "Products/Corvane/Pages/Codecs/NetworkIdCodec.h"
#include "Products/Corvane/Pages/Views/TextedSettingsPage.h"

namespace Corvane {

class CNetworkPage : public CCodecSettingsPage<CNetworkIdCodec> {
public:
    // The page's key, by which the page table, the texts and the capability file name it.
    static constexpr wchar_t kPageKey[] = L"NETWORK";
    CNetworkPage();

protected:
    void LoadFromDeviceData() override;
    bool StoreToDeviceData() override;
    void DoDataExchange(CDataExchange* dx) override;
    // A name the device cannot hold keeps the page, with its balloon.
    bool ValidateAll() override;
    void OnNameChanged(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    void ApplyTexts() override;
    static void CheckNameLength(CDataExchange* dx, const CString& name, const std::wstring& deviceName);
    // The edit's name (the member's while the page is not shown) against
    // what the device holds; a refusal names the field, and points at it
    // with a balloon on a shown page.
    bool CheckName(UINT editId);

    CString m_strHostName;
    CString m_strDomainName;
};

}  // namespace Corvane
