#include "Common/PelorusDLL/ParamComRegComBase.h"

#include "Common/Communication/DeviceLayout.h"
#include "Common/PelorusDLL/ServiceBase.h"

bool CParamComRegComBase::WriteControlWord(unsigned short channel, unsigned short, unsigned short word)
{
    return WriteWord(channel, CDeviceLayout::kParamChannelControlWord, word);
}

bool CParamComRegComBase::ReadStatusWord(unsigned short channel, unsigned short, unsigned short& word)
{
    return ReadWord(channel, CDeviceLayout::kParamChannelControlWord, word);
}

bool CParamComRegComBase::WriteDataWord(unsigned short channel, unsigned short, unsigned short word)
{
    return WriteWord(channel, CDeviceLayout::kParamChannelDataWord, word);
}

bool CParamComRegComBase::ReadDataWord(unsigned short channel, unsigned short, unsigned short& word)
{
    return ReadWord(channel, CDeviceLayout::kParamChannelDataWord, word);
}

bool CParamComRegComBase::WriteWord(unsigned short channel, unsigned int reg, unsigned short word)
{
    return m_service != nullptr && m_service->WriteRegister(channel, CDeviceLayout::kCommonTable, reg, 1, &word);
}

bool CParamComRegComBase::ReadWord(unsigned short channel, unsigned int reg, unsigned short& word)
{
    return m_service != nullptr && m_service->ReadRegister(channel, CDeviceLayout::kCommonTable, reg, 1, &word);
}
