#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

/**
 * Where the pages a query module read ended: per list (a statement with the
 * values it ran with) the last row's number and sort values, so that the
 * page after one already read continues right after that row instead of
 * skipping the rows before it. A few recent lists are kept.
 */
class PageMarks
{
public:
    struct Mark
    {
        QString statement;
        int row = 0;
        QVariantList values;
    };

    /// The mark of `statement` nearest before row `firstRow`; nullptr when none.
    const Mark *Before(const QString &statement, int firstRow) const;
    /// Keeps `mark` in place of one at the same row of the same list.
    void Keep(Mark mark);
    /// Counts the changes of the marks that can change where a window starts.
    quint64 Version() const { return m_version; }

private:
    quint64 m_version = 0;
    QList<Mark> m_marks;
};
