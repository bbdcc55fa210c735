#pragma once

#include <firebird/Interface.h>

#include <type_traits>

/// Failures while opening a database all become connect exceptions.
enum class FbErrorContext { Connect, Use };

/**
 * Raises the exception of this layer that fits the errors in `status`: the
 * login refusal, a lost connection, a duplicate key, a lock conflict or a
 * cancelled operation get their own classes; the rest is an
 * EVelorDatabaseException (EVelorDatabaseConnectException while connecting).
 */
[[noreturn]] void raiseFbError(const Firebird::IStatus *status, FbErrorContext context);

/**
 * One status object for the calls of one owner (an attachment, a statement),
 * reused from call to call. A status must not be shared between threads, so
 * a call from another thread (a cancel) makes its own.
 *
 *     FbStatus status;
 *     auto *attachment = status([&](auto *s) { return provider->attachDatabase(s, ...); });
 */
class FbStatus
{
public:
    explicit FbStatus(FbErrorContext context = FbErrorContext::Use);
    ~FbStatus();
    FbStatus(const FbStatus &) = delete;
    FbStatus &operator=(const FbStatus &) = delete;

    template <typename Call>
    decltype(auto) operator()(Call &&call)
    {
        if constexpr (std::is_void_v<decltype(call(&m_wrapper))>) {
            call(&m_wrapper);
            check();
        } else {
            auto result = call(&m_wrapper);
            check();
            return result;
        }
    }

    Firebird::CheckStatusWrapper *wrapper() { return &m_wrapper; }
    /// Raises when the last call left errors.
    void check()
    {
        if (m_wrapper.getState() & Firebird::IStatus::STATE_ERRORS)
            raiseFbError(&m_wrapper, m_context);
    }

private:
    Firebird::CheckStatusWrapper m_wrapper;
    FbErrorContext m_context;
};
