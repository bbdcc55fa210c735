#include "ui/filterprofileedit.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"

TFilterProfileEdit::TFilterProfileEdit(const QStringList &typeParams, QWidget *parent)
    : TVLComboEdit(parent), m_typeParams(typeParams)
{
}

void TFilterProfileEdit::SetControlValue(const QString &txtValue, qint64 numValue)
{
    if (numValue > 0)
        setResolved(txtValue, numValue);
    else
        SetText(QString());
}

void TFilterProfileEdit::SetProfileNameAndNo(const QString &name, qint64 profileNo)
{
    SetControlValue(name, profileNo);
}

void TFilterProfileEdit::SetProfileNo(qint64 profileNo)
{
    if (profileNo <= 0) {
        SetText(QString());
        return;
    }
    if (!Dataset()) {
        setResolved(QString::number(profileNo), profileNo);
        return;
    }
    PrepareQuery(profileNo);
    if (RunQuery()) {
        const QString name = QueryRows()->fieldByName(QStringLiteral("NAME")).asString();
        CloseQuery();
        setResolved(name, profileNo);
        return;
    }
    CloseQuery();
    SetText(QString::number(profileNo));
}

void TFilterProfileEdit::PrepareQuery(qint64 value)
{
    TVLComboEdit::PrepareQuery(value);
    if (value != 0) {
        setParam(QStringLiteral("LookupValue"), value);
    } else {
        if (!text().isEmpty())
            setParam(QStringLiteral("Name"), text().toUpper());
        setParam(QStringLiteral("MaxRows"), MaxListRows + 1);
    }
    for (const QString &param : std::as_const(m_typeParams))
        setParam(param, 1);
}

QString TFilterProfileEdit::GetItemText()
{
    DataSet *rows = QueryRows();
    return rows ? rows->fieldByName(QStringLiteral("NAME")).asString() : QString();
}

void TFilterProfileEdit::AcceptRecord()
{
    DataSet *rows = QueryRows();
    setResolved(rows->fieldByName(QStringLiteral("NAME")).asString(),
                rows->fieldByName(QStringLiteral("PROFILENO")).asLargeInt());
}

void TFilterProfileEdit::ResolveText()
{
    if (!Dataset() || text().isEmpty()) {
        setInvalid(!text().isEmpty());
        return;
    }
    PrepareQuery(0);
    if (!DropDownList())
        setInvalid(true);
}
