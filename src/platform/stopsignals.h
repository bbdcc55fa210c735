#pragma once

#include <QObject>

#include <initializer_list>

class QSocketNotifier;

/**
 * Takes the signals that ask a program to end away from every thread and
 * hands the first of them to the event loop. Made in main() before any
 * thread starts (threads started later inherit the blocked signals), so no
 * handler runs on them, ours or the embedded database engine's (which would
 * cut every connection under a live window or call): the program ends in order
 * from its event loop.
 */
class StopSignals final : public QObject
{
    Q_OBJECT

public:
    explicit StopSignals(std::initializer_list<int> signalNumbers);
    ~StopSignals() override;
    StopSignals(const StopSignals &) = delete;
    StopSignals &operator=(const StopSignals &) = delete;

    /// False when the signals could not be taken; they then act as they would anyway.
    bool isValid() const { return m_descriptor >= 0; }
    /// Starts handing the signals to received(); needs the application object.
    void listen();

signals:
    /// The first of the signals arrived; later ones are not reported.
    void received(int signalNumber);

private:
    void readSignal();

    int m_descriptor = -1;
    QSocketNotifier *m_notifier = nullptr;
};
