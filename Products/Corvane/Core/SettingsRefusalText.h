#pragma once
// The words for a connection setting that refused its value: the setting,
// the value as it was given and the numbers the setting takes, in the text
// of a language key with the places "%s='%s' ... %u ... %u": `rangeKey` for
// a range of whole numbers, `boundsKey` for a setting that takes its two
// bounds alone.

#include "Common/Communication/SettingsValueRefused.h"
#include "Platform/Base/CString.h"

namespace Corvane {

CString SettingsRefusalText(LPCWSTR rangeKey, LPCWSTR boundsKey, const ZELL::tSettingsRefusal& refusal);

}  // namespace Corvane
