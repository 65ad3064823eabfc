#pragma once
// A settings page whose texts come from the language texts: they are set
// when the page's window is made and again after a language change, at once
// while the page is the active one and otherwise when it is next entered.

#include "Products/Corvane/Pages/Views/CouplerSettingsPageBase.h"

#include <span>
#include <utility>

namespace Corvane {

class CTextedSettingsPage : public CCouplerSettingsPageBase {
public:
    using CCouplerSettingsPageBase::CCouplerSettingsPageBase;

    BOOL UpdateLanguageTexts() override;

protected:
    BOOL OnInitDialog() override;
    // Controls the first texts depend on, set up before them.
    virtual void SetUpControls() {}
    // Labels, list texts and tooltips in the current language.
    virtual void ApplyTexts() = 0;
};

// A page over its codec: what its writes send of the device blocks is what
// that codec declares, by the type of the page's codec, never linked by hand.
template <class TCodec>
class CCodecSettingsPage : public CTextedSettingsPage {
public:
    // The codec is made of `codecArgs` (its limits, where it reads any).
    template <class... TArgs>
    CCodecSettingsPage(UINT templateId, UINT captionId, TArgs&&... codecArgs)
        : CTextedSettingsPage(templateId, captionId), m_Codec(std::forward<TArgs>(codecArgs)...)
    {
    }

    std::span<const tDeviceWords> WrittenWords() const final { return TCodec::WrittenWords(); }

protected:
    TCodec m_Codec;
};

}  // namespace Corvane
