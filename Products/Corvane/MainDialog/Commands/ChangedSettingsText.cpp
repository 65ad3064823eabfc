#include "Products/Corvane/MainDialog/Commands/ChangedSettingsText.h"

#include "Products/Corvane/Pages/Codecs/NetworkParamCodec.h"

#include <algorithm>

namespace Corvane {

namespace {

using ENWhere = tSettingChange::ENWhere;
using tPage = CChangedSettingsText::tPage;

// A line as it is being gathered: a shown page with the fields it names,
// or a field no shown page holds (no page), or, with neither, the device's
// other settings.
struct tLine {
    const tPage* page = nullptr;
    CString field;
    CString fieldKey;
    std::vector<CString> fields;
    std::vector<CString> fieldKeys;
};

class CGathered {
public:
    CGathered(const tShownFields& device, const std::vector<tPage>& pages, const CChangedSettingsText::TextOf& text)
        : m_Device(device), m_Pages(pages), m_Text(text)
    {
    }

    void Note(const tSettingChange& change)
    {
        switch (change.where) {
        case ENWhere::SpecificWord:
            NoteWord(ENDeviceBlock::Device, change.index, change.bits);
            break;
        case ENWhere::CommonWord:
            NoteWord(ENDeviceBlock::Extra, change.index, change.bits);
            break;
        default:
            NoteSetting(change);
            break;
        }
    }

    std::vector<CString> Lines() const
    {
        std::vector<CString> lines;
        for (const tLine& line : m_Lines) {
            if (line.page != nullptr) {
                CString entry = line.page->title;
                for (std::size_t i = 0; i < line.fields.size(); ++i)
                    entry += (i == 0 ? CString(L": ") : CString(L", ")) + line.fields[i];
                lines.push_back(entry);
            } else if (!NamedByPage(line.fieldKey)) {
                lines.push_back(line.field.IsEmpty() ? m_Text(L"TXT_OTHER_DEVICE_SETTINGS") : line.field);
            }
        }
        return lines;
    }

private:
    // The bits of a word that no shown page shows in a field are named by
    // the fields that hold them (on other pages, or hidden on this device);
    // bits no field holds, as the device's other settings.
    void NoteWord(ENDeviceBlock block, DWORD index, WORD bits)
    {
        WORD unnamed = bits;
        for (const tPage& page : m_Pages) {
            for (const tDeviceWords& words : page.words) {
                if (ShowsField(page, words) && words.Holds(block, index, bits, m_Device.wideFormat)) {
                    NotePage(page);
                    unnamed &= static_cast<WORD>(~words.mask);
                }
            }
        }
        WORD fielded = 0;
        for (const tPage& page : m_Pages) {
            for (const tDeviceWords& words : page.words) {
                if (!ShowsField(page, words) && words.fieldKey != nullptr &&
                    words.Holds(block, index, unnamed, m_Device.wideFormat)) {
                    NoteField(words.fieldKey);
                    fielded |= words.mask;
                }
            }
        }
        if ((unnamed & ~fielded) != 0)
            NoteField(nullptr);
    }

    bool ShowsField(const tPage& page, const tDeviceWords& words) const
    {
        return page.shown && m_Device.Shows(words.shown);
    }

    void NoteSetting(const tSettingChange& change)
    {
        bool named = false;
        for (const bool shown : {true, false}) {
            for (const tPage& page : m_Pages) {
                for (const tWrittenSetting& setting : page.settings) {
                    if (named || page.shown != shown || setting.where != change.where)
                        continue;
                    const CString key = FieldKey(change, setting);
                    if (shown)
                        NotePage(page, FieldText(change, key), key);
                    else
                        NoteField(key, FieldText(change, key));
                    named = true;
                }
            }
        }
        if (!named)
            NoteField(nullptr);
    }

    static CString FieldKey(const tSettingChange& change, const tWrittenSetting& setting)
    {
        if (change.where == ENWhere::NetworkParam)
            return CNetworkParamCodec::CaptionKey(CNetworkParamCodec::RowOfParameter(change.index));
        return setting.fieldKey;
    }

    // A port's parameter is named with its port.
    CString FieldText(const tSettingChange& change, const CString& key) const
    {
        const CString field = m_Text(key).Trim();
        if (change.where != ENWhere::NetworkParam)
            return field;
        CString text;
        text.Format(L"%s %s", m_Text(CNetworkParamCodec::PortKey(change.port == 0 ? 0 : 1)).GetString(),
                    field.GetString());
        return text;
    }

    void NotePage(const tPage& page, const CString& field = CString(), const CString& key = CString())
    {
        auto line = std::find_if(m_Lines.begin(), m_Lines.end(), [&](const tLine& l) { return l.page == &page; });
        if (line == m_Lines.end())
            line = m_Lines.insert(m_Lines.end(), tLine{&page});
        if (!field.IsEmpty() && std::find(line->fields.begin(), line->fields.end(), field) == line->fields.end())
            line->fields.push_back(field);
        if (!key.IsEmpty())
            line->fieldKeys.push_back(key);
    }

    // A null key stands for the device's other settings.
    void NoteField(const wchar_t* key) { NoteField(key != nullptr ? CString(key) : CString(), CString()); }
    void NoteField(const CString& key, const CString& field)
    {
        const CString text = !field.IsEmpty() || key.IsEmpty() ? field : m_Text(key).Trim();
        const auto same = [&](const tLine& l) { return l.page == nullptr && l.field == text; };
        if (std::none_of(m_Lines.begin(), m_Lines.end(), same))
            m_Lines.push_back(tLine{nullptr, text, key});
    }

    // A field that a shown page's line names already (the network page's
    // address source, where the device has no TCP/IP page) is not named twice.
    bool NamedByPage(const CString& key) const
    {
        return !key.IsEmpty() && std::any_of(m_Lines.begin(), m_Lines.end(), [&](const tLine& l) {
                   return std::find(l.fieldKeys.begin(), l.fieldKeys.end(), key) != l.fieldKeys.end();
               });
    }

    const tShownFields& m_Device;
    const std::vector<tPage>& m_Pages;
    const CChangedSettingsText::TextOf& m_Text;
    std::vector<tLine> m_Lines;
};

}

std::vector<CString> CChangedSettingsText::Lines(const std::vector<tSettingChange>& changes,
                                                 const tShownFields& device, const std::vector<tPage>& pages,
                                                 const TextOf& text)
{
    CGathered gathered(device, pages, text);
    for (const tSettingChange& change : changes)
        gathered.Note(change);
    return gathered.Lines();
}

}  // namespace Corvane
