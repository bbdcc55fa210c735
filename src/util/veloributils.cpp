#include "util/veloributils.h"

namespace {

bool isDriveLetter(const QString &text)
{
    if (text.size() != 1)
        return false;
    const char16_t u = text.at(0).unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

} // namespace

namespace VelorIBUtils {

bool SplitServerPath(QString &path, QString &server, QString &filePath)
{
    server.clear();
    filePath.clear();
    if (path.startsWith(QStringLiteral("\\\\"))) {
        const QString rest = path.mid(2);
        const qsizetype slash = rest.indexOf(u'\\');
        server = slash < 0 ? rest : rest.left(slash);
        filePath = slash < 0 ? QString() : rest.mid(slash + 1);
        path = server + u':' + filePath;
        return true;
    }

    // An absolute local path may hold a colon in a file name; it never names a server.
    if (path.startsWith(u'/'))
        return false;
    const qsizetype colon = path.indexOf(u':');
    if (colon < 0)
        return false;
    const QString before = path.left(colon);
    const QString after = path.mid(colon + 1);
    // "C:\data\file" is a drive letter; "host:C:\data\file" is a server's drive.
    if (isDriveLetter(before) && !after.contains(u':'))
        return false;
    if (before.isEmpty())
        return false;
    server = before;
    filePath = after;
    return true;
}

} // namespace VelorIBUtils
