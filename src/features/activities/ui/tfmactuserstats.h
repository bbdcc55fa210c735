#pragma once

#include "features/activities/ui/tfmactdetailrep.h"

#include <QHash>

/**
 * "User Statistics": for every user of the chosen activities a band, then
 * the user's activities counted by type (all, open, open with alarms,
 * completed), by subject, by activity day or by creation day, each with the
 * user's total and its share ("62.50%"). A to-do counts on its stored day,
 * any other activity on its local day. Users without a name are one user.
 */
class TfmActUserStats final : public TfmBaseActivityRep
{
public:
    TfmActUserStats(QList<ActivityStatRow> rows, QHash<QString, qint64> totals, ActivityStatBreakdown breakdown)
        : m_rows(std::move(rows)), m_totals(std::move(totals)), m_breakdown(breakdown)
    {
    }

    static QString ReportTitle();
    /// `matches` of `total` in per cent as "#,##0.00" with "%", halves away from zero; "0%" for none.
    static QString Share(qint64 matches, qint64 total);

protected:
    void PrintBody() override;

private:
    void printUserBand(const QString &user);
    void printLine(const QString &caption, qint64 total, qint64 matches);
    /// By type: the caption of a part and type; empty for what prints no line.
    static QString typeLineCaption(int part, int actType);
    /// The day a row counts on.
    QDate dayOf(const ActivityStatRow &row) const;

    QList<ActivityStatRow> m_rows;
    QHash<QString, qint64> m_totals;
    ActivityStatBreakdown m_breakdown;
};
