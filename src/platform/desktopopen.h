#pragma once

#include <QString>
#include <QStringList>

/*
 * Opening a document with the program the desktop associates with its type,
 * and waiting for that program to end. Only Qt Core and the kernel are used,
 * so the non-visual layers can open files too.
 */

/// How a document is opened: the command, and whether its process stands for the document.
struct DesktopHandler
{
    QStringList command; ///< program, then its arguments; empty when nothing opens the file
    /// False for a launcher (xdg-open) that hands the file on and ends at once:
    /// its end says nothing about the document.
    bool waitable = false;
};

/**
 * The handler for `fileName`: the override when one is set, else the
 * desktop's default application for the file's MIME type (its Exec line,
 * with the file put in its place), else xdg-open.
 */
DesktopHandler FindDesktopHandler(const QString &fileName);

/// Whether a program is associated with the type of `fileName` (the override or the desktop's
/// default application for its MIME type); a bare launcher such as xdg-open is none.
bool HasAssociatedProgram(const QString &fileName);

/// A program to open every file with (the file is its one argument), in
/// place of the desktop's choice; empty restores the desktop's choice.
void SetDesktopHandlerOverride(const QString &program);

/// A manual-reset wake signal that a waiting thread can poll beside a process.
class WakeEvent
{
public:
    WakeEvent();
    ~WakeEvent();
    WakeEvent(const WakeEvent &) = delete;
    WakeEvent &operator=(const WakeEvent &) = delete;

    /// Signals the event; it stays signalled.
    void signal();
    int fd() const { return m_fd; }

private:
    int m_fd = -1;
};

enum class ProcessWaitResult { Ended, Woken, Failed };

/// Waits without time limit until process `pid` ends or `wake` is signalled
/// (a signalled wake wins when both happened).
ProcessWaitResult WaitForProcessOrWake(qint64 pid, const WakeEvent &wake);

/**
 * Whether another program seems to hold the file: it cannot be opened for
 * reading and writing, or another process has a lock on it. A file that
 * does not exist is held by nobody.
 */
bool IsFileHeldByOthers(const QString &fileName);
