#include "Common/Communication/DeviceLayout.h"

#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <set>
#include <utility>

namespace {

using Layout = CDeviceLayout;

TEST(DeviceLayout, NoTwoServicesShareACode)
{
    std::map<WORD, std::size_t> seen;
    for (std::size_t i = 0; i < Layout::Services().size(); ++i) {
        const Layout::tService service = Layout::Services()[i];
        const auto [at, fresh] = seen.emplace(service.Code(), i);
        EXPECT_TRUE(fresh) << "services " << at->second << " and " << i << " are both 0x" << std::hex << service.Code();
    }
}

// Each parameter goes once, after the source, and fills a field of the
// record of its own; the time server's address and name go together.
TEST(DeviceLayout, WriteOrderSendsEachParameterOnceIntoItsOwnField)
{
    std::set<Layout::ENParameterId> ids;
    const tNetworkParams probe;
    std::set<const std::wstring*> fields;
    const auto order = Layout::ParametersInWriteOrder();
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Layout::tParameter& parameter = order[i];
        EXPECT_TRUE(ids.insert(parameter.id).second) << "id " << parameter.id << " twice";
        EXPECT_TRUE(fields.insert(&(probe.*parameter.text)).second) << "id " << parameter.id << " shares a field";
        EXPECT_NE(parameter.id, Layout::kSourceId);
        EXPECT_NE(parameter.id, Layout::kMACAddressId) << "the device's own address is never written";
        EXPECT_EQ(Layout::Parameter(parameter.id), &parameter);
        if (parameter.kind == Layout::ENParameterKind::SntpServer) {
            ASSERT_LT(i + 1, order.size());
            EXPECT_EQ(order[i + 1].kind, Layout::ENParameterKind::SntpServerName);
        }
    }
    EXPECT_EQ(Layout::Parameter(Layout::kSourceId), nullptr);
    EXPECT_EQ(Layout::Parameter(Layout::kMACAddressId), nullptr);

    tNetworkParams record;
    record.strDomainName = L"plant.example";
    ASSERT_NE(Layout::ParameterText(record, Layout::kDomainNameId), nullptr);
    EXPECT_EQ(*Layout::ParameterText(record, Layout::kDomainNameId), L"plant.example");
}

// The network words of the settings table (an address two words, a name
// kNameWords) lie apart from each other and from the words that hold bits
// of several settings.
TEST(DeviceLayout, NetworkWordsFitApart)
{
    std::map<DWORD, int> owner;
    const auto take = [&owner](DWORD first, DWORD count, int who) {
        for (DWORD word = first; word < first + count; ++word) {
            const auto [at, fresh] = owner.emplace(word, who);
            EXPECT_TRUE(fresh) << "word " << word << " of " << who << " is also " << at->second << "'s";
        }
    };
    for (const DWORD shared : {Layout::kSwitchWord, Layout::kModbusWord, Layout::kFeatureWord, Layout::kLinkModeWord,
                               Layout::kSecondPortWord})
        take(shared, 1, -static_cast<int>(shared) - 1);
    int held = 0;
    for (const Layout::tParameter& parameter : Layout::ParametersInWriteOrder()) {
        const int word = Layout::WordOfParameter(parameter.id);
        if (word < 0)
            continue;
        ++held;
        const bool name = parameter.kind == Layout::ENParameterKind::Name;
        take(static_cast<DWORD>(word), name ? Layout::kNameWords : 2, parameter.id);
    }
    EXPECT_EQ(held, 7) << "five addresses and two names";
    EXPECT_EQ(Layout::WordOfParameter(Layout::kSntpServerNameId), -1);

    const WORD sources[] = {Layout::kAutoIPBit, Layout::kDhcpBit, Layout::kBootPBit};
    WORD all = 0;
    for (const WORD bit : sources) {
        EXPECT_EQ(std::popcount(bit), 1);
        EXPECT_EQ(all & bit, 0) << "two address sources share a bit";
        all = static_cast<WORD>(all | bit);
    }
    EXPECT_NE(Layout::kActualRecord, Layout::kStaticRecord);
}

}  // namespace
