#include "Products/Corvane/MainDialog/Commands/PostedWorkerPrompt.h"

#include "Platform/Base/Thread.h"

#include <chrono>
#include <memory>

namespace Corvane {

UINT CPostedWorkerPrompt::QuestionMessage()
{
    static const UINT message = RegisterWindowMessageW(L"CorvaneWorkerQuestion");
    return message;
}

int CPostedWorkerPrompt::Ask(const CString& caption, const CString& message, const CString& details, UINT type)
{
    const tWorkerQuestion question{caption, message, details, type};
    return RunOnWindowThread([this, question] { return m_Show(question); }, DefaultAnswer(type));
}

bool CPostedWorkerPrompt::ConfirmWrite(const tDeviceFound& found)
{
    if (!m_ConfirmWrite)
        return CWorkerPrompt::ConfirmWrite(found);
    // A worker canceled while the box is open stops waiting: the job keeps
    // its own copy. A window that goes, or cancels, before it judged leaves
    // the write unconfirmed: its questions (a moved address too) were never
    // answered.
    auto copy = std::make_shared<const tDeviceFound>(found);
    return RunOnWindowThread([this, copy] { return m_ConfirmWrite(*copy) ? IDYES : IDNO; }, IDNO) == IDYES;
}

int CPostedWorkerPrompt::RunOnWindowThread(std::function<int()> job, int defaultResult)
{
    std::unique_lock lock(m_Mutex);
    if (m_bCanceled || m_hWindow == nullptr || !IsWindow(m_hWindow))
        return defaultResult;
    if (IsWindowThread()) {
        lock.unlock();
        return job();
    }
    m_Pending = std::move(job);
    ++m_ulQuestionNumber;
    m_nAnswer.reset();
    if (!PostMessageW(m_hWindow, QuestionMessage(), 0, 0)) {
        m_Pending = nullptr;
        return defaultResult;
    }
    // The window is checked now and then: a window that went without
    // answering leaves the default.
    while (!m_nAnswer && !m_bCanceled) {
        m_Changed.wait_for(lock, std::chrono::milliseconds(200));
        if (!m_nAnswer && !IsWindow(m_hWindow))
            break;
    }
    m_Pending = nullptr;
    const int answer = m_nAnswer.value_or(defaultResult);
    m_nAnswer.reset();
    return answer;
}

void CPostedWorkerPrompt::AnswerPending()
{
    std::function<int()> job;
    unsigned long number = 0;
    {
        std::lock_guard lock(m_Mutex);
        job = m_Pending;
        number = m_ulQuestionNumber;
    }
    if (!job)
        return;
    // The box runs without the lock, so a cancel during it gets through.
    const int answer = job();
    std::lock_guard lock(m_Mutex);
    if (m_Pending && number == m_ulQuestionNumber) {
        m_nAnswer = answer;
        m_Changed.notify_all();
    }
}

void CPostedWorkerPrompt::Cancel()
{
    std::lock_guard lock(m_Mutex);
    m_bCanceled = true;
    m_Changed.notify_all();
}

void CPostedWorkerPrompt::Reopen()
{
    std::lock_guard lock(m_Mutex);
    m_bCanceled = false;
}

bool CPostedWorkerPrompt::IsWindowThread() const
{
    return m_hWindow != nullptr && IsWindow(m_hWindow) &&
           GetWindowThreadProcessId(m_hWindow, nullptr) == GetCurrentThreadId();
}

}  // namespace Corvane
