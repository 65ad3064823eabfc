#pragma once
// The words for a connection setting that refused its value: the setting,
// the value as it was given and the numbers the setting takes, in the text
// of a language key with the places "%s='%s' ... %u ... %u".

#include "Common/Communication/SettingsValueRefused.h"
#include "Platform/Base/CString.h"

namespace Corvane {

CString SettingsRefusalText(LPCWSTR key, const ZELL::tSettingsRefusal& refusal);

}  // namespace Corvane
