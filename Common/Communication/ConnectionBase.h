#pragma once
// Common base of the concrete connections: the last error, the trace switch,
// the generic reader of one length-prefixed fragment, and the settings value
// refused last, which keeps the connection from opening while it stands.

#include "Common/Communication/IConnection.h"
#include "Common/Communication/SettingsBase.h"
#include "Common/Communication/SettingsElement.h"
#include "Common/Communication/SettingsValueRefused.h"
#include "Platform/Base/DebugOutput.h"
#include "Platform/Base/Format.h"
#include "Platform/Xml/XmlNode.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace ZELL {

class PELORUS_API CConnectionBase : public IConnection, public CSettingsBase {
public:
    // A fragment larger than this is taken for a corrupt length field rather
    // than allocated.
    static constexpr std::uint64_t kMaxFragmentSize = 16u * 1024u * 1024u;

    CConnectionBase();
    CConnectionBase(unsigned int lengthPos, unsigned short sizeOfLength, short lengthCorrection);
    CConnectionBase(const CConnectionBase&) = default;
    CConnectionBase& operator=(const CConnectionBase&) = default;
    ~CConnectionBase() override = default;

    // Opens the medium through the type's OpenMedium, unless a settings
    // refusal stands: then it closes what is open, sets the last error to
    // kSettingsRefusedError and throws through ThrowSettingsRefused, so that
    // no type can open on settings the user did not give.
    void Open() final;

    unsigned long GetLastErrorCode() override;
    bool ReadFragment(unsigned char** buffer, unsigned int* length) override;
    bool ReadFragment(unsigned char** buffer, unsigned int lengthPos, unsigned short sizeOfLength,
                      short lengthCorrection, unsigned int* length) override;

    virtual void SetLastErrorCode(unsigned long code);
    virtual void ResetLastErrorCode();
    virtual std::wstring GetType() const = 0;
    virtual unsigned int GetCommunicationTimeout() = 0;
    virtual void SetCommunicationTimeout(unsigned int seconds) = 0;
    virtual unsigned int GetRestartTimeout() = 0;
    virtual void SetRestartTimeout(unsigned int seconds) = 0;

    void BeginRequest(unsigned int requestLength, unsigned int maxAnnounced) override;
    void EndRequest() override;
    // Safe to call from another thread: a transfer in flight ends at once
    // with an error, and so does every later one until ResumeTransfers; a
    // Pause in progress ends too. The owner calls it when whoever waits on
    // the connection is going away.
    void AbortTransfers();
    void ResumeTransfers() { m_transfersAborted.value = false; }
    bool TransfersAborted() const { return m_transfersAborted.value; }
    // Waits on the device's behalf (a restart, a busy device, a settling
    // pause) for `milliseconds`, cut short by AbortTransfers: false when
    // the transfers were aborted before or during the wait.
    bool Pause(unsigned long milliseconds) const;
    // Pause on `connection` when it is a connection base; a plain sleep on
    // any other connection.
    static bool PauseOn(IConnection* connection, unsigned long milliseconds);

    // What callers ask of a connection instead of its class.
    // A connection over the network: its device has an address and a port,
    // and may take another address after a write.
    virtual bool IsNetworkConnection() const { return false; }
    // A device restarted over this connection drops it: the connection is
    // opened anew after the restart rather than kept.
    virtual bool RestartsByReconnecting() const { return false; }
    // The settings value that says where the device is; empty for none.
    virtual const wchar_t* AddressSettingName() const { return L""; }
    // Where the device is reached, as the user named it: what the connection
    // opens (a network connection's host name or address, a serial port).
    // Every text that says where the device is shows this.
    virtual std::wstring DeviceLocation();
    // The resolver's reason when `error`, a last error of this connection,
    // says that the name the device is reached by did not resolve, so that
    // nothing was sent; empty for any other error.
    virtual std::wstring NameLookupFailure(unsigned long error) const { return {}; }

    // The last error of a connection that does not open because its
    // settings refused a value.
    static constexpr unsigned long kSettingsRefusedError = 0x20201002u;
    // The value the settings last refused, from the XML text (noted by
    // TakeSettingsElement) or the registry (noted by NoteLoadRefusal), while
    // no later value of that setting replaced it. Open refuses while one
    // stands: the rest of the settings would reach a device the user did not
    // name.
    const std::optional<tSettingsRefusal>& SettingsRefusal() const { return m_settingsRefusal; }

    // Points the connection at the address its device took after a write,
    // for the next Open. False when the connection cannot follow the device
    // there: it has no address to move, goes by something other than the
    // address, or the text is no address it can use; nothing changes then.
    virtual bool MoveToAddress(const std::wstring& address)
    {
        (void)address;
        return false;
    }
    // The system's error when `code`, an error of this connection, says its
    // port would not open, so the device was never asked; empty otherwise.
    virtual std::optional<unsigned long> PortOpenFailure(unsigned long code) const
    {
        (void)code;
        return std::nullopt;
    }

    void EnableLogging(bool enable, const wchar_t* name);
    bool IsLogging() const { return logging; }
    const std::wstring& GetLogName() const { return logName; }

protected:
    static constexpr std::size_t kLogLength = 4096;

    template <typename... Args>
    void Log(const wchar_t* format, const Args&... args) const
    {
        if (!logging || !format)
            return;
        wchar_t text[kLogLength] = {};
        _snwprintf_s(text, _TRUNCATE, format, args...);
        OutputDebugStringW(text);
    }

    // The error a fragment gets when the medium delivered fewer bytes than
    // the frame announced (the peer closed mid-frame).
    virtual unsigned long ShortFragmentError() const;
    // The error of a length field that, with its correction, gives a
    // negative or impossibly large frame.
    virtual unsigned long BadFragmentLengthError() const;

    // The whole time one request may take, in milliseconds; 0: no bound.
    virtual unsigned long long RequestTimeoutMs(unsigned int requestLength) const;
    bool HasRequestDeadline() const { return m_requestDeadline != 0; }
    // What is left of the request's time; 0 once it has run out.
    unsigned long long RequestTimeLeftMs() const;

    // The type's own cut of a transfer in flight, for AbortTransfers.
    virtual void AbortMedium() {}

    // The type's own opening of its medium; Open calls it once no refusal stands.
    virtual void OpenMedium() = 0;
    // Throws the failure of an open that a settings refusal stops; the base
    // throws a CConnectionException with kSettingsRefusedError as its code. A
    // type whose callers catch its own exception throws that instead.
    [[noreturn]] virtual void ThrowSettingsRefused() const;

    // Hands the element to `take`, which commits the settings or throws
    // before committing anything. A CSettingsValueRefused is noted before it
    // goes on; an element taken that gives the refused setting a value ends
    // the refusal.
    void TakeSettingsElement(const Xml::CXmlNode& element, const std::function<void()>& take);
    // The refusal of a registry load under `key`, or none: it replaces the
    // one that stood, and a refusal is reported to `trace`. True when the
    // load refused nothing.
    bool NoteLoadRefusal(std::optional<tSettingsRefusal> refusal, const std::wstring& key,
                         const SettingsErrorTrace& trace);

    unsigned int lengthPos = 16;
    unsigned short sizeOfLength = 2;
    short lengthCorrection = 0;

private:
    bool ReadExactly(unsigned char* target, unsigned int count);
    bool RefuseFragment(unsigned long error);

    // An abort belongs to the object it was asked of: a copy starts without one.
    struct tAbortFlag {
        tAbortFlag() = default;
        tAbortFlag(const tAbortFlag&) {}
        tAbortFlag& operator=(const tAbortFlag&) { return *this; }
        std::atomic<bool> value{false};
    };

    unsigned long lastErrorCode = 0;
    bool logging = false;
    std::wstring logName;
    unsigned long long m_requestDeadline = 0;
    unsigned int m_maxAnnounced = 0;
    std::optional<tSettingsRefusal> m_settingsRefusal;
    tAbortFlag m_transfersAborted;
};

}
