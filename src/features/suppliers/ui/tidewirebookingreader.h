#pragma once

#include "features/suppliers/client/tidewirereadback.h"

#include <QList>
#include <QString>

#include <functional>

/**
 * Reads the booking a supplier page shows: the booking element out of the
 * page's and its frames' markup (a frame of another origin as it posted its
 * markup; one that posted none is skipped), the page script GetTidewireXML() run once in the reader's
 * life when a page asks for it, the OTA package booking and the page's
 * source, with the import log of what the searches looked at. The session
 * window runs the scripts in its first page.
 */
class TidewireBookingReader
{
public:
    /// Runs a script in the page and waits for its answer; false when the wait ended as a cancel.
    using ScriptRunner = std::function<bool(const QString &script, QString &answer)>;
    /// Waits until the page has stopped loading; false when the wait ended as a cancel.
    using LoadWaiter = std::function<bool()>;

    TidewireBookingReader(ScriptRunner runScript, LoadWaiter waitForLoad);

    void SetDocumentsFolder(const QString &folder) { m_documentsFolder = folder; }
    /// A new session: no block found yet, no frame read.
    void Restart();

    /// Looks through every readable document of the page for `tag`; the first that holds it fills TWXML().
    void ReadFrames(const QString &tag);
    /// The body search for `tag`, frames first, running the page script where a page asks for it; logged.
    QString FindInBodies(const QString &tag);
    /// The same search in another window's page, whose scripts `runInWindow` runs; the page script stays the first page's.
    QString FindInBodies(const QString &tag, const ScriptRunner &runInWindow);
    /// The OTA package booking of the first document that holds one (frames first), un-escaped.
    QString OTASection();
    /// The body markup of the first frame that has one, else of the page.
    QString Source();

    QString TWXML() const { return m_twXML; }
    int FrameRead() const { return m_frameRead; }
    int TotalFrames() const { return m_totalFrames; }
    int ScriptExec() const { return m_scriptExec; }
    TidewireImportLog &Log() { return m_log; }
    const TidewireImportLog &Log() const { return m_log; }
    void SaveLog() const { m_log.Save(m_documentsFolder); }

private:
    QList<TidewireReadBack::FrameSource> bodies(const ScriptRunner &runner);
    QString runGetXMLScript(const QString &tag);

    ScriptRunner m_runScript;
    LoadWaiter m_waitForLoad;
    QString m_documentsFolder;
    QString m_twXML;
    int m_frameRead = 0;
    int m_totalFrames = 0;
    int m_scriptExec = 0;
    TidewireImportLog m_log;
};
