#include "Products/Corvane/Pages/Codecs/ShownFields.h"

#include "Products/Corvane/Pages/Codecs/EthernetIPCodec.h"
#include "Products/Corvane/Pages/Codecs/OrbisCodec.h"
#include "Products/Corvane/Pages/Codecs/ProtocolCodec.h"

namespace Corvane {

namespace {

bool BitSet(std::span<const WORD> words, DWORD index, WORD bit)
{
    return index < words.size() && (words[index] & bit) != 0;
}

}

tShownFields ShownFieldsOf(const tReadDevice& device)
{
    const CFBCData& data = device.data;
    const std::span<const WORD> words = device.words;
    tShownFields shown;
    shown.wideFormat = device.wideFormat;
    shown.plcArticle = device.capabilities.IsPlcController(data.ArticleNo);
    shown.controllerFields = device.controllerPages;
    shown.extensionAssemblies = CEthernetIPCodec::ShowsExtensionAssemblies(
        device.controllerPages, static_cast<DWORD>(words.size()), device.capabilities.HasEthernetIPExtension(data.ArticleNo));
    shown.wordAlignment = CEthernetIPCodec::ShowsWordAlignment(
        BitSet(words, CEthernetIPCodec::kFeatureWord, CEthernetIPCodec::kWordAlignmentAvailableBit),
        device.capabilities.HasISIS(data.ArticleNo), data.SWVersion.str());
    shown.runtimeSystems = COrbisCodec::ShowsRuntimeSystems(data.RuntimeSystems);
    shown.alternativeTargetId = COrbisCodec::OffersAlternativeTargetId(data.ArticleNo);
    shown.httpsAvailable = BitSet(words, CProtocolCodec::kFeatureWord, CProtocolCodec::kHttpsAvailableBit);
    shown.ethernetIPListed = device.ethernetIPListed;
    return shown;
}

}  // namespace Corvane
