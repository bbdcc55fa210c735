// The stored fares of an Amadeus PNR as the terminal displays them.

#include "features/pnrimport/client/amadeusfares.h"

#include "features/pnrimport/client/gdsimporters.h"
#include "features/pnrimport/client/pnrimportfuncs.h"
#include "features/rescards/model/pnr/tstoredfare.h"
#include "util/stringfuncs.h"

#include <QCoreApplication>

#include <algorithm>

using PNRImportFuncs::Columns;
using PNRImportFuncs::DecimalRounding;

namespace {

// Shares the "GdsImporters" translation context with the other import texts.
QString amadeusFareText(const char *text)
{
    return QCoreApplication::translate("GdsImporters", text);
}

} // namespace

// Creates the container on first use, so the importer's StoredFare is not created here when no
// fare display was parsed; AssignStoredFares tests for that.
TStoredFare &AmadeusStoredFareDisplays::storedFare()
{
    if (!m_import.StoredFare)
        m_import.StoredFare = std::make_unique<TStoredFare>();
    return *m_import.StoredFare;
}

// Asks for the displays 1, 2 and so on up to TicketNo, which must be counted beforehand, and stops
// at the first answer that is a list. With no tickets, display 1 alone is asked for. Fares are
// stored by ParseTSTDisplay as a side effect of each fetch.
void AmadeusStoredFareDisplays::ImportStoredFares()
{
    const auto fetch = [this](int n, QStringList &list) {
        const QString command = QStringLiteral("TQT/T") + QString::number(n);
        if (m_import.Logging())
            m_import.AddToLog(command);
        return ParseTSTDisplay(m_import.SendHostCommandLines(command), list);
    };
    QStringList tstList;
    bool isList = false;
    int n = 1;
    if (m_import.TicketNo > 0) {
        for (n = 1; n <= m_import.TicketNo; ++n) {
            isList = fetch(n, tstList);
            if (isList)
                break;
        }
    } else {
        isList = fetch(1, tstList);
        n = 1;
    }
    if (!isList || tstList.isEmpty())
        return;
    if (m_import.Logging())
        m_import.AddToLog(amadeusFareText("TSTNo List: ") + tstList.join(QStringLiteral("\r\n")));
    for (const QString &entry : std::as_const(tstList)) {
        bool ok = false;
        // Takes the numbers above the last one requested, in rising order. If display 2 answered
        // with a list of 1 and 3, 1 is passed over because it was already requested, and 3 is
        // fetched.
        const int a = entry.toInt(&ok);
        if (!ok || a <= n)
            continue;
        QStringList ignored;
        fetch(a, ignored);
        n = a;
    }
}

bool AmadeusStoredFareDisplays::ParseTSTDisplay(const QStringList &lines, QStringList &tstList)
{
    // Tells three kinds of answer apart: nothing usable, a list of numbers, or one fare. Both the
    // first and the last return false, so false does not mean failure.
    if (lines.isEmpty() || (lines.size() == 1 && lines.first().isEmpty())) {
        m_import.AddToLog(amadeusFareText("No Stored Fare Found!"));
        return false;
    }
    const auto deletedRecords = [](const QString &line) { return line.contains(u"DELETED TST RECORDS MAY EXIST"); };
    if (std::any_of(lines.cbegin(), lines.cend(), deletedRecords)) {
        // The first line is the heading. A line such as "3.SMITH" gives "3"; when the part before
        // the dot is no number, its digits are used, and duplicates are dropped.
        for (qsizetype i = 1; i < lines.size(); ++i) {
            QString number = lines[i].section(u'.', 0, 0).trimmed();
            bool ok = false;
            number.toInt(&ok);
            if (!ok)
                number = StringFuncs::DigitsOnly(number);
            if (!number.isEmpty() && !tstList.contains(number))
                tstList.append(number);
        }
        return true;
    }
    if (!lines.first().contains(QStringLiteral("TST")) || lines.first() == u"NO ACTIVE TST") {
        m_import.AddToLog(amadeusFareText("No Stored Fare Found!"));
        return false;
    }
    auto added = std::make_unique<TAmadeusStoredFare>();
    // The reference stays valid after the move, since the list takes over the pointer and the
    // object stays in place. A display that ends early therefore still leaves an entry with what
    // was read.
    TAmadeusStoredFare &fare = *added;
    storedFare().StoredFares.append(std::move(added));
    const auto amount = [](const QString &text) { return PNRImportFuncs::HundredthsOrZero(text, DecimalRounding::HalfAwayFromZero); };

    qsizetype at = lines.value(2).startsWith(QStringLiteral("   ")) ? 2 : 3;
    for (; at < lines.size(); ++at) {
        QString line = lines[at];
        // A second character that is not blank ends the passenger lines and starts the itinerary.
        if (line.size() > 2 && line[1] != u' ')
            break;
        while (line.contains(u'.')) {
            line.remove(0, line.indexOf(u'.') + 1);
            const qsizetype next = line.indexOf(u'.');
            // Cuts off the digit before the next dot: "1.SMITH/JOHN 2.SMITH/MARY" yields
            // "SMITH/JOHN" and then "SMITH/MARY".
            const QString name = next >= 0 ? line.left(std::max<qsizetype>(next - 1, 0)).trimmed() : line.trimmed();
            if (!fare.Passengers.isEmpty())
                fare.Passengers += u',';
            fare.Passengers += name;
        }
    }
    for (; at < lines.size() && !lines[at].contains(QStringLiteral("FARE")); ++at) {
        const QString &line = lines[at];
        const QStringView city = PNRImportFuncs::ColumnsView(line, 6, 3).trimmed();
        // Builds city pairs that ImportAirSegments can search. NYC, then LON, then PAR with a
        // blank second character gives "NYC", "NYCLON,LON" and at last "NYCLON,LONPAR".
        if (fare.Itinerary.isEmpty())
            fare.Itinerary = city.toString();
        else if (line.size() > 1 && line[1] == u' ')
            fare.Itinerary.append(city);
        else
            fare.Itinerary.append(city).append(u',').append(city);
        const QStringView airline = PNRImportFuncs::ColumnsView(line, 10, 2).trimmed();
        if (!fare.Airlines.isEmpty() && !airline.isEmpty())
            fare.Airlines += u',';
        fare.Airlines.append(airline);
    }
    if (at >= lines.size())
        return false;
    fare.Fare = amount(lines[at].mid(11));
    ++at;
    // When an EQUIV line follows the fare, its amount replaces the one just read.
    if (at < lines.size() && lines[at].contains(QStringLiteral("EQUIV"))) {
        fare.Fare = amount(lines[at].mid(11));
        ++at;
    }
    for (; at < lines.size() && !lines[at].contains(QStringLiteral("TOTAL")); ++at) {
        QString line = lines[at];
        // One line can hold several taxes. The columns count from just after "TX", so the text is
        // cut to the next "TX" before the next round.
        while (line.contains(QStringLiteral("TX"))) {
            line.remove(0, 2);
            auto tax = std::make_unique<TaxRecord>();
            tax->Amount = amount(Columns(line, 10, 9));
            tax->Code = Columns(line, 20, 2);
            fare.TaxList.append(std::move(tax));
            const qsizetype next = line.indexOf(QStringLiteral("TX"));
            if (next < 0)
                break;
            line.remove(0, next);
        }
    }
    if (at < lines.size())
        fare.Total = amount(Columns(lines[at], 12, 12));
    return false;
}
