/*
 * Keeps one process-wide hook behind a mutex.
 */
#include "server/answerhook.h"

#include <mutex>

namespace {

std::mutex &hookLock()
{
    static std::mutex lock;
    return lock;
}

BeforeAnswerHook &installedHook()
{
    static BeforeAnswerHook hook;
    return hook;
}

} // namespace

void SetBeforeAnswerHook(BeforeAnswerHook hook)
{
    const std::lock_guard guard(hookLock());
    installedHook() = std::move(hook);
}

void RunBeforeAnswerHook(TdmBaseDataSnap &module)
{
    // Copied under the lock but called outside it, so a waiting hook blocks neither other modules
    // nor its own replacement.
    BeforeAnswerHook hook;
    {
        const std::lock_guard guard(hookLock());
        hook = installedHook();
    }
    if (hook)
        hook(module);
}
