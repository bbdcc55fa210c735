#include "features/settings/client/tfieldformatsettings.h"

#include "platform/exception.h"

QString TFieldFormatSettings::GetAsString() const
{
    QString code;
    switch (FormatType) {
    case 0:
        break;
    case 1:
        code = QStringLiteral("AN");
        break;
    case 2:
        code = QStringLiteral("A");
        break;
    case 3:
        code = QStringLiteral("N");
        break;
    default:
        throw Exception(QStringLiteral("FormatType (%1) is unknown").arg(FormatType));
    }
    return code + u';' + QString::number(MaxLength) + u';' + Format;
}

void TFieldFormatSettings::SetAsString(const QString &text)
{
    const qsizetype first = text.indexOf(u';');
    const QString code = text.left(first < 0 ? text.size() : first);
    if (code == u"A")
        FormatType = 2;
    else if (code == u"N")
        FormatType = 3;
    else if (code == u"AN")
        FormatType = 1;
    else
        FormatType = 0;

    QString length;
    Format.clear();
    if (first >= 0) {
        const qsizetype second = text.indexOf(u';', first + 1);
        length = text.mid(first + 1, second < 0 ? -1 : second - first - 1);
        if (second >= 0)
            Format = text.mid(second + 1);
    }
    bool ok = false;
    const int value = length.trimmed().toInt(&ok);
    MaxLength = ok ? value : 80;
}
