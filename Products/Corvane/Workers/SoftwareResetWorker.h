#pragma once
// The restart worker: restarts the device and reads it again, or says it
// does not answer yet when it boots longer than the wait; ends with
// "WM_SOFTWARE_RESET_DONE".

#include "Products/Corvane/Workers/WorkerJob.h"

namespace Corvane {

class CSoftwareResetWorker : public CWorkerJob {
public:
    WPARAM Run(CWorkerContext& context) override;
    UINT DoneMessage() const override;
};

}  // namespace Corvane
