/*
 * Applies a fixed chain of replacements to a copy of the text. The entities are decoded before the
 * merge marks are searched, so a mark typed as an entity is dropped too.
 */
#include "features/dashboard/client/dashbulletinhtml.h"

#include <QRegularExpression>

namespace DashBulletinHtml {

QString Cleaned(const QString &html)
{
    static const QRegularExpression wwwLink(QStringLiteral("(<a href=\")(?=www\\.)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression mergeMark(QStringLiteral("<font color=\"#0000FF\">\u00AB</font>"),
                                              QRegularExpression::CaseInsensitiveOption);
    QString cleaned = html;
    cleaned.replace(wwwLink, QStringLiteral("\\1http://"));
    cleaned.replace(QLatin1String("&laquo;"), QStringLiteral("\u00AB"), Qt::CaseInsensitive);
    cleaned.replace(QLatin1String("&raquo;"), QStringLiteral("\u00BB"), Qt::CaseInsensitive);
    cleaned.replace(mergeMark, QString());
    cleaned.replace(QStringLiteral(">\u00AB<"), QStringLiteral("><"), Qt::CaseInsensitive);
    return cleaned;
}

} // namespace DashBulletinHtml
