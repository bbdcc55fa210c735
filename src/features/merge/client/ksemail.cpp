/*
 * Holds one e-mail message and drives its sending, leaving the real connecting, building and
 * transmitting to virtual methods of a transport. Each line list is created on first access with a
 * callback to its message, so an edit made through the list marks the message modified. Send
 * connects if needed, builds once and then repeats the transmission alone. A reset destroys the
 * lists, so references to them must not be kept across it. Two helpers at the end format address
 * lists and test results.
 */
#include "features/merge/client/ksemail.h"

#include "platform/exception.h"

#include <QFileInfo>

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

TKSEmailLines::TKSEmailLines(std::function<void()> changed)
    : m_changed(std::move(changed))
{
}

QString TKSEmailLines::Text() const
{
    return m_lines.join(QStringLiteral("\r\n"));
}

void TKSEmailLines::Add(const QString &line)
{
    m_lines << line;
    m_changed();
}

void TKSEmailLines::SetText(const QString &text)
{
    QString lines = text;
    // CR LF is replaced first so that a pair counts as one break; a lone CR is turned afterwards.
    // "a\r\nb\r" becomes "a\nb\n".
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    // One final break closes the last line and opens no new one: "a\n" is one line, while "a\n\n"
    // is "a" and an empty line.
    if (lines.endsWith(u'\n'))
        lines.chop(1);
    // Splitting an empty string gives one empty line, so empty input is told apart here: "" stores
    // no lines, a lone line break stores one empty line.
    m_lines = lines.isEmpty() && text.isEmpty() ? QStringList() : lines.split(u'\n');
    m_changed();
}

void TKSEmailLines::SetLine(int index, const QString &line)
{
    m_lines[index] = line;
    m_changed();
}

void TKSEmailLines::Delete(int index)
{
    m_lines.removeAt(index);
    m_changed();
}

void TKSEmailLines::Clear()
{
    m_lines.clear();
    m_changed();
}

void THMTLImage::SetStoredPathName(const QString &path)
{
    m_storedPathName = path;
    m_filename = QFileInfo(path).fileName();
}

int THMTLImageList::Add(std::unique_ptr<THMTLImage> item)
{
    m_items.push_back(std::move(item));
    return int(m_items.size()) - 1;
}

TKSCustomEmail::TKSCustomEmail() = default;

TKSCustomEmail::~TKSCustomEmail() = default;

void TKSCustomEmail::Shutdown()
{
    // An exception leaving a destructor would end the program, so a failed disconnect stops here.
    // The virtual calls still reach the transport's overrides, which they would not from this
    // class's own destructor.
    try {
        DoDisconnect();
    } catch (const std::exception &) {
        // The connection is gone either way.
    }
    DoReset();
}

TKSEmailLines &TKSCustomEmail::lines(std::unique_ptr<TKSEmailLines> &list)
{
    // The callback holds a plain pointer to this object, which stays right because the class
    // cannot be copied.
    if (!list)
        list = std::make_unique<TKSEmailLines>([this] { MarkModified(); });
    return *list;
}

TKSEmailLines &TKSCustomEmail::CalendarBody()
{
    // The check guards the creation of the list; one that exists is returned without asking again.
    if (!m_calendarBody && !CalendarBodyEnabled())
        throw Exception(QStringLiteral("Calendar Body not supported."));
    return lines(m_calendarBody);
}

TKSEmailLines &TKSCustomEmail::HTMLBody()
{
    if (!m_htmlBody && !HTMLEnabled())
        throw Exception(QStringLiteral("HTML not supported."));
    return lines(m_htmlBody);
}

THMTLImageList &TKSCustomEmail::HMTLImageList()
{
    if (!m_imageList)
        m_imageList = std::make_unique<THMTLImageList>();
    return *m_imageList;
}

void TKSCustomEmail::SetKSContentType(TKSContentType type)
{
    if (type == m_contentType)
        return;
    if (type == TKSContentType::HTML && !HTMLEnabled())
        throw Exception(QStringLiteral("HTML not supported."));
    m_contentType = type;
    MarkModified();
}

void TKSCustomEmail::SetSubject(const QString &subject)
{
    // Trimming comes before the comparison, so setting " Hello " over "Hello" changes nothing.
    const QString trimmed = subject.trimmed();
    if (trimmed == m_subject)
        return;
    m_subject = trimmed;
    MarkModified();
}

void TKSCustomEmail::SetFromAddress(const QString &address)
{
    m_fromAddress = address.trimmed();
    MarkModified();
}

void TKSCustomEmail::SetRetryCount(int count)
{
    const int stored = qMax(count, 0);
    if (stored == m_retryCount)
        return;
    m_retryCount = stored;
    MarkModified();
}

void TKSCustomEmail::DoSetPriority(int priority)
{
    if (priority == m_priority)
        return;
    m_priority = priority;
    MarkModified();
}

void TKSCustomEmail::DoSetEnableLogging(bool enable)
{
    // Turning logging on without a file leaves it off even if it was on before; the state is
    // settled before the exception.
    if (enable && m_logFile.isEmpty()) {
        m_enableLogging = false;
        throw Exception(QStringLiteral("LogFile must be set prior to Enabling Log"));
    }
    m_enableLogging = enable;
}

void TKSCustomEmail::DoReset()
{
    // Subject, sender, content type, priority, log settings and the connection outlive a reset.
    // The retry count becomes 5; a new object holds 0 until a reset or SetRetryCount.
    m_dataModified = false;
    m_retryCount = 5;
    for (std::unique_ptr<TKSEmailLines> *list : {&m_toAddresses, &m_ccAddress, &m_bccAddress, &m_body,
                                                 &m_calendarBody, &m_htmlBody, &m_attachments})
        list->reset();
    m_imageList.reset();
}

bool TKSCustomEmail::CanRetry(const std::exception &) const
{
    return false;
}

bool TKSCustomEmail::ExceptionNameCanBeIgnored(const QString &) const
{
    return false;
}

bool TKSCustomEmail::ExceptionCanBeIgnored(const std::exception &error) const
{
    return ExceptionNameCanBeIgnored(ExceptionClassName(error));
}

QString TKSCustomEmail::ExceptionClassName(const std::exception &error)
{
    // Through a reference to a polymorphic type, typeid gives the class actually thrown. The
    // readable name is allocated with malloc, hence the free; if demangling fails, the raw name is
    // returned.
    const char *mangled = typeid(error).name();
    int status = 0;
    const std::unique_ptr<char, void (*)(void *)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                            std::free);
    return QString::fromLatin1(status == 0 && demangled ? demangled.get() : mangled);
}

void TKSCustomEmail::Send()
{
    if (!Connected())
        Connect();
    // Building stays outside the loop: its failure is raised at once, and each attempt sends the
    // same built message. With a retry count of 3, retryable failures of attempts 1 and 2 are
    // swallowed and that of attempt 3 is raised.
    BuildMessage();
    for (int attempt = 1; attempt <= m_retryCount; ++attempt) {
        try {
            TransmitMessage();
            return;
        } catch (const std::exception &error) {
            // A message that never went is the caller's failure to report, not a success.
            if (!CanRetry(error) || attempt == m_retryCount)
                throw;
        }
    }
}

QString NormalizeAddressList(const QString &Text, const QString &Separator)
{
    QString line = Text.trimmed();
    for (const QString &from : {QStringLiteral("\r\n"), QStringLiteral("\r"), QStringLiteral("\n"),
                                QStringLiteral("\t"), QStringLiteral(";"),
                                QStringLiteral(",")})
        line.replace(from, Separator, Qt::CaseInsensitive);
    // Every string contains the empty string, so the loop below would never end without this
    // return.
    if (Separator.isEmpty())
        return line;
    const QString pair = Separator + Separator;
    // One pass only halves a run, so it repeats: ",,,," becomes ",," and then ",". A separator at
    // the start stays: ";a" with "," gives ",a".
    while (line.contains(pair))
        line.replace(pair, Separator);
    if (line.endsWith(Separator))
        line.chop(Separator.size());
    return line;
}

QString PassFailText(bool Passed)
{
    return Passed ? QStringLiteral("(PASSED)") : QStringLiteral("(FAILED)");
}
