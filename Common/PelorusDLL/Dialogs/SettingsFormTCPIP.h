#pragma once
// The TCP/IP form: the device by address or by network name, the
// time-outs, and the search for devices on the network.

#include "Common/PelorusDLL/Dialogs/SettingsFormBase.h"
#include "Platform/Framework/Controls/IPAddressCtrl.h"

#include <cstdint>
#include <functional>
#include <string>

class CScanNetworkDlg;

class CSettingsFormTCPIP : public CSettingsFormBase {
public:
    // The spins step up to this; a longer time-out can be typed.
    static constexpr int kSpinTop = 1000;
    // The communication time-out sets the connect, send and receive
    // time-outs all at once.
    tTimeoutField TimeoutField() const override;
    tTimeoutField RestartField() const override;

    CSettingsFormTCPIP(ZELL::CConnectionBase* connection, CWnd* parent);

    bool BuildSettingsXml() override;
    void FillFromSettings() override;

    struct tValues {
        std::wstring address;
        std::uint32_t timeoutSeconds = 15;
        std::uint32_t restartSeconds = 10;
        bool identifyByName = false;
        bool nameResolution = true;
        std::wstring networkName;
    };
    static std::wstring SettingsXml(const tValues& values);
    static std::wstring ChosenDeviceXml(const std::wstring& address, const std::wstring& name, bool resolve);
    // The connection's service port, taken by the port's own rule; the
    // devices' own one when it names none. A port the rule refuses, or a
    // refusal of the port that stands, throws ZELL::CSettingsValueRefused.
    static unsigned short ServicePortOf(ZELL::CConnectionBase& connection);
    static constexpr unsigned short kDefaultServicePort = 6626;

    // Lets a caller (a test) prepare the scan dialog before it runs.
    std::function<void(CScanNetworkDlg&)> m_prepareScan;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnNameFocus();
    void OnAddressFocus();
    void ChooseByClick(int identifyByName);
    void OnSearchDevice();
    DECLARE_MESSAGE_MAP()

private:
    CIPAddressCtrl m_address;
    int m_identifyByName = 0;
    BOOL m_nameResolution = TRUE;
    CString m_networkName;
};
