#include "Products/Corvane/Workers/WorkerWait.h"

#include "Platform/Base/StoppableSleep.h"

namespace Corvane {

bool CWorkerWait::Sleep(DWORD milliseconds) const
{
    return Platform::SleepUnlessStopped(milliseconds, m_bStop);
}

}  // namespace Corvane
