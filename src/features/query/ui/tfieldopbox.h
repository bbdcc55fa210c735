#pragma once

#include "features/query/model/fieldoperation.h"

#include <QComboBox>

/// The plain drop-down list the operator box is made from.
class TBaseFieldOpBox : public QComboBox
{
    Q_OBJECT

public:
    explicit TBaseFieldOpBox(QWidget *parent = nullptr);
};

/**
 * The operator next to a filter criterion: its data kind decides the
 * operators offered; it reads and sets the chosen operator and writes the
 * criterion's summary line from its caption.
 */
class TFieldOpBox : public TBaseFieldOpBox
{
    Q_OBJECT

public:
    explicit TFieldOpBox(QWidget *parent = nullptr);

    TDataKind DataKind() const { return m_dataKind; }
    /// Refills the list for `kind` (dkCustom leaves it as the owner filled it)
    /// and keeps the chosen caption when the new list offers it.
    void SetDataKind(TDataKind kind);

    TFieldOperation GetFieldOp() const;
    /// Equal stands for Equal to Any (and Not Equal for Not Equal to Any) in a
    /// list that offers only the In Any form; an operator the list lacks
    /// selects the empty item.
    void SetFieldOp(TFieldOperation op);

    int InAnyOldLength() const { return m_inAnyOldLength; }
    void SetInAnyOldLength(int length) { m_inAnyOldLength = length < 0 ? 0 : length; }

    QString Summarize(const QString &fieldName, const QString &value) const;
    QString SummarizeRange(const QString &fieldName, const QString &value1, const QString &toStr,
                           const QString &value2) const;
    QString SummarizeRangeFloat(const QString &fieldName, double value1, double value2, bool allowZero) const;

private:
    QStringList items() const;

    TDataKind m_dataKind = dkString;
    int m_inAnyOldLength = 0;
};
