#pragma once
// The write worker: holds the data set against the connected device, reads
// again what it is about to overwrite and lets the user decide where that
// changed since the last read, writes it, saves and restarts the device,
// follows a changed address and reads the device back; ends with
// "WM_WRITE_SETTINGS_DONE".

#include "Products/Corvane/Workers/WorkerJob.h"

namespace Corvane {

class CWriteSettingsWorker : public CWorkerJob {
public:
    WPARAM Run(CWorkerContext& context) override;
    UINT DoneMessage() const override;

private:
    // Empty when the write may go on; otherwise the job's result.
    static std::optional<WPARAM> CheckDeviceUnchanged(CWorkerContext& context);
};

}  // namespace Corvane
