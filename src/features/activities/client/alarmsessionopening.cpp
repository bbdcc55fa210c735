/*
 * Opens a second database session on a worker thread and hands it over once. The constructor
 * prepares the session on the calling thread and starts the opening; the future carries its end or
 * its failure to Take or to the destructor, whichever comes first. A valid future means that
 * nobody has collected the result yet.
 */
#include "features/activities/client/alarmsessionopening.h"

#include "data/debuglog.h"
#include "data/tbasedatabasedatamodule.h"
#include "platform/exception.h"
#include "server/loginservice.h"

#include <QCoreApplication>

namespace {

Exception openingFailure(const std::exception &error)
{
    return Exception(QCoreApplication::translate("TdmAlarmsClone", "Unable to create secondary connection for alarms: ")
                     + messageOf(error));
}

} // namespace

AlarmSessionOpening::AlarmSessionOpening(const TBaseDatabaseDataModule &source, std::function<void()> opened)
    : m_session(std::make_unique<TBaseDatabaseDataModule>())
{
    try {
        LoginService::PrepareSecondSessionOf(*m_session, source);
    } catch (const std::exception &error) {
        throw openingFailure(error);
    }
    // The task works on a raw pointer, so the session must outlive it. Take and the destructor
    // both wait on the future before they give the session up.
    m_opening = std::async(std::launch::async, [session = m_session.get(), opened = std::move(opened)] {
        // The end is reported however the opening ends; its failure travels in the future.
        struct Report
        {
            const std::function<void()> &opened;
            ~Report()
            {
                // Runs while the task is still ending, before the future is ready: a callback that
                // calls Take on this thread would wait for itself. It must not throw either, as it
                // runs in a destructor.
                if (opened)
                    opened();
            }
        } report{opened};
        LoginService::OpenPreparedSecondSession(*session);
    });
}

AlarmSessionOpening::~AlarmSessionOpening()
{
    if (!m_opening.valid())
        return;
    try {
        m_opening.get();
        if (m_session->LoggedIn())
            m_session->Logout();
    } catch (const std::exception &error) {
        DebugLog().Add(QStringLiteral("AlarmSessionOpening: ") + messageOf(error));
    }
}

std::unique_ptr<TBaseDatabaseDataModule> AlarmSessionOpening::Take()
{
    if (!m_opening.valid())
        throw Exception(QStringLiteral("AlarmSessionOpening: the session was taken already"));
    try {
        // The future is used up even when this raises, so a second call gets the "taken already"
        // error.
        m_opening.get();
    } catch (const std::exception &error) {
        throw openingFailure(error);
    }
    return std::move(m_session);
}
