#include "features/suppliers/client/tidewirefuncs.h"

#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/rescards/model/pnr/tvendorinfo.h"
#include "features/suppliers/client/converterparts.h"
#include "features/suppliers/client/supplierxmlnode.h"
#include "features/suppliers/client/tidewirerequests.h"
#include "util/amountrounding.h"
#include "util/filefuncs.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QRegularExpression>
#include <QStringList>

namespace {

using ConverterParts::tr;

QDate dateOf(const QString &text, qsizetype length, int dayAt, int monthAt, int yearAt, int yearLength, int century)
{
    if (text.size() != length)
        return {};
    bool dayOk = false, monthOk = false, yearOk = false;
    const int day = text.mid(dayAt, 2).toInt(&dayOk);
    const int month = text.mid(monthAt, 2).toInt(&monthOk);
    const int year = text.mid(yearAt, yearLength).toInt(&yearOk);
    if (!dayOk || !monthOk || !yearOk)
        return {};
    const QDate date(century + year, month, day);
    return date.isValid() ? date : QDate();
}

bool allDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString codeText(int code, std::initializer_list<const char *> texts)
{
    if (code < 1 || code > int(texts.size()))
        return {};
    return tr(*(texts.begin() + code - 1));
}

} // namespace

namespace TidewireFuncs {

qint64 AmountToCents(const QString &text)
{
    QString value = text.trimmed();
    value.remove(u'$');
    value.remove(u',');
    if (value.isEmpty())
        return 0;
    const qsizetype point = value.indexOf(u'.');
    if (point < 0) {
        bool ok = false;
        const qint64 whole = value.toLongLong(&ok);
        return ok ? whole : 0;
    }
    const QString whole = value.left(point);
    const QString fraction = value.mid(point + 1);
    // A decimal text counts only when it is a plain positive number.
    if ((!whole.isEmpty() && !allDigits(whole)) || (!fraction.isEmpty() && !allDigits(fraction))
        || (whole.isEmpty() && fraction.isEmpty()) || whole.size() > 15)
        return 0;
    const QString digits = fraction.left(15);
    qint64 scale = 1;
    for (qsizetype i = 0; i < digits.size(); ++i)
        scale *= 10;
    const qint64 units = whole.isEmpty() ? 0 : whole.toLongLong();
    const qint64 parts = digits.isEmpty() ? 0 : digits.toLongLong();
    if (units == 0 && parts == 0)
        return 0;
    // Whole hundredths of units + parts / scale, halves to the even neighbour.
    return units * 100 + AmountRounding::DivideNearestEven(parts * 100, scale);
}

QDate MMDDYYYYToDate(const QString &text)
{
    return dateOf(text, 8, 2, 0, 4, 4, 0);
}

QDate DDMMYYYYToDate(const QString &text)
{
    return dateOf(text, 8, 0, 2, 4, 4, 0);
}

QDate DDMMYYToDate(const QString &text)
{
    return dateOf(text, 6, 0, 2, 4, 2, 2000);
}

int TextToInt(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

QDateTime AddHHMMTime(const QString &text, const QDateTime &date)
{
    if (text.isEmpty())
        return date;
    bool hourOk = false, minuteOk = false;
    const int hour = text.left(2).toInt(&hourOk);
    const int minute = text.mid(2, 2).toInt(&minuteOk);
    if (text.size() != 4 || !hourOk || !minuteOk || hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return {};
    return date.addSecs(hour * 3600 + minute * 60);
}

QString SelectNodeText(const SupplierXmlNode &node, const QString &path)
{
    const SupplierXmlNode *selected = node.select(path);
    return selected ? selected->text() : QString();
}

QString GetNodeAttribute(const SupplierXmlNode *node, const QString &name)
{
    return node ? node->attribute(name) : QString();
}

void AddProviderSegment(TPnrProvider &provider)
{
    TPnrSegment &segment = provider.Segments.add();
    segment.StartDateTime = QDateTime(provider.StartDate, provider.StartTime.isValid() ? provider.StartTime : QTime(0, 0));
    segment.StartCityCode = provider.DepCityCode;
    segment.StartCityName = provider.DepCityName;
    segment.EndDateTime = QDateTime(provider.EndDate, provider.EndTime.isValid() ? provider.EndTime : QTime(0, 0));
    segment.EndCityCode = provider.ArrCityCode;
    segment.EndCityName = provider.ArrCityName;
}

void SetDatesFromProviders(TPnrReservation &reservation)
{
    QDate start;
    QDate end;
    for (const TPnrProvider &provider : reservation.Providers) {
        if (!start.isValid() || (provider.StartDate.isValid() && provider.StartDate < start))
            start = provider.StartDate;
        if (provider.EndDate.isValid() && (!end.isValid() || provider.EndDate > end))
            end = provider.EndDate;
    }
    reservation.StartDate = start;
    reservation.EndDate = end;
}

void FillBookingStatus(QString &bookingStatus, const QString &status)
{
    if (!bookingStatus.isEmpty())
        return;
    for (const QString &known : {pnrStatusConfirmed(), pnrStatusQuoted(), pnrStatusCancelled()}) {
        if (status == known)
            bookingStatus = known;
    }
}

void AddPassengersFromList(const QString &text, TPnrRescard &rescard)
{
    const QString list = QString(text).replace(u';', u',');
    const auto isBlank = [](QChar c) { return c.unicode() <= u' '; };
    qsizetype at = 0;
    while (at < list.size()) {
        while (at < list.size() && (isBlank(list.at(at)) || list.at(at) == u','))
            ++at;
        if (at >= list.size())
            break;
        QString item;
        if (list.at(at) == u'"') {
            // A quoted item keeps its blanks; a doubled quote stands for one.
            for (++at; at < list.size(); ++at) {
                if (list.at(at) == u'"') {
                    if (at + 1 < list.size() && list.at(at + 1) == u'"') {
                        item += u'"';
                        ++at;
                        continue;
                    }
                    ++at;
                    break;
                }
                item += list.at(at);
            }
        } else {
            while (at < list.size() && !isBlank(list.at(at)) && list.at(at) != u',')
                item += list.at(at++);
        }
        if (item.isEmpty())
            continue;
        TPnrPassenger &passenger = rescard.Passengers.add();
        passenger.PassNo = -1;
        passenger.Name = item;
        const qsizetype slash = item.indexOf(u'/');
        passenger.LastName = slash < 0 ? QString() : item.left(slash);
        passenger.FirstName = slash < 0 ? item : item.mid(slash + 1);
    }
}

bool MatchReservationVendor(TPnrReservation &reservation)
{
    TidewireVendorResolver *resolver = TidewireVendorResolver::Instance();
    if (!resolver)
        return false;
    TVendorInfo info;
    info.ClearFields(2);
    info.VendorID = reservation.VendorCode;
    info.VendorName = reservation.VendorName;
    info.TidewireNo = reservation.TidewireProv;
    if (!resolver->FindPNRVendor(info))
        return false;
    reservation.VendorNo = info.VendorNo;
    reservation.VendorName = info.VendorName;
    reservation.VendorCode = info.VendorID;
    return true;
}

QString GetGenericLogonPost(const TidewireUserRec &login)
{
    return TidewireRequests::TBaseGenericPostObject::GetLogonPost(URLEncode(login.LoginName), URLEncode(login.Password),
                                                                  URLEncode(login.AccountNo), URLEncode(login.Misc));
}

QString ReplaceAll(const QString &text, const QString &search, const QString &replacement)
{
    if (search.isEmpty())
        return text;
    QString result = text;
    result.replace(search, replacement, Qt::CaseSensitive);
    return result;
}

QString CleanRemarks(const QString &text)
{
    QString result = text;
    result.remove(QStringLiteral("&lt;SUP&gt;"), Qt::CaseInsensitive);
    result.remove(QStringLiteral("&lt;/SUP&gt;"), Qt::CaseInsensitive);
    result.replace(QStringLiteral("&amp;"), QStringLiteral("and"), Qt::CaseInsensitive);
    return result;
}

QString ExtractSection(const QString &text, const QString &name)
{
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    QString section;
    bool inside = false;
    const QString closing = u'/' + name;
    for (const QString &line : lines) {
        if (!inside && line.contains(name))
            inside = true;
        if (!inside)
            continue;
        section += line;
        if (line.contains(closing))
            break;
    }
    return section;
}

QString UnescapeAndCut(const QString &text, const QString &tag)
{
    QString result = text;
    result.remove(QStringLiteral("&#13;&#10;"));
    result.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    result.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    result.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    result.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    result.remove(QChar(0x00AE));
    const qsizetype opening = result.indexOf(u'<' + tag);
    if (opening > 0)
        result.remove(0, opening);
    const QString closing = QStringLiteral("</") + tag + u'>';
    const qsizetype end = result.indexOf(closing);
    if (end >= 0)
        result.truncate(end + closing.size());
    else
        result.truncate(closing.size() - 1);
    return result;
}

QString ExtractTagLines(const QString &text, const QString &tag, bool &marked)
{
    marked = false;
    const QString opening = u'<' + tag.toUpper() + u'>';
    const QString closing = QStringLiteral("</") + tag.toUpper() + u'>';
    QString collected;
    bool inside = false;
    for (const QString &line : text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        const QString upper = line.toUpper();
        if (upper.contains(QLatin1String("GETTIDEWIREXML")))
            marked = true;
        if (!inside && upper.contains(opening))
            inside = true;
        if (!inside)
            continue;
        collected += line;
        if (upper.contains(closing)) {
            const QString all = collected.toUpper();
            const qsizetype start = all.indexOf(opening);
            const qsizetype end = all.indexOf(closing, start) + closing.size();
            return collected.mid(start, end - start);
        }
    }
    return collected;
}

QString URLEncode(const QString &text)
{
    static const QByteArray kept = QByteArrayLiteral("!$'()*-.@_");
    QString encoded;
    for (const char byte : text.toUtf8()) {
        const uchar c = uchar(byte);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || kept.contains(char(c)))
            encoded += QLatin1Char(char(c));
        else if (c == ' ')
            encoded += u'+';
        else
            encoded += u'%' + QString::number(c, 16).toUpper().rightJustified(2, u'0');
    }
    return encoded;
}

QString CabinClassText(int code)
{
    return codeText(code, {QT_TRANSLATE_NOOP("TidewireFuncs", "First Class"), QT_TRANSLATE_NOOP("TidewireFuncs", "Business Class"),
                           QT_TRANSLATE_NOOP("TidewireFuncs", "Economy"), QT_TRANSLATE_NOOP("TidewireFuncs", "Premium Economy")});
}

QString SeatTypeText(int code)
{
    return codeText(code, {QT_TRANSLATE_NOOP("TidewireFuncs", "Aisle"), QT_TRANSLATE_NOOP("TidewireFuncs", "Window")});
}

QString SpecialMealText(int code)
{
    return codeText(code, {QT_TRANSLATE_NOOP("TidewireFuncs", "Diabetic"), QT_TRANSLATE_NOOP("TidewireFuncs", "Fruit Plate"),
                           QT_TRANSLATE_NOOP("TidewireFuncs", "Hindu"), QT_TRANSLATE_NOOP("TidewireFuncs", "Kosher"),
                           QT_TRANSLATE_NOOP("TidewireFuncs", "Low Cholestrol"), QT_TRANSLATE_NOOP("TidewireFuncs", "Low Calorie"),
                           QT_TRANSLATE_NOOP("TidewireFuncs", "Low Sodium"), QT_TRANSLATE_NOOP("TidewireFuncs", "Muslim"),
                           QT_TRANSLATE_NOOP("TidewireFuncs", "Seafood"), QT_TRANSLATE_NOOP("TidewireFuncs", "Vegetarian")});
}

QString CarSizeText(int code)
{
    return codeText(code, {QT_TRANSLATE_NOOP("TidewireFuncs", "Sub Compact"), QT_TRANSLATE_NOOP("TidewireFuncs", "Compact"),
                           QT_TRANSLATE_NOOP("TidewireFuncs", "Mid-Size"), QT_TRANSLATE_NOOP("TidewireFuncs", "Full-Size"),
                           QT_TRANSLATE_NOOP("TidewireFuncs", "Mini-Van"), QT_TRANSLATE_NOOP("TidewireFuncs", "Luxury"),
                           QT_TRANSLATE_NOOP("TidewireFuncs", "Utility Vehicle")});
}

QString EscortedText(int code)
{
    return codeText(code, {QT_TRANSLATE_NOOP("TidewireFuncs", "Escorted"), QT_TRANSLATE_NOOP("TidewireFuncs", "Non-Escorted")});
}

QString SaveBookingXmlCopy(const QString &text, const QString &documentsFolder)
{
    const QDir folder(documentsFolder + QStringLiteral("/Tidewire"));
    if (documentsFolder.isEmpty() || !folder.exists())
        return {};
    // To the millisecond: two bookings received within one second keep two copies.
    const QString path = folder.filePath(QStringLiteral("twXML") + QDateTime::currentDateTime().toString(QStringLiteral("MMddHHmmsszzz"))
                                         + QStringLiteral(".xml"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // A booking holds the client's data: its owner alone reads it.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write((text + u'\n').toUtf8());
    return file.commit() ? path : QString();
}

QString SaveBookingXmlCopy(const QString &text)
{
    return SaveBookingXmlCopy(text, GetProductDocumentsFolder());
}

int CheckSecureProvider(const TWProviderRec &LP)
{
    const QString scheme = LP.URL.left(6).toUpper();
    if (scheme == QLatin1String("HTTPS:"))
        return 1;
    // The agency trusts a marked plain address enough to open it unasked, but logins and cards
    // still never go over plain http.
    if (scheme == QLatin1String("*HTTP:"))
        return 2;
    SecureSiteQuestion *question = SecureSiteQuestion::Instance();
    return question ? question->Ask(LP, LP.XMLImportInd == 1) : 0;
}

QString SmokingText(const QString &code)
{
    if (code == QLatin1String("X"))
        return tr("Smoking");
    if (code == QLatin1String("N"))
        return tr("Non-Smoking");
    if (code == QLatin1String("U"))
        return tr("Unknown");
    return {};
}

} // namespace TidewireFuncs
