// The statistics and travel history of the profiles the profile manager found, from the Reports menu: the profile
// report dialog kept on the current results, the report in the main window's area and its pages saved as a PDF,
// whose counts and totals are those of the agency's database.

#include "agentsday.h"

#include "data/numberformat.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>

using namespace journey;

namespace {

// The profiles the level 1 filter finds: last names starting as the client's.
const QString FoundProfiles = QStringLiteral("from PROFILE P where P.LASTNAME starting with :LAST");

// Binds :LAST for FoundProfiles and for the bookings query below. It takes the first four
// characters, so a last name "Smithson" would bind "Smit", and a shorter name is bound whole. The
// prefix must select the same profiles as the manager's level 1 filter, or the database counts and
// the report would cover different clients.
QList<std::pair<QString, QVariant>> foundNames()
{
    return {{QStringLiteral("LAST"), Client.lastName.left(4)}};
}

// The report a menu item opens over the found results, through the dialog kept on the current results.
QWidget *openOverFound(Day &day, const QStringList &menu, const QString &title, const QString &report)
{
    bool keptCurrent = false;
    // The flag is captured by reference because it is read after the dialog has gone, while the
    // title is copied into the handler. Registration comes before the menu choice, which brings
    // the dialog up.
    whenDialog(QStringLiteral("fmProfListDialog"), [&keptCurrent, title](QWidget *options) {
        keptCurrent = child<QRadioButton>(options, QStringLiteral("rbCurrentView"))->isChecked();
        EXPECT_EQ(child<QLabel>(options, QStringLiteral("lRepName"))->text(), title);
        click(child<QPushButton>(options, QStringLiteral("bOK")));
    });
    choose(*day.main, menu);
    QWidget *window = waitForShown(report);
    EXPECT_TRUE(keptCurrent) << "the dialog offers the current results first";
    // When the report never showed, the conditional yields null instead of calling parentWidget()
    // on nothing, and the check fails. The null window is still returned, so callers assert on it
    // before they use it.
    EXPECT_NE(window ? qobject_cast<QMdiSubWindow *>(window->parentWidget()) : nullptr, nullptr)
        << "the report opens in the main window's area";
    return window;
}

// The text of a saved PDF with each printed line kept as one line, its cells in their columns.
QString pdfLines(const QString &file)
{
    QProcess reader;
    // With -layout the tool keeps the page's columns side by side, which hasRow needs to find
    // neighbouring cells, and the last "-" sends the text to standard output instead of a file.
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    // The wait also answers false when the program could not be started or runs longer than 30
    // seconds. Both cases, like a non-zero exit code, give a null string, in which the row checks
    // then find nothing.
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0)
        return QString();
    return QString::fromUtf8(reader.readAllStandardOutput());
}

// The cells of one printed row, however the reader spaces them.
bool hasRow(const QString &text, const QStringList &cells)
{
    // Cells are escaped so that the points, percent signs and brackets in them match literally,
    // then joined by \s+. The cells {"A", "1.5"} become A\s+1\.5, which matches "A     1.5" but
    // not "A 125". The cells must follow one another in the given order with nothing but white
    // space between them, so a column left out of the list makes the match fail.
    QStringList escaped;
    for (const QString &cell : cells)
        escaped << QRegularExpression::escape(cell);
    return text.contains(QRegularExpression(escaped.join(QStringLiteral("\\s+"))));
}

} // namespace

TEST_F(Journey, the_referred_by_statistics_count_the_found_profiles_by_their_referred_by_in_the_saved_pdf)
{
    Day day;
    QWidget *manager = profileManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_GE(findClientInLevel1(manager), 0);
    const int found = child<QAbstractItemView>(manager, QStringLiteral("gResults"))->model()->rowCount();
    // Ties the window to the database: the grid must hold as many rows as the query counts, so
    // that found can serve below both as an expected cell and as the divisor of the percentage.
    ASSERT_EQ(value(QStringLiteral("select count(*) ") + FoundProfiles, foundNames()).toInt(), found);
    // There is no ORDER BY, so with several referred-bys among the found profiles the database
    // decides which one comes back. The count and the row checked below are then those of that one
    // value.
    const QString referredBy =
        value(QStringLiteral("select first 1 P.REFERREDBY ") + FoundProfiles + QStringLiteral(" and P.REFERREDBY > ''"),
              foundNames())
            .toString();
    // A value here also proves that the query met at least one found profile, so found is not zero
    // when it divides below.
    ASSERT_FALSE(referredBy.isEmpty()) << "the global modify gave the client a referred-by";
    // Both sides are put in upper case, so spellings that differ only in case are counted
    // together. The :REF binding is added to the :LAST one that FoundProfiles needs.
    const int matches = value(QStringLiteral("select count(*) ") + FoundProfiles
                                  + QStringLiteral(" and upper(P.REFERREDBY) = upper(:REF)"),
                              foundNames() + QList<std::pair<QString, QVariant>>{{QStringLiteral("REF"), referredBy}})
                            .toInt();

    QWidget *report = openOverFound(day,
                                    {QStringLiteral("Reports"), QStringLiteral("Profile Reports"),
                                     QStringLiteral("Statistics"), QStringLiteral("Referred By Statistics")},
                                    QStringLiteral("Referred By Statistics"), QStringLiteral("fmProfReferredByStat"));
    ASSERT_NE(report, nullptr);
    const QString pdf = saveReportAsPdf(report, QStringLiteral("kv-journey-referred-by-statistics"));
    ASSERT_FALSE(pdf.isEmpty());
    const QString text = pdfLines(pdf);
    QFile::remove(pdf);
    EXPECT_TRUE(hasRow(text, {QStringLiteral("Referred By"), QStringLiteral("Profile Count"), QStringLiteral("Matches"),
                              QStringLiteral("% of Results")}))
        << text.toStdString();
    // The share is worked out in hundredths of a percent with integers and cut off, not rounded: 1
    // match in 3 gives 10000 / 3 = 3333, shown as 33.33%, and 2 in 3 gives 6666, shown as 66.66%.
    // Multiplying before dividing keeps the two decimals, and the cast to qint64 keeps the product
    // from overflowing an int.
    EXPECT_TRUE(hasRow(text, {referredBy, QString::number(found), QString::number(matches),
                              FormatScaled(qint64(matches) * 10000 / found, 2) + u'%'}))
        << text.toStdString();

    click(child<QToolButton>(report, QStringLiteral("SBDone")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmProfReferredByStat")));
}

TEST_F(Journey, the_travel_history_summary_totals_the_found_clients_invoiced_bookings_in_the_saved_pdf)
{
    Day day;
    QWidget *manager = profileManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_GE(findClientInLevel1(manager), 0);
    // What the clients were invoiced, voided bookings left out, in hundredths.
    const QString booked = QStringLiteral(
        "select coalesce(sum(%1), 0) from PROFILE P join INVOICE I on I.CLIENT_LINKNO = P.PROFILENO "
        "join BOOKING B on B.INVOICE_LINKNO = I.INVOICENO where P.LASTNAME starting with :LAST "
        "and P.PROFILETYPE_LINKCODE in ('I', 'C') and B.CLIENTPAYSTATUS_LINKCODE <> 'V'");
    const qint64 fare = value(booked.arg(QStringLiteral("B.TOTALFARE")), foundNames()).toLongLong();
    // Each tax needs its own coalesce, because a null in an addition makes the whole result null:
    // 500 + null is null, and sum would then skip that booking's other taxes too.
    const qint64 tax = value(booked.arg(QStringLiteral("coalesce(B.TAX1AMT, 0) + coalesce(B.TAX2AMT, 0) + "
                                                       "coalesce(B.TAX3AMT, 0) + coalesce(B.TAX4AMT, 0)")),
                             foundNames())
                           .toLongLong();
    const qint64 commission = value(booked.arg(QStringLiteral("B.COMMAMT")), foundNames()).toLongLong();
    // Without a fare the totals row would be compared with zeros and prove little about the sums.
    ASSERT_GT(fare, 0) << "the client's invoice of the booking steps";

    QWidget *report = openOverFound(day,
                                    {QStringLiteral("Reports"), QStringLiteral("Profile Reports"),
                                     QStringLiteral("Travel History Report"), QStringLiteral("Summary")},
                                    QStringLiteral("Travel History Summary Report"),
                                    QStringLiteral("fmProfTravelHistorySumRep"));
    ASSERT_NE(report, nullptr);
    const QString pdf = saveReportAsPdf(report, QStringLiteral("kv-journey-travel-history-summary"));
    ASSERT_FALSE(pdf.isEmpty());
    const QString text = pdfLines(pdf);
    QFile::remove(pdf);
    EXPECT_TRUE(text.contains(Client.lastName)) << text.toStdString();
    // The total fare includes the taxes, so the first amount expected is the fare without them. A
    // fare of 10000 with 1500 tax gives 8500, 1500 and 10000 hundredths, the first two adding up
    // to the third, with the commission after them.
    EXPECT_TRUE(hasRow(text, {QStringLiteral("Grand Total:"), FormatCents(fare - tax), FormatCents(tax),
                              FormatCents(fare), FormatCents(commission)}))
        << text.toStdString();

    click(child<QToolButton>(report, QStringLiteral("SBDone")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmProfTravelHistorySumRep")));
}
