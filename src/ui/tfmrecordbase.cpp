/*
 * Edits one dataset row in a modal dialog. Both entry points store the new flag and the dataset,
 * prepare the controls and run the dialog; once accepted, SaveToDataSet() appends or edits the
 * row, writes the controls into it and posts. FormCloseQuery() offers the same save when the form
 * is closed with changes. The row steps are virtual, so a descendant can replace one and keep the
 * order. The dataset is borrowed and must stay alive while the dialog uses it.
 */
#include "ui/tfmrecordbase.h"

#include "data/dataset/dataset.h"
#include "data/dataset/dataseterror.h"
#include "ui/editcontrols.h"
#include "ui/fieldlink.h"
#include "ui/savebeforeclosing.h"
#include "ui/velorctl.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>

namespace {

// The hourglass while the dialog is prepared and saved.
class WaitCursor
{
public:
    // Qt stacks override cursors, so this push needs exactly the one pop in the destructor, also
    // when an exception leaves the scope.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// The normal cursor while the dialog waits for the user.
class NormalCursor
{
public:
    // Goes on top of the hourglass; its removal when exec() returns brings the hourglass back for
    // the save.
    NormalCursor() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~NormalCursor() { QApplication::restoreOverrideCursor(); }
    NormalCursor(const NormalCursor &) = delete;
    NormalCursor &operator=(const NormalCursor &) = delete;
};

// The first cast that fits decides, so a derived control type has to be tested before its base.
// Kinds not listed keep their content.
void clearRegardless(QWidget *widget)
{
    if (qobject_cast<QDateTimeEdit *>(widget))
        return; // a date edit has no empty state
    if (auto *spin = qobject_cast<QSpinBox *>(widget)) {
        // Qt clamps the value to the range: a spin box from 1 to 9 ends at 1.
        spin->setValue(0);
    } else if (auto *doubleSpin = qobject_cast<QDoubleSpinBox *>(widget)) {
        doubleSpin->setValue(0);
    } else if (auto *baseEdit = qobject_cast<TBaseEdit *>(widget)) {
        baseEdit->Clear();
    } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        edit->clear();
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(widget)) {
        memo->clear();
    } else if (auto *rich = qobject_cast<QTextEdit *>(widget)) {
        rich->clear();
    } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        // An editable combo ends with empty text. A drop-down list ends on its blank entry: items
        // A, blank, B give index 1, while A, B give -1, nothing selected.
        if (combo->count() > 0)
            combo->setCurrentIndex(0);
        if (combo->isEditable())
            combo->setEditText(QString());
        else
            combo->setCurrentIndex(combo->findText(QString()));
    } else if (auto *check = qobject_cast<QCheckBox *>(widget)) {
        check->setCheckState(Qt::Unchecked);
    }
}

} // namespace

TfmRecordBase::TfmRecordBase(QWidget *parent)
    : TfmKSBase(parent, true)
{
}

qint64 TfmRecordBase::GetParentNo() const
{
    return m_parentNo;
}

void TfmRecordBase::SetParentNo(qint64 parentNo)
{
    m_parentNo = parentNo;
}

void TfmRecordBase::SetIsNew(bool isNew)
{
    // The hook runs before the value is stored, so IsNew() still gives the old one inside it. A
    // fresh dialog counts as new already, so opening it for a new row does not call the hook.
    if (isNew != m_isNew)
        IsNewChanged(isNew);
    m_isNew = isNew;
}

bool TfmRecordBase::LoadFromDataSet(DataSet *dataSet, bool recIsNew)
{
    const WaitCursor waiting;
    EnsureCreated();
    SetIsNew(recIsNew);
    m_dataSet = dataSet;
    {
        const LoadingScope loading(*this);
        ResetForm();
    }
    if (!recIsNew)
        ReadDataSetToForm();
    // ReadDataSetToForm() runs after the loading scope has ended, so a change it raised is dropped
    // here.
    SetRecordChanged(false);
    if (showModal() != QDialog::Accepted)
        return false;
    return SaveToDataSet();
}

bool TfmRecordBase::ShowNewRecord(DataSet *dataSet, qint64 parentRecordNo)
{
    const WaitCursor waiting;
    EnsureCreated();
    SetIsNew(true);
    m_dataSet = dataSet;
    // Set before PrepareNewRecord(), so that an override can use the parent number for its
    // defaults.
    SetParentNo(parentRecordNo);
    // The changed flag is not cleared after this, unlike in LoadFromDataSet(): defaults filled in
    // by an override can leave the record changed and ready to save.
    PrepareNewRecord();
    if (showModal() != QDialog::Accepted)
        return false;
    return SaveToDataSet();
}

int TfmRecordBase::showModal()
{
    SetIsModal(true);
    const NormalCursor normal;
    return exec();
}

bool TfmRecordBase::SaveToDataSet()
{
    if (CanSaveRecord()) {
        // Checked before a row is appended or edited, and only when there is something to save.
        if (!m_dataSet)
            throw DataSetError(QStringLiteral("%1 has no dataset to save to.")
                                   .arg(QString::fromLatin1(metaObject()->className())));
        if (IsNew())
            AppendRecord();
        else
            EditRecord();
        WriteFormToDataSet();
        try {
            PostRecord();
        } catch (...) {
            // Gives up the pending row before the exception goes on. The steps below are skipped,
            // so IsNew() and the changed flag keep their values for another try.
            CancelRecord();
            throw;
        }
        AfterPostRecord();
    }
    AfterSaveToDataSet();
    // Comes after AfterSaveToDataSet(), which can still tell an appended row by IsNew(). From here
    // on a second save edits the row instead of appending another.
    SetIsNew(false);
    SetRecordChanged(false);
    return true;
}

bool TfmRecordBase::FormCloseQuery()
{
    if (!RecordChanged())
        return true;
    BringFormToFront();
    return SaveBeforeClosing::Ask(this, [this] { return SaveToDataSet(); }, [this] { return CanCloseWithoutSaving(); });
}

bool TfmRecordBase::CanSaveRecord()
{
    return true;
}

void TfmRecordBase::IsNewChanged(bool)
{
}

void TfmRecordBase::AfterSaveToDataSet()
{
}

void TfmRecordBase::ReadDataSetToForm()
{
}

void TfmRecordBase::WriteFormToDataSet()
{
}

bool TfmRecordBase::CanCloseWithoutSaving()
{
    return true;
}

void TfmRecordBase::AppendRecord()
{
    if (!m_dataSet->isActive()) {
        // A nested cursor or one with a row source reopens; anything else
        // starts empty with its structure.
        try {
            m_dataSet->open();
        } catch (const DataSetError &) {
            // Only a DataSetError leads here; other exceptions reach the caller before a row is
            // appended.
            m_dataSet->createDataSet();
        }
    }
    m_dataSet->append();
}

void TfmRecordBase::EditRecord()
{
    m_dataSet->edit();
}

void TfmRecordBase::PostRecord()
{
    m_dataSet->post();
}

void TfmRecordBase::CancelRecord()
{
    m_dataSet->cancel();
}

void TfmRecordBase::PrepareNewRecord()
{
    ResetForm();
}

void TfmRecordBase::ClearForm()
{
    for (QWidget *widget : EditControls::OwnedWidgets(this)) {
        // Bound controls show their field: clearing them would write into the row.
        if (!EditControls::IsComponentOwner(widget) && !FieldLink::of(widget))
            clearRegardless(widget);
    }
}
