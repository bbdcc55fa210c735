#include "features/profiles/client/nameaddresslines.h"

namespace {

/// Drops leading and trailing blanks and control characters.
QString trimLine(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= u' ')
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= u' ')
        --end;
    return text.mid(begin, end - begin);
}

QString joined(const QString &line, const QString &part)
{
    return trimLine(line + u' ' + part);
}

} // namespace

namespace NameAddressLines {

QString NameLine(const QString &title, const QString &firstName, const QString &middleName, const QString &lastName)
{
    return joined(joined(joined(title, firstName), middleName), lastName);
}

QString Address1Line(const QString &address1)
{
    return trimLine(address1);
}

QString Address2Line(const QString &address2, const QString &aptSuite)
{
    return joined(address2, aptSuite);
}

QString CityLine(const QString &city, const QString &state, const QString &zip, const QString &country)
{
    QString line = city;
    if (!city.isEmpty() && !state.isEmpty())
        line += u',';
    return joined(joined(joined(line, state), zip), country);
}

} // namespace NameAddressLines
