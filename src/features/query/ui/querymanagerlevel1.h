#pragma once

#include "features/query/model/managertypes.h"

#include <QPointer>

class QObject;
class QWidget;
class TfrQueryManager;

/**
 * The level-1 filter of a query manager frame: what its fields do while the
 * user types (a quick query after a pause, the result closed on a change,
 * Find and Reset), only for the frame in front and never while a query runs
 * or the fields load; and the field that had the focus, given it back after
 * a query.
 */
class QueryManagerLevel1 final
{
public:
    explicit QueryManagerLevel1(TfrQueryManager &frame) : m_frame(frame) {}

    void MarkChanged();
    void QuickQueryChange(QObject *sender);
    void ValueChange();
    void FilterChange(QObject *sender);
    void FindClick();
    void ResetClick();
    void SaveFocusedControl();
    void RestoreFocusedControl();

private:
    /// The level-1 frame is loading its fields.
    bool loading() const;

    TfrQueryManager &m_frame;
    QPointer<QWidget> m_focusedControl;
    int m_focusedControlCharIndex = -1;
    TTabLevel m_focusedControlTabLevel = ptNone;
};
