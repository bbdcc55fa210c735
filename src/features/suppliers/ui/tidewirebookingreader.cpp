#include "features/suppliers/ui/tidewirebookingreader.h"

#include "features/suppliers/client/tidewirefuncs.h"

using TidewireReadBack::FrameSource;

TidewireBookingReader::TidewireBookingReader(ScriptRunner runScript, LoadWaiter waitForLoad)
    : m_runScript(std::move(runScript))
    , m_waitForLoad(std::move(waitForLoad))
{
}

void TidewireBookingReader::Restart()
{
    m_twXML.clear();
    m_frameRead = 0;
}

void TidewireBookingReader::ReadFrames(const QString &tag)
{
    QString answer;
    if (!m_runScript(TidewireReadBack::FrameSourcesScript(), answer))
        return;
    const QList<FrameSource> frames = TidewireReadBack::ParseFrameSources(answer);
    m_totalFrames = int(frames.size());
    for (const FrameSource &frame : frames) {
        // The first source that yields the element wins; later ones wait for the next session.
        if (!frame.Readable || !m_twXML.isEmpty())
            continue;
        ++m_frameRead;
        m_twXML = TidewireReadBack::AcceptFrameSource(frame.Markup, tag);
    }
}

QList<FrameSource> TidewireBookingReader::bodies(const ScriptRunner &runner)
{
    QString answer;
    if (!runner(TidewireReadBack::BodySourcesScript(), answer))
        return {};
    return TidewireReadBack::ParseFrameSources(answer);
}

QString TidewireBookingReader::FindInBodies(const QString &tag)
{
    return FindInBodies(tag, m_runScript);
}

QString TidewireBookingReader::FindInBodies(const QString &tag, const ScriptRunner &runInWindow)
{
    const QList<FrameSource> documents = bodies(runInWindow);
    QString result;
    bool marked = false;
    int frameNo = 0;
    // The page's own document comes last, after its frames.
    for (qsizetype at = 0; at < documents.size() && result.isEmpty(); ++at) {
        const FrameSource &document = documents[at];
        if (at + 1 < documents.size()) {
            ++frameNo;
            m_log.AddStamped(QStringLiteral("frameRequested %1 ").arg(frameNo));
            if (!document.Readable) {
                m_log.AddStamped(QStringLiteral("Debug Message: Frame %1 document property is nil").arg(frameNo));
                continue;
            }
        }
        m_log.AddStamped(QStringLiteral("**BodyElement.innerHTML** "));
        m_log.AddPlain(document.Markup);
        m_log.AddStamped(QStringLiteral("**BodyElement.innerHTML** "));
        bool documentMarked = false;
        result = TidewireFuncs::ExtractTagLines(document.Markup, tag, documentMarked);
        marked = marked || documentMarked;
    }
    if (result.isEmpty() && marked)
        result = runGetXMLScript(tag);
    SaveLog();
    return result;
}

QString TidewireBookingReader::runGetXMLScript(const QString &tag)
{
    if (m_scriptExec++ > 0)
        return QString();
    m_log.AddStamped(QStringLiteral("Executing GetTidewireXML() "));
    QString ignored;
    if (!m_runScript(QStringLiteral("(function () { try { GetTidewireXML(); } catch (e) {} return ''; })()"), ignored))
        return QString();
    if (!m_waitForLoad())
        return QString();
    m_twXML.clear();
    ReadFrames(tag);
    return m_twXML;
}

QString TidewireBookingReader::OTASection()
{
    static const QString element = QStringLiteral("OTA_PkgBookRS");
    for (const FrameSource &document : bodies(m_runScript)) {
        if (!document.Readable)
            continue;
        const QString section = TidewireFuncs::ExtractSection(document.Markup, element);
        if (!section.isEmpty())
            return TidewireFuncs::UnescapeAndCut(section, element);
    }
    return QString();
}

QString TidewireBookingReader::Source()
{
    for (const FrameSource &document : bodies(m_runScript)) {
        if (document.Readable && !document.Markup.isEmpty())
            return document.Markup;
    }
    return QString();
}
