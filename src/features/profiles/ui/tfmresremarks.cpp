/*
 * Moves one remark row between its data set and a dialog, and records the ticked documents twice:
 * as type numbers in the rows of InsDataSet and as INC* columns of the remark. The functions at
 * the end set InsDataSet and IsVenProfile before a record is opened, because the form reads both
 * while it fills. The base class drives the overridden hooks; the ticks are stored only in
 * AfterPostRecord, through rewriteInstances. Deleting a remark needs no dialog and works on the
 * two data sets directly.
 */
#include "features/profiles/ui/tfmresremarks.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/settings/model/settingscolumns.h"
#include "ui/messagepresenter.h"
#include "util/lookupstring.h"

#include <QCheckBox>
#include <QColor>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Ties the type number kept in an instance row to the remark column that receives the same number.
// For example, type 6 puts 6 in the instance row and "6" in INCPROP.
struct RemarkDocument
{
    int type;
    const char *field;
};

// The order instance rows are written in.
const RemarkDocument RemarkDocuments[] = {{0, "INCINV"}, {6, "INCPROP"}, {1, "INCITIN"}, {2, "INCSTMT"}, {5, "INCRCPT"}};

// Calls edit only from Browse, so it can be repeated before any write; a row already in another
// state, such as an unposted edit, is left as it is.
void ensureEditing(DataSet &rows)
{
    if (rows.state() == DataSetState::Browse)
        rows.edit();
}

} // namespace

TfmResRemarks::TfmResRemarks(QWidget *parent)
    : TfmRecordBase(parent)
{
    setObjectName(QStringLiteral("fmResRemarks"));
    setWindowTitle(LookupString(QStringLiteral("RESCARDREMARKS"), QStringLiteral("Res Card Remarks")));
    lDesc = new QLabel(LookupString(QStringLiteral("DESCRIPTION"), QStringLiteral("Description")), this);
    edtDescription = new QLineEdit(this);
    // The limit also applies to text set from code, so a longer stored description is shown cut to
    // 15 characters.
    edtDescription->setMaxLength(15);
    mRemarks = new QPlainTextEdit(this);
    ckPrint = new QCheckBox(LookupString(QStringLiteral("ALWAYSPRINT"), QStringLiteral("Always Print")), this);
    gbInclude = new QGroupBox(LookupString(QStringLiteral("INCLUDEREMARKSON"), QStringLiteral("Include Remarks on ")), this);
    ckIncInvoice = new QCheckBox(LookupString(QStringLiteral("INVOICE"), QStringLiteral("Invoice")), gbInclude);
    ckIncItin = new QCheckBox(LookupString(QStringLiteral("ITINERARY"), QStringLiteral("Itinerary")), gbInclude);
    ckIncStatement = new QCheckBox(LookupString(QStringLiteral("TRIPSTATEMENT"), QStringLiteral("Trip Statement")), gbInclude);
    ckIncReceipt = new QCheckBox(LookupString(QStringLiteral("RECEIPT"), QStringLiteral("Receipt")), gbInclude);
    ckIncProposal = new QCheckBox(LookupString(QStringLiteral("TRIPPROPOSAL"), QStringLiteral("Trip Proposal")), gbInclude);
    btnOK = new QPushButton(LookupString(QStringLiteral("OK"), QStringLiteral("OK")), this);
    btnOK->setDefault(true);
    btnCancel = new QPushButton(LookupString(QStringLiteral("CANCEL"), QStringLiteral("Cancel")), this);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *include = new QVBoxLayout(gbInclude);
    for (QCheckBox *box : {ckIncInvoice, ckIncItin, ckIncStatement, ckIncReceipt, ckIncProposal})
        include->addWidget(box);
    auto *fields = new QFormLayout;
    fields->addRow(lDesc, edtDescription);
    fields->addRow(LookupString(QStringLiteral("REMARKS"), QStringLiteral("Remarks")), mRemarks);
    fields->addRow(QString(), ckPrint);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(gbInclude);
    layout->addLayout(buttons);
}

// Never returns null, so callers use the result unchecked. Type 5 gives the receipt box; a number
// without a case, such as 3, gives the invoice box.
QCheckBox *TfmResRemarks::boxOfType(qint64 type) const
{
    switch (type) {
    case 1: return ckIncItin;
    case 2: return ckIncStatement;
    case 5: return ckIncReceipt;
    case 6: return ckIncProposal;
    default: return ckIncInvoice; // an empty type or 0 is the invoice
    }
}

// IsVenProfile must be set before this call. Instances is stored first because ShowNewRecord
// receives only the remark data set, while AfterPostRecord needs both.
bool TfmResRemarks::ShowNew(DataSet *Remarks, DataSet *Instances, qint64 ProfileNo)
{
    InsDataSet = Instances;
    ckIncReceipt->setVisible(!IsVenProfile);
    return ShowNewRecord(Remarks, ProfileNo);
}

void TfmResRemarks::PrepareNewRecord()
{
    // The ticks are set after the base class step so that they stand as the defaults. Receipt is
    // ticked even when it is hidden for a vendor, which is why rewriteInstances tests IsVenProfile
    // as well.
    TfmRecordBase::PrepareNewRecord();
    for (QCheckBox *box : {ckPrint, ckIncInvoice, ckIncItin, ckIncStatement, ckIncReceipt, ckIncProposal})
        box->setChecked(true);
}

void TfmResRemarks::ReadDataSetToForm()
{
    // Repeated here because ModifyResRemark opens the dialog without going through ShowNew.
    ckIncReceipt->setVisible(!IsVenProfile);
    DataSet &remark = *RecordDataSet();
    edtDescription->setText(remark.fieldByName(SettingsTables::ItinInvRemarksCols::Description).asString());
    // Only an exact "Y" ticks the box; an empty field counts as no.
    ckPrint->setChecked(remark.fieldByName(SettingsTables::ItinInvRemarksCols::AlwaysInclude).asString() == QLatin1String("Y"));
    mRemarks->setPlainText(remark.fieldByName(SettingsTables::ItinInvRemarksCols::Remarks).asString());
    // The loop below only ever ticks boxes, so they are all cleared first. Without InsDataSet, or
    // with an inactive one, they stay clear; the INC* columns are not consulted.
    for (QCheckBox *box : {ckIncInvoice, ckIncItin, ckIncStatement, ckIncReceipt, ckIncProposal})
        box->setChecked(false);
    if (InsDataSet && InsDataSet->isActive()) {
        const Field &type = InsDataSet->fieldByName(SettingsTables::ItinInvRemInstanceCols::RESREMARKSTYPE_LINKNO);
        for (int row = 0; row < InsDataSet->recordCount(); ++row)
            boxOfType(InsDataSet->valueAt(row, type).toLongLong())->setChecked(true);
    }
}

// Covers only the remark's own fields. The document ticks wait for rewriteInstances, which runs
// after the post.
void TfmResRemarks::WriteFormToDataSet()
{
    DataSet &remark = *RecordDataSet();
    remark.fieldByName(SettingsTables::ItinInvRemarksCols::Description).setAsString(edtDescription->text());
    remark.fieldByName(SettingsTables::ItinInvRemarksCols::AlwaysInclude).setAsString(ckPrint->isChecked() ? QStringLiteral("Y")
                                                                                         : QStringLiteral("N"));
    remark.fieldByName(SettingsTables::ItinInvRemarksCols::Remarks).setAsString(mRemarks->toPlainText());
}

// The ticked documents become instance rows and the remark's INC* columns.
void TfmResRemarks::AfterPostRecord()
{
    rewriteInstances();
}

// Replaces the whole set instead of comparing old and new ticks. With Itinerary and Receipt ticked
// on a non-vendor profile, rows 1 and 5 are appended, INCITIN becomes "1", INCRCPT becomes "5" and
// the other columns stay cleared. A ticked invoice stores "0", so "0" and a cleared column mean
// different things.
void TfmResRemarks::rewriteInstances()
{
    DataSet &remark = *RecordDataSet();
    if (InsDataSet && InsDataSet->isActive()) {
        // Removes every row, so InsDataSet must hold the instances of this remark alone.
        while (!InsDataSet->isEmpty()) {
            InsDataSet->first();
            InsDataSet->deleteRow();
        }
    }
    ensureEditing(remark);
    for (const RemarkDocument &document : RemarkDocuments)
        remark.fieldByName(QLatin1String(document.field)).clear();
    remark.post();
    ensureEditing(remark);
    for (const RemarkDocument &document : RemarkDocuments) {
        // A vendor's hidden Receipt box may still be ticked, so the type is skipped here too.
        if (!boxOfType(document.type)->isChecked() || (document.type == 5 && IsVenProfile))
            continue;
        if (InsDataSet) {
            InsDataSet->append();
            InsDataSet->fieldByName(SettingsTables::ItinInvRemInstanceCols::RESREMARKSTYPE_LINKNO).setAsLargeInt(document.type);
            InsDataSet->post();
        }
        ensureEditing(remark);
        remark.fieldByName(QLatin1String(document.field)).setAsString(QString::number(document.type));
    }
    // With no box ticked the loop writes nothing, and this post then ends the edit begun before
    // it.
    ensureEditing(remark);
    remark.post();
}

void TfmResRemarks::SetColors(const QColor &color)
{
    // Changes only the Base role in a copy of each editor's palette, so its other colours are
    // kept.
    for (QWidget *edit : {static_cast<QWidget *>(edtDescription), static_cast<QWidget *>(mRemarks)}) {
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, color);
        edit->setPalette(palette);
    }
}

void TfmResRemarks::SetControlsEnabled(bool enabled)
{
    // Cancel is never disabled, so a read-only dialog can still be closed; only its caption
    // changes.
    btnOK->setEnabled(enabled);
    btnCancel->setText(enabled ? LookupString(QStringLiteral("CANCEL"), QStringLiteral("Cancel"))
                               : LookupString(QStringLiteral("CLOSE"), QStringLiteral("Close")));
    for (QWidget *control : std::initializer_list<QWidget *>{edtDescription, mRemarks, ckPrint, ckIncInvoice, ckIncItin,
                                                             ckIncStatement, ckIncReceipt, ckIncProposal})
        control->setEnabled(enabled);
    edtDescription->setReadOnly(!enabled);
    mRemarks->setReadOnly(!enabled);
}

bool NewResRemark(DataSet &Remarks, DataSet &Instances, qint64 ProfileNo, bool IsVendor, QWidget *parent)
{
    TfmResRemarks dialog(parent);
    dialog.IsVenProfile = IsVendor;
    return dialog.ShowNew(&Remarks, &Instances, ProfileNo);
}

// Works on the row Remarks stands on. RemarkNo does not locate anything: it is only compared with
// -1, and the result is passed to LoadFromDataSet. Without a current row no dialog opens and the
// result is false.
bool ModifyResRemark(DataSet &Remarks, DataSet &Instances, qint64 RemarkNo, bool IsVendor, bool ReadOnly,
                     QWidget *parent)
{
    if (!Remarks.isActive() || Remarks.isEmpty())
        return false;
    TfmResRemarks dialog(parent);
    // Read-only mode is set before the record is loaded.
    if (ReadOnly)
        dialog.SetReadOnlyMode(true);
    dialog.InsDataSet = &Instances;
    dialog.IsVenProfile = IsVendor;
    return dialog.LoadFromDataSet(&Remarks, RemarkNo == -1);
}

bool DeleteResRemark(DataSet &Remarks, DataSet &Instances, QWidget *parent)
{
    if (!Remarks.isActive() || Remarks.isEmpty())
        return false;
    if (!MessagePresenter::instance().askYesNo(parent, LookupString(QStringLiteral("DELETEREMARK"),
                                                                    QStringLiteral("Delete Remark?"))))
        return false;
    // Runs only after a Yes, and empties Instances completely, so the caller must have limited it
    // to the current remark. The remark row goes last, once nothing in Instances belongs to it.
    while (Instances.isActive() && !Instances.isEmpty()) {
        Instances.first();
        Instances.deleteRow();
    }
    Remarks.deleteRow();
    return true;
}
