#pragma once

#include "features/query/model/managertypes.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

class DataSet;
class TfrQueryManager;

/**
 * The levels of a query manager frame as its saved views keep them: the
 * fields of level 1 and the dialog of level 2 written to and read from a
 * view's controls, the filter streams of level 3, and a stored level shown
 * again or run.
 */
class QueryManagerStoredLevels final
{
public:
    explicit QueryManagerStoredLevels(TfrQueryManager &frame) : m_frame(frame) {}

    void WriteLevel1Controls(DataSet &controls, qint64 dialogNo);
    void ReadLevel1Controls(DataSet &controls);
    void WriteLevel2Controls(DataSet &controls, qint64 dialogNo);
    void ReadLevel2Controls(DataSet &controls);
    void SetLevel3Streams(const QList<QByteArray> &streams);
    /// Shows the stored `level` (its filter, no result) or runs it.
    void RunStoredLevel(TTabLevel level, bool runQuery);

private:
    TfrQueryManager &m_frame;
};
