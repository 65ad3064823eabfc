// Which rules of the codecs' declarations hold on a device read, by article
// and device kind: the pages show their fields by them and the write's
// question names a changed word by them, so a rule that holds where the page
// has no such field (HTTPS on the narrow layout, the alternative target ID
// beside run-time systems) or that never holds would mislead both.
#include "Products/Corvane/Pages/Codecs/ShownFields.h"

#include "Products/Corvane/Pages/Codecs/EthernetIPCodec.h"
#include "Products/Corvane/Pages/Codecs/ModbusParamCodec.h"
#include "Products/Corvane/Pages/Codecs/OrbisCodec.h"
#include "Products/Corvane/Pages/Codecs/ProtocolCodec.h"
#include "Products/Corvane/Pages/Codecs/Tests/BlockFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace Corvane {

namespace {

using enum ENShownWhen;

// A coupler, a controller with the assembly extension and ISIS, and a coupler with ISIS.
constexpr char kCapabilities[] = "[0612-0001]\nFBC=32\n[0612-8001]\nSPSCTRL=1\nETHIPEX=1\nISIS=1\n"
                                 "[0612-0002]\nISIS=1\n";
constexpr WORD kBothAvailable = CProtocolCodec::kHttpsAvailableBit | CEthernetIPCodec::kWordAlignmentAvailableBit;

const ENShownWhen kRules[] = {Always,        Never,
                              OnCoupler,     WithControllerFields,
                              WithoutControllerFields,
                              ExtensionAssemblies,
                              WordAlignment, WithoutRuntimeSystems,
                              AlternativeTargetId,
                              HttpsSwitch,   EthernetIPSwitch,
                              PlcSwitch};

struct tDeviceCase {
    const char* name;
    const wchar_t* article;
    const wchar_t* firmware;
    bool runtimeSystems;
    WORD features;
    std::size_t blockWords;
    bool wide;
    bool controllerPages;
    bool ethernetIPListed;
    std::set<ENShownWhen> shown;
};

const tDeviceCase kDevices[] = {
    {"wide coupler offering HTTPS, EtherNet/IP listed", L"612-001", L"01 (05)", false, kBothAvailable, 300, true,
     false, true, {Always, OnCoupler, WithoutControllerFields, WithoutRuntimeSystems, HttpsSwitch, EthernetIPSwitch}},
    {"narrow coupler offering HTTPS, EtherNet/IP listed", L"612-001", L"01 (05)", false, kBothAvailable, 300, false,
     false, true, {Always, OnCoupler, WithoutControllerFields, WithoutRuntimeSystems}},
    {"wide coupler with the controller's fields", L"612-001", L"01 (05)", false, 0, 300, true, true, false,
     {Always, OnCoupler, WithControllerFields, WithoutRuntimeSystems, PlcSwitch}},
    {"controller with run-time systems and the extension", L"612-8001", L"01 (08)", true, kBothAvailable, 300, true,
     true, true, {Always, WithControllerFields, ExtensionAssemblies, WordAlignment}},
    {"controller with a short block and older firmware", L"612-8001", L"01 (07)", false, kBothAvailable, 100, true,
     true, false, {Always, WithControllerFields, WithoutRuntimeSystems}},
    {"ISIS coupler of firmware index 0", L"612-0002", L"02.01 (00)", false, kBothAvailable, 100, false, false,
     false, {Always, OnCoupler, WithoutControllerFields, WordAlignment, WithoutRuntimeSystems}},
    {"the alternative target's article", L"0614-0392", L"", false, 0, 100, false, false, false,
     {Always, OnCoupler, WithoutControllerFields, WithoutRuntimeSystems, AlternativeTargetId}},
    {"the alternative target's article with run-time systems", L"0614-0392", L"", true, 0, 100, false, false, false,
     {Always, OnCoupler, WithoutControllerFields}},
};

}

TEST(ShownFields, EachRuleHoldsByArticleAndDeviceKind)
{
    CCapabilityFileFixture files;
    const CDeviceCapabilityFile capabilities = files.Write(kCapabilities);
    std::set<ENShownWhen> held;
    std::set<ENShownWhen> failed;
    for (const tDeviceCase& c : kDevices) {
        SCOPED_TRACE(c.name);
        CFBCData data;
        data.ArticleNo = CString(c.article);
        data.SWVersion = CString(c.firmware);
        if (c.runtimeSystems)
            data.RuntimeSystems = {1, 2};
        std::vector<WORD> words(c.blockWords, 0);
        words[CProtocolCodec::kFeatureWord] = c.features;
        const tShownFields device =
            ShownFieldsOf({data, capabilities, words, c.wide, c.controllerPages, c.ethernetIPListed});
        for (const ENShownWhen rule : kRules) {
            EXPECT_EQ(device.Shows(rule), c.shown.contains(rule)) << "rule " << static_cast<int>(rule);
            (device.Shows(rule) ? held : failed).insert(rule);
        }
    }
    // Every rule a codec declares a field with is offered on some device and withheld on another.
    for (const auto& declared : {CProtocolCodec::WrittenWords(), CEthernetIPCodec::WrittenWords(),
                                 COrbisCodec::WrittenWords(), CModbusParamCodec::WrittenWords()}) {
        for (const tDeviceWords& words : declared) {
            if (words.shown != Always && words.shown != Never) {
                EXPECT_TRUE(held.contains(words.shown) && failed.contains(words.shown))
                    << "rule " << static_cast<int>(words.shown) << " of " << words.fieldKey;
            }
        }
    }
}

}  // namespace Corvane
