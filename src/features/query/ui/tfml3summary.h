#pragma once

#include "ui/tfmksbase.h"

class QPlainTextEdit;
class QPushButton;
class TManagerQueryBuffer;
class TStreamList;

/// The comment lines of every level-3 filter of a list, each under its numbered heading.
class TfmL3Summary : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmL3Summary(QWidget *parent = nullptr);

    QPlainTextEdit *mmSummary = nullptr;
    QPushButton *btnOK = nullptr;

    /// Fills the memo from `streams` (none: an empty memo), each loaded into `buffer`.
    void FillSummary(const TStreamList *streams, TManagerQueryBuffer &buffer);
    /// FillSummary, then the window modally.
    void Summarize(const TStreamList *streams, TManagerQueryBuffer &buffer);
};

/// The text of a manager's statement, read-only.
class TfmViewSQL : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmViewSQL(QWidget *parent = nullptr);

    QPlainTextEdit *memSQL = nullptr;
    QPushButton *btnClose = nullptr;

    void SetSQL(const QStringList &lines);
    QStringList GetSQL() const;
};
