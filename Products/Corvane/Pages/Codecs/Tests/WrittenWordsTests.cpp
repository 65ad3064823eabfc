// Every bit a page's codec stores into a device block is among the words it
// declares, in the layout it was stored in: the write's question about what
// changed on the device names a changed word by these declarations, so a
// word stored but not declared would be asked about as nobody's.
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
#include <span>

namespace Corvane {

namespace {

constexpr std::size_t kBlockWords = 256;

// Loads the codec from the block, gives every value the page edits another
// value (`on`: switches on, numbers up; else off and down), and stores it.
using tEdit = std::function<void(CDeviceBlock& block, bool wideFormat, bool on)>;

struct tCodecCase {
    const char* name;
    std::span<const tDeviceWords> words;
    ENDeviceBlock block;
    tEdit edit;
};

const tCodecCase kCases[] = {
    {"protocols", CProtocolCodec::WrittenWords(), ENDeviceBlock::Device,
     [](CDeviceBlock& block, bool wide, bool on) {
         CProtocolCodec codec;
         codec.Load(block, wide, true);
         for (bool* value : {&codec.WebServer, &codec.Authentication, &codec.Ftp, &codec.Plc, &codec.ModbusTcp,
                             &codec.ModbusUdp, &codec.EthernetIP, &codec.Https})
             *value = on;
         codec.HttpPort = on ? 8081 : 1;
         codec.Store(block, wide, true);
     }},
    {"SNTP", CSntpCodec::WrittenWords(), ENDeviceBlock::Device,
     [](CDeviceBlock& block, bool wide, bool on) {
         CSntpCodec codec;
         codec.Load(block, nullptr, true);
         codec.SntpOn = on;
         codec.Interval = on ? 600 : 1;
         codec.Timeout = on ? 3000 : 1;
         codec.Word8 = on ? 0x1234 : 0;
         codec.ServerText = on ? L"10.1.2.3" : L"0.0.0.1";
         codec.Store(block, nullptr, true);
         static_cast<void>(wide);
     }},
    {"TCP/IP", CTCPIPCodec::WrittenWords(), ENDeviceBlock::Device,
     [](CDeviceBlock& block, bool wide, bool on) {
         CTCPIPCodec codec;
         codec.Load(block, wide, true);
         codec.UseBootP = on;
         codec.AddressMode = on ? CTCPIPCodec::kAutomaticMode : CTCPIPCodec::kFixedMode;
         codec.Source = on ? 1 : 0;
         for (DWORD* address :
              {&codec.FixedAddress, &codec.SubnetMask, &codec.Gateway, &codec.FirstDns, &codec.SecondDns})
             *address = on ? 0x0A0B0C0D : 0x01000001;
         codec.Store(block, wide);
     }},
    {"MODBUS", CModbusCodec::WrittenWords(), ENDeviceBlock::Device,
     [](CDeviceBlock& block, bool wide, bool on) {
         CModbusCodec codec;
         codec.Load(block, wide);
         codec.CloseSocket = on;
         codec.Configuration = on ? 0x0102 : 1;
         for (int* value : {&codec.WatchdogTimeout, &codec.Mask1, &codec.Mask2, &codec.ConnectionWatchdog})
             *value = on ? 0x0201 : 2;
         codec.MaxConnections = on ? 4 : 1;
         codec.Store(block, wide);
     }},
    {"MODBUS parameters", CModbusParamCodec::WrittenWords(), ENDeviceBlock::Device,
     [](CDeviceBlock& block, bool wide, bool on) {
         CModbusParamCodec codec;
         codec.Load(block);
         codec.Values = {on ? 3 : 1, on ? 2 : 1, on ? 2 : 1, on ? 1 : 0, on, !on, !on, on};
         codec.Store(block, wide);
     }},
    {"EtherNet/IP", CEthernetIPCodec::WrittenWords(), ENDeviceBlock::Device,
     [](CDeviceBlock& block, bool, bool on) {
         CEthernetIPCodec codec;
         codec.Load(block);
         for (int* value : {&codec.InputAdditional, &codec.OutputAdditional, &codec.InputBytes111,
                            &codec.InputOffset111, &codec.InputBytes113, &codec.InputOffset113, &codec.OutputBytes110,
                            &codec.OutputOffset110, &codec.OutputBytes112, &codec.OutputOffset112})
             *value = on ? 8 : 2;
         codec.RunIdleO2T = on ? 1 : 0;
         codec.RunIdleT2O = on ? 1 : 0;
         codec.WordAlignmentOn = on;
         codec.Store(block, false);
     }},
    {"transmission", CTransmissionCodec::WrittenWords(), ENDeviceBlock::Device,
     [](CDeviceBlock& block, bool, bool on) {
         CTransmissionCodec codec;
         codec.Load(block);
         codec.BandwidthLimit = on;
         codec.SpeedIndex = on ? 2 : 0;
         codec.ActivationTime = on ? 60 : 1;
         codec.PriorityIndex = on ? 2 : 0;
         codec.Store(block);
     }},
    {"state", CStateCodec::WrittenWords(), ENDeviceBlock::Device,
     [](CDeviceBlock& block, bool, bool on) { CStateCodec::WriteConstantSpeed(block, on); }},
    {"network name", CNetworkIdCodec::WrittenWords(), ENDeviceBlock::Device,
     [](CDeviceBlock& block, bool, bool on) {
         CNetworkIdCodec codec;
         codec.Load(block);
         codec.HostName = on ? L"a-host-name-of-thirty-one-chars" : L"h";
         codec.DomainName = on ? L"a-domain-name-of-31-characters." : L"d";
         codec.Store(block);
     }},
    {"run-time system options", COrbisCodec::WrittenWords(), ENDeviceBlock::Extra,
     [](CDeviceBlock& block, bool, bool on) {
         COrbisCodec codec;
         codec.Load(block, false);
         codec.ResetOutputs = on;
         codec.AlternativeTargetId = on;
         codec.Store(block, false);
     }},
};

bool Declared(const tCodecCase& c, DWORD index, WORD bit, bool wide)
{
    return std::any_of(c.words.begin(), c.words.end(),
                       [&](const tDeviceWords& words) { return words.Holds(c.block, index, bit, wide); });
}

}

TEST(WrittenWords, EveryBitACodecStoresIsDeclared)
{
    for (const tCodecCase& c : kCases) {
        for (const bool wide : {true, false}) {
            for (const bool on : {true, false}) {
                CGuardedBlock words(kBlockWords, on ? 0x0000 : 0xFFFF);
                CGuardedBlock before(kBlockWords, on ? 0x0000 : 0xFFFF);
                CDeviceBlock block = words.Block();
                c.edit(block, wide, on);
                bool stored = false;
                for (DWORD index = 0; index < kBlockWords; ++index) {
                    const WORD changed = static_cast<WORD>(words[index] ^ before[index]);
                    stored = stored || changed != 0;
                    for (WORD bit = 1; bit != 0; bit = static_cast<WORD>(bit << 1)) {
                        if ((changed & bit) != 0)
                            EXPECT_TRUE(Declared(c, index, bit, wide))
                                << c.name << (wide ? " (wide)" : " (narrow)") << ": word " << index << " bit " << bit;
                    }
                }
                EXPECT_TRUE(stored) << c.name << (wide ? " (wide)" : " (narrow)") << " stored nothing";
            }
        }
    }
}

}  // namespace Corvane
