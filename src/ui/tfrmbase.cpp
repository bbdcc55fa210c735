#include "ui/tfrmbase.h"

#include "ui/formtexts.h"

TfrmBase::TfrmBase(QWidget *parent)
    : QFrame(parent)
{
}

void TfrmBase::Translate()
{
}

void TfrmBase::LoadTranslations(const QString &overrideFormName)
{
    const QString formName = overrideFormName.isEmpty() ? objectName() : overrideFormName;
    for (const FormTextRow &row : FormTexts::RowsOf(formName)) {
        if (row.objectName.compare(objectName(), Qt::CaseInsensitive) == 0
            || row.objectName.compare(formName, Qt::CaseInsensitive) == 0)
            continue;
        FormTexts::ApplyRow(this, row, formName);
    }
}
