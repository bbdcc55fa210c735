#include "features/activities/ui/tfmactuserstats.h"

#include "platform/timezoneutils.h"
#include "render/renderengine.h"
#include "util/amountrounding.h"
#include "util/stringfuncs.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

// The columns from the left margin: caption, the user's total, the matches, the share; the inner margins of a line.
constexpr double StatWidths[] = {3.0, 1.25, 1.25, 2.0};
constexpr double StatMargins[] = {0.1, 0.05, 0.05, 0.05};
constexpr double StatBandWidth = 7.5;
const QColor StatBandGrey(153, 153, 153);

QString statsText(const char *text)
{
    return QCoreApplication::translate("TfmActUserStats", text);
}

} // namespace

QString TfmActUserStats::ReportTitle()
{
    return statsText("User Statistics");
}

QString TfmActUserStats::Share(qint64 matches, qint64 total)
{
    const qint64 hundredths = total == 0 ? 0 : AmountRounding::DivideRoundAmount(matches * 10000, total);
    return (hundredths == 0 ? QStringLiteral("0") : StringFuncs::FormatCents(hundredths)) + u'%';
}

QString TfmActUserStats::typeLineCaption(int part, int actType)
{
    switch (part) {
    case 2:
        return actType == 0 ? statsText("All Reminders")
            : actType == 1  ? statsText("All Notes")
            : actType == 2  ? statsText("All Mailers")
                            : QString();
    case 3:
        return actType == 0 ? statsText("Open Reminders") : actType == 2 ? statsText("Mailers w/o Response") : QString();
    case 4:
        return statsText("Open Reminders with Alarms");
    case 5:
        return actType == 0 ? statsText("Closed Reminders") : actType == 2 ? statsText("Mailers w/ Response") : QString();
    default:
        return {};
    }
}

QDate TfmActUserStats::dayOf(const ActivityStatRow &row) const
{
    if (m_breakdown == ActivityStatBreakdown::CreateDate)
        return row.createDate;
    return row.isToDo ? row.actDateTime.date() : TimeZoneUtils::UTCToLocal(row.actDateTime).date();
}

void TfmActUserStats::printUserBand(const QString &user)
{
    if (SpaceLeft() < 2 * LineHeight())
        NewPage();
    m_engine->SetFont(Arial(10, Qt::white));
    m_engine->DrawRectangle(false, true, LeftMargin, m_engine->YPos, StatBandWidth, LineHeight(), StatBandGrey);
    const QString captions[] = {user, statsText("Query Results"), statsText("Matches"), statsText("% of Results")};
    double left = LeftMargin;
    for (int column = 0; column < 4; ++column) {
        m_engine->PrintPosition(captions[column], left, StatWidths[column], ColumnJustification::Left);
        left += StatWidths[column];
    }
    m_engine->SetFont(Arial(10));
    NewLine();
}

void TfmActUserStats::printLine(const QString &caption, qint64 total, qint64 matches)
{
    m_engine->SetFont(Arial(9));
    const QString cells[] = {caption, QString::number(total), QString::number(matches), Share(matches, total)};
    double left = LeftMargin;
    for (int column = 0; column < 4; ++column) {
        m_engine->PrintPosition(cells[column], left + StatMargins[column], StatWidths[column] - 2 * StatMargins[column],
                                ColumnJustification::Left);
        left += StatWidths[column];
    }
    NewLine(LineHeight());
}

void TfmActUserStats::PrintBody()
{
    QString user;
    qint64 total = 0;
    for (qsizetype at = 0; at < m_rows.size();) {
        const ActivityStatRow &row = m_rows.at(at);
        if (at == 0 || row.userName != user) {
            if (at > 0)
                NewLine();
            user = row.userName;
            total = m_breakdown == ActivityStatBreakdown::Type ? 0 : m_totals.value(user);
            printUserBand(user);
        }
        switch (m_breakdown) {
        case ActivityStatBreakdown::Type:
            // Part 1 is the user's total; it prints nothing itself.
            if (row.part == 1)
                total = row.count;
            else if (const QString caption = typeLineCaption(row.part, row.actType); !caption.isEmpty() && total != 0)
                printLine(caption, total, row.count);
            ++at;
            break;
        case ActivityStatBreakdown::Subject:
            printLine(row.subject, total, row.count);
            ++at;
            break;
        case ActivityStatBreakdown::ActivityDate:
        case ActivityStatBreakdown::CreateDate: {
            // The rows of one day of the user make one line.
            const QDate day = dayOf(row);
            qint64 sum = 0;
            for (; at < m_rows.size() && m_rows.at(at).userName == user && dayOf(m_rows.at(at)) == day; ++at)
                sum += m_rows.at(at).count;
            printLine(QLocale().toString(day, QStringLiteral("MMM dd, yyyy")), total, sum);
            break;
        }
        }
    }
}
