// Every bit a page's codec stores into a device block is among the words it
// declares, in the layout it was stored in, and every word it declares is
// written by some field: the write's question about what changed on the
// device names a changed word by these declarations (a page takes them from
// its codec's type), so a word stored but not declared would be asked about
// as nobody's, and one declared but never stored named for nothing. Each
// codec is loaded from varied device data for every combination of what
// else it is loaded and stored with (the layout, several ports, a
// controller, Auto-IP, the network records), given varied values and stored.
#include "Products/Corvane/Pages/Codecs/EthernetIPCodec.h"
#include "Products/Corvane/Pages/Codecs/ModbusCodec.h"
#include "Products/Corvane/Pages/Codecs/ModbusParamCodec.h"
#include "Products/Corvane/Pages/Codecs/NetworkIdCodec.h"
#include "Products/Corvane/Pages/Codecs/OrbisCodec.h"
#include "Products/Corvane/Pages/Codecs/ProtocolCodec.h"
#include "Products/Corvane/Pages/Codecs/SntpCodec.h"
#include "Products/Corvane/Pages/Codecs/StateCodec.h"
#include "Products/Corvane/Pages/Codecs/TCPIPCodec.h"
#include "Products/Corvane/Pages/Codecs/Tests/BlockFixture.h"
#include "Products/Corvane/Pages/Codecs/TransmissionCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <span>
#include <string>

namespace Corvane {

namespace {

constexpr std::size_t kBlockWords = 256;
constexpr int kDataSets = 48;

// Varied values: each field of a codec takes one drawn from what its page
// lets the technician enter.
class CVaried {
public:
    explicit CVaried(unsigned seed) : m_Random(seed) {}
    bool Flip() { return Between(0, 1) == 1; }
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_Random); }
    WORD Word() { return static_cast<WORD>(Between(0, 0xFFFF)); }
    DWORD Address() { return static_cast<DWORD>(Between(1, 0x7FFFFFFF)); }
    std::wstring Name(int most)
    {
        std::wstring name(static_cast<std::size_t>(Between(1, most)), L'a');
        for (wchar_t& c : name)
            c = static_cast<wchar_t>(L'a' + Between(0, 25));
        return name;
    }

private:
    std::mt19937 m_Random;
};

// What a codec is loaded and stored with besides the block.
struct tDevice {
    bool wide;
    bool severalPorts;
    bool controller;
    bool autoIP;
    bool records;
};
constexpr int kDeviceFacts = 5;

tDevice DeviceOf(int combination)
{
    const auto bit = [combination](int n) { return (combination >> n & 1) != 0; };
    return {bit(0), bit(1), bit(2), bit(3), bit(4)};
}

// Loads the codec from the block, gives its fields varied values and stores it.
using tVary = std::function<void(CDeviceBlock& block, const tDevice& device, CVaried& varied)>;

struct tCodecCase {
    const char* name;
    std::span<const tDeviceWords> words;
    ENDeviceBlock block;
    tVary vary;
};

const tCodecCase kCases[] = {
    {"protocols", CProtocolCodec::WrittenWords(), ENDeviceBlock::Device,
     [](CDeviceBlock& block, const tDevice& d, CVaried& v) {
         CProtocolCodec codec;
         codec.Load(block, d.wide, d.severalPorts);
         for (bool* value : {&codec.WebServer, &codec.Authentication, &codec.Ftp, &codec.Plc, &codec.ModbusTcp,
                             &codec.ModbusUdp, &codec.EthernetIP, &codec.Https})
             *value = v.Flip();
         codec.HttpPort = v.Between(1, 0xFFFF);
         codec.Store(block, d.wide, d.severalPorts);
     }},
    {"SNTP", CSntpCodec::WrittenWords(), ENDeviceBlock::Device,
     [](CDeviceBlock& block, const tDevice& d, CVaried& v) {
         // A data set with the ports' records, or a device without them.
         CFBCData data;
         data.HasNetworkParams = d.records;
         data.SetEthernetPortCount(d.records ? (d.severalPorts ? 2 : 1) : 0);
         CFBCData* told = d.records ? &data : nullptr;
         CSntpCodec codec;
         codec.Load(block, told, d.severalPorts);
         codec.SntpOn = v.Flip();
         codec.Interval = v.Between(1, 0xFFFF);
         codec.Timeout = v.Between(1, 0xFFFF);
         codec.Word8 = v.Word();
         codec.ServerText = L"10." + std::to_wstring(v.Between(0, 255)) + L".2." + std::to_wstring(v.Between(1, 254));
         codec.Store(block, told, d.severalPorts);
     }},
    {"TCP/IP", CTCPIPCodec::WrittenWords(), ENDeviceBlock::Device,
     [](CDeviceBlock& block, const tDevice& d, CVaried& v) {
         CTCPIPCodec codec;
         codec.Load(block, d.wide, d.autoIP);
         codec.UseBootP = v.Flip();
         codec.AddressMode = v.Flip() ? CTCPIPCodec::kAutomaticMode : CTCPIPCodec::kFixedMode;
         codec.Source = v.Between(0, 2);
         for (DWORD* address :
              {&codec.FixedAddress, &codec.SubnetMask, &codec.Gateway, &codec.FirstDns, &codec.SecondDns})
             *address = v.Address();
         codec.Store(block, d.wide);
     }},
    {"MODBUS", CModbusCodec::WrittenWords(), ENDeviceBlock::Device,
     [](CDeviceBlock& block, const tDevice& d, CVaried& v) {
         CModbusCodec codec;
         codec.Load(block, d.wide);
         codec.CloseSocket = v.Flip();
         codec.Configuration = v.Between(0, 0xFFFF);
         for (int* value : {&codec.WatchdogTimeout, &codec.Mask1, &codec.Mask2, &codec.ConnectionWatchdog})
             *value = v.Between(0, 0xFFFF);
         codec.MaxConnections = v.Between(1, 16);
         codec.Store(block, d.wide);
     }},
    {"MODBUS parameters", CModbusParamCodec::WrittenWords(), ENDeviceBlock::Device,
     [](CDeviceBlock& block, const tDevice& d, CVaried& v) {
         CModbusParamCodec codec;
         codec.Load(block);
         codec.Values = {v.Between(0, CModbusParamCodec::kBaudCount - 1), v.Between(0, 3), v.Between(0, 2),
                         v.Between(0, CModbusParamCodec::kModeCount - 1), v.Flip(), v.Flip(), v.Flip(), v.Flip()};
         codec.Store(block, d.controller);
     }},
    {"EtherNet/IP", CEthernetIPCodec::WrittenWords(), ENDeviceBlock::Device,
     [](CDeviceBlock& block, const tDevice& d, CVaried& v) {
         CEthernetIPCodec codec;
         codec.Load(block);
         for (int* value : {&codec.InputAdditional, &codec.OutputAdditional, &codec.InputBytes111,
                            &codec.InputOffset111, &codec.InputBytes113, &codec.InputOffset113, &codec.OutputBytes110,
                            &codec.OutputOffset110, &codec.OutputBytes112, &codec.OutputOffset112})
             *value = v.Between(0, 256);
         codec.RunIdleO2T = v.Between(0, 1);
         codec.RunIdleT2O = v.Between(0, 1);
         codec.WordAlignmentOn = v.Flip();
         // A controller's sizes are checked before they are stored.
         codec.Store(block, d.controller);
     }},
    {"transmission", CTransmissionCodec::WrittenWords(), ENDeviceBlock::Device,
     [](CDeviceBlock& block, const tDevice&, CVaried& v) {
         CTransmissionCodec codec;
         codec.Load(block);
         codec.BandwidthLimit = v.Flip();
         codec.SpeedIndex = v.Between(0, CTransmissionCodec::kSpeedIndexCount - 1);
         codec.ActivationTime = v.Between(0, 0xFFFF);
         codec.PriorityIndex = v.Between(0, CTransmissionCodec::kPriorityCount - 1);
         codec.Store(block);
     }},
    {"state", CStateCodec::WrittenWords(), ENDeviceBlock::Device,
     [](CDeviceBlock& block, const tDevice&, CVaried& v) { CStateCodec::WriteConstantSpeed(block, v.Flip()); }},
    {"network name", CNetworkIdCodec::WrittenWords(), ENDeviceBlock::Device,
     [](CDeviceBlock& block, const tDevice&, CVaried& v) {
         CNetworkIdCodec codec;
         codec.Load(block);
         codec.HostName = v.Name(31);
         codec.DomainName = v.Name(31);
         codec.Store(block);
     }},
    {"run-time system options", COrbisCodec::WrittenWords(), ENDeviceBlock::Extra,
     [](CDeviceBlock& block, const tDevice& d, CVaried& v) {
         COrbisCodec codec;
         codec.Load(block, d.controller);
         codec.ResetOutputs = v.Flip();
         codec.AlternativeTargetId = v.Flip();
         codec.Store(block, d.controller);
     }},
};

bool Declared(const tCodecCase& c, DWORD index, WORD bit, bool wide)
{
    return std::any_of(c.words.begin(), c.words.end(),
                       [&](const tDeviceWords& words) { return words.Holds(c.block, index, bit, wide); });
}

// Stores the codec from varied data sets for the device; each bit a store
// changed must be declared, and is added to the bits stored, by word.
void StoreVaried(const tCodecCase& c, const tDevice& device, unsigned seed, std::map<DWORD, WORD>& stored)
{
    CVaried varied(seed);
    for (int set = 0; set < kDataSets; ++set) {
        CGuardedBlock words(kBlockWords);
        for (std::size_t index = 0; index < kBlockWords; ++index)
            words[index] = set == 0 ? 0 : set == 1 ? 0xFFFF : varied.Word();
        const CGuardedBlock before = words;
        CDeviceBlock block = words.Block();
        c.vary(block, device, varied);
        ASSERT_TRUE(words.GuardIntact());
        for (DWORD index = 0; index < kBlockWords; ++index) {
            const WORD changed = static_cast<WORD>(words[index] ^ before[index]);
            stored[index] |= changed;
            for (WORD bit = 1; bit != 0; bit = static_cast<WORD>(bit << 1)) {
                if ((changed & bit) != 0) {
                    EXPECT_TRUE(Declared(c, index, bit, device.wide)) << "word " << index << " bit " << bit;
                }
            }
        }
    }
}

}

TEST(WrittenWords, EveryBitACodecStoresIsDeclaredAndEveryDeclaredWordIsStored)
{
    for (const tCodecCase& c : kCases) {
        for (const bool wide : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (wide ? " (wide)" : " (narrow)"));
            // The bits some store of the layout changed, by word.
            std::map<DWORD, WORD> stored;
            for (int combination = 0; combination < 1 << kDeviceFacts; ++combination) {
                const tDevice device = DeviceOf(combination);
                if (device.wide != wide)
                    continue;
                SCOPED_TRACE("several ports " + std::to_string(device.severalPorts) + ", controller " +
                             std::to_string(device.controller) + ", Auto-IP " + std::to_string(device.autoIP) +
                             ", records " + std::to_string(device.records));
                StoreVaried(c, device, static_cast<unsigned>(combination + 7), stored);
            }
            for (const tDeviceWords& declared : c.words) {
                for (DWORD index = declared.first; declared.InLayout(wide) && index < declared.first + declared.count;
                     ++index) {
                    for (WORD bit = 1; bit != 0; bit = static_cast<WORD>(bit << 1)) {
                        if ((declared.mask & bit) != 0) {
                            EXPECT_NE(stored[index] & bit, 0)
                                << "word " << index << " bit " << bit << " is declared, but no field stores it";
                        }
                    }
                }
            }
        }
    }
}

}  // namespace Corvane
