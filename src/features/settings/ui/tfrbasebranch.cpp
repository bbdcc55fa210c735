/*
 * Gives the pages of the Branch Settings window their link to the window's branch module, and
 * gives the settings pages a table-driven way to load and store their controls. A derived page
 * binds its controls to columns once; loading and writing then walk those bindings over the one
 * settings row. DoOnCreateFrame() has to run with the branch form before a settings page touches
 * data, because the row is reached through that form.
 */
#include "features/settings/ui/tfrbasebranch.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/settings/client/tdmbranchclient.h"
#include "features/settings/ui/branchsettingssources.h"
#include "features/settings/ui/tfmbranchsettings.h"
#include "ui/editcontrols.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

const QString YesFlag = QStringLiteral("Y");
const QString NoFlag = QStringLiteral("N");

} // namespace

TfrBaseBranch::TfrBaseBranch(QWidget *parent)
    : TfrBaseRecord(parent)
{
    // The window reads every page's flag; a page never passes its own up.
    SetOwnerRecordChanged(false);
}

// A widget of another type is ignored and leaves an earlier branch form in place.
void TfrBaseBranch::SetBranchForm(QWidget *form)
{
    if (auto *branchForm = qobject_cast<TfmBranchSettings *>(form))
        m_branchForm = branchForm;
}

TdmBranchClient *TfrBaseBranch::GetdmBranch() const
{
    return m_branchForm ? &m_branchForm->GetdmBranch() : nullptr;
}

const BranchSettingsSources &TfrBaseBranch::Sources() const
{
    // Static, so that the returned reference stays valid after the call.
    static const BranchSettingsSources none;
    return m_branchForm ? m_branchForm->Sources() : none;
}

void TfrBaseBranch::DoOnCreateFrame(QWidget *form)
{
    TfrBaseRecord::DoOnCreateFrame();
    // Set again after the base step, so that the page keeps its flag to itself whatever that step
    // sets.
    SetOwnerRecordChanged(false);
    SetBranchForm(form);
}

bool TfrBaseBranch::CanSaveFrame()
{
    return true;
}

bool TfrBaseBranch::CanCloseFrame()
{
    return true;
}

void TfrBaseBranch::LoadColumns()
{
}

void TfrBaseBranch::SaveColumns()
{
}

void TfrBaseBranch::SetControlsReadOnly(bool readOnly)
{
    setOwnedEditsReadOnly(readOnly);
}

void TfrBaseBranch::SetColors(const QColor &color)
{
    colorOwnedEdits(color);
}

TfrBaseBranchSetting::TfrBaseBranchSetting(QWidget *parent)
    : TfrBaseBranch(parent)
{
}

// Requires a branch form, since the module pointer is used without a check.
DataSet &TfrBaseBranchSetting::Settings() const
{
    return GetdmBranch()->cdsSettings();
}

void TfrBaseBranchSetting::SaveFrameToRecord()
{
    DataSet &settings = Settings();
    // A row already being edited or inserted matches neither case and is written as it stands,
    // keeping its pending values.
    if (settings.isEmpty())
        settings.append();
    else if (settings.state() == DataSetState::Browse)
        settings.edit();
    WriteFrameToData();
    settings.post();
}

// The bindings keep a view of the column name, not a copy, so the name's text must live as long as
// the page.
void TfrBaseBranchSetting::bindFlag(QCheckBox *box, QStringView column)
{
    m_flags.emplace_back(box, column);
}

void TfrBaseBranchSetting::bindList(QComboBox *list, QStringView column)
{
    m_lists.emplace_back(list, column);
}

void TfrBaseBranchSetting::bindText(QLineEdit *edit, QStringView column)
{
    m_texts.emplace_back(edit, column);
}

void TfrBaseBranchSetting::LoadFrameFromData()
{
    const DataSet &row = Settings();
    for (const auto &[box, column] : m_flags)
        box->setChecked(row.fieldByName(column).asString() == YesFlag);
    for (const auto &[list, column] : m_lists) {
        const Field &field = row.fieldByName(column);
        // Stored 3 selects index 2. Null, 0 or a number past the end of the list gives -1, no
        // selection.
        const int index = field.isNull() ? -1 : int(field.asInteger()) - 1;
        list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
    }
    for (const auto &[edit, column] : m_texts)
        edit->setText(row.fieldByName(column).asString());
}

// Expects the row to be open for writing already, as SaveFrameToRecord() sees to; posting is left
// to the caller.
void TfrBaseBranchSetting::WriteFrameToData()
{
    DataSet &row = Settings();
    for (const auto &[box, column] : m_flags)
        row.fieldByName(column).setAsString(box->isChecked() ? YesFlag : NoFlag);
    for (const auto &[list, column] : m_lists)
        row.fieldByName(column).setAsInteger(list->currentIndex() + 1);
    for (const auto &[edit, column] : m_texts)
        row.fieldByName(column).setAsString(edit->text());
}

// Searches the page's children instead of the bindings, so controls that were never bound are
// locked too.
void TfrBaseBranchSetting::SetControlsReadOnly(bool readOnly)
{
    for (QCheckBox *box : findChildren<QCheckBox *>())
        box->setEnabled(!readOnly);
    for (QComboBox *list : findChildren<QComboBox *>())
        list->setEnabled(!readOnly);
    for (QLineEdit *edit : findChildren<QLineEdit *>()) {
        // The edit inside an editable list belongs to that list, which has been handled above.
        if (!qobject_cast<QComboBox *>(edit->parentWidget()))
            edit->setReadOnly(readOnly);
    }
}

void TfrBaseBranchSetting::watchEdits()
{
    watchOwnedEdits();
}
