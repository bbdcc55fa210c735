#pragma once

#include "features/rescards/ui/tfrbaserescard.h"

class QPlainTextEdit;

/**
 * A res card tab that edits one text column of the res card row in a memo:
 * loading shows the column, writing stores the memo's text, clearing empties
 * it, read-only mode locks it, and any edit marks the res card changed.
 */
class TfrResRemarksMemo : public TfrBaseRescard
{
    Q_OBJECT

public:
    TfrResRemarksMemo(const QString &column, const char *memoName, QWidget *parent);

    QPlainTextEdit *Memo() const { return m_memo; }

    void LoadFrameFromData() override;
    void WriteFrameToData() override;

protected:
    void SetControlsReadOnly(bool readOnly) override;
    void SetColors(const QColor &color) override;
    void ClearFrame() override;

private:
    QString m_column;
    QPlainTextEdit *m_memo = nullptr;
};

/// The Agent Remarks tab: the trip notes (AGENTREMARKS).
class TfrResAgentRem : public TfrResRemarksMemo
{
    Q_OBJECT

public:
    explicit TfrResAgentRem(QWidget *parent = nullptr);
    QPlainTextEdit *mmTripNotes = nullptr;
};

/// The Client Feedback tab (CLIENTFEEDBACK).
class TfrResClientFeedback : public TfrResRemarksMemo
{
    Q_OBJECT

public:
    explicit TfrResClientFeedback(QWidget *parent = nullptr);
    QPlainTextEdit *mmClientRemarks = nullptr;
};
