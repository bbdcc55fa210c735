#include "platform/stopsignals.h"

#include <QSocketNotifier>

#include <csignal>

#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

StopSignals::StopSignals(std::initializer_list<int> signalNumbers)
{
    sigset_t taken;
    sigemptyset(&taken);
    for (const int signalNumber : signalNumbers)
        sigaddset(&taken, signalNumber);
    if (::pthread_sigmask(SIG_BLOCK, &taken, nullptr) == 0)
        m_descriptor = ::signalfd(-1, &taken, SFD_NONBLOCK | SFD_CLOEXEC);
}

StopSignals::~StopSignals()
{
    delete m_notifier;
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

void StopSignals::listen()
{
    if (m_descriptor < 0 || m_notifier)
        return;
    m_notifier = new QSocketNotifier(m_descriptor, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &StopSignals::readSignal);
}

void StopSignals::readSignal()
{
    m_notifier->setEnabled(false);
    signalfd_siginfo arrived{};
    if (::read(m_descriptor, &arrived, sizeof arrived) != ssize_t(sizeof arrived))
        arrived.ssi_signo = 0;
    emit received(int(arrived.ssi_signo));
}
