/*
 * Shows and edits one branch row: name and contact data, next document numbers, a tax rate and
 * fields that depend on the country edition. buildForm() creates everything with the
 * edition-dependent parts hidden, DoOnCreateFrame() reveals what the edition needs, and
 * LoadFrameFromData() and WriteFrameToData() copy between the controls and the main query dataset
 * of the branch module. The three next-number edits follow separate rules: they stay editable in
 * read-only mode, are checked after losing focus, and raise m_nextInvNoChanged. CanSaveFrame()
 * uses that flag to ask for confirmation on a sync copy.
 */
#include "features/settings/ui/tfrbranchgeneral.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/settings/client/tdmbranchclient.h"
#include "features/settings/model/settingscolumns.h"
#include "features/settings/ui/branchsettingssources.h"
#include "ui/editcontrols.h"
#include "ui/formbuilder.h"
#include "ui/kspenviron.h"
#include "ui/messagepresenter.h"
#include "util/lookupstring.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace BranchCols = SettingsTables::BranchCols;

namespace {

// A maxLength of 0 means no limit is set here and Qt's default stays in force; dGSTRate uses this
// and relies on its validator instead.
QLineEdit *textEdit(QWidget *parent, const char *name, int maxLength = 0)
{
    auto *edit = Named(new QLineEdit(parent), name);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

QLineEdit *numberEdit(QWidget *parent, const char *name)
{
    QLineEdit *edit = textEdit(parent, name, 10);
    // Accepts digits only, and also an empty box, which writeNumber() turns into a cleared field.
    // Ten digits can still exceed MaxNextNumber, so CheckNextNumber() tests the value separately.
    // The edit owns the validator.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), edit));
    edit->setMaximumWidth(140);
    return edit;
}

// The replacement runs on the translated caption, so a translation must keep the %STRGSTVAT% mark.
// If the lookup yields "GST", "%STRGSTVAT% Rate" becomes "GST Rate".
QString gstCaption(QString caption)
{
    return caption.replace(QStringLiteral("%STRGSTVAT%"), LookupString(QStringLiteral("STRGSTVAT"), QStringLiteral("GST")));
}

void loadText(QLineEdit *edit, const DataSet &row, QStringView column)
{
    edit->setText(row.fieldByName(column).asString());
}

// Hands over an empty box as an empty string; it does not clear the field the way writeNumber()
// does.
void writeText(const QLineEdit *edit, DataSet &row, QStringView column)
{
    row.fieldByName(column).setAsString(edit->text());
}

void loadNumber(QLineEdit *edit, const DataSet &row, QStringView column)
{
    const Field &field = row.fieldByName(column);
    // A null or empty field leaves the box blank instead of showing 0, so that writing it back
    // clears the field again rather than storing a zero.
    edit->setText(field.isNull() || field.asString().isEmpty() ? QString() : QString::number(field.asLargeInt()));
}

// Blank text clears the field. Other text is stored as a number, so leading zeros are lost:
// "00120" is stored as 120 and shown as "120" after the next load.
void writeNumber(const QLineEdit *edit, DataSet &row, QStringView column)
{
    Field &field = row.fieldByName(column);
    if (edit->text().trimmed().isEmpty())
        field.clear();
    else
        field.setAsLargeInt(edit->text().trimmed().toLongLong());
}

} // namespace

TfrBranchGeneral::TfrBranchGeneral(QWidget *parent)
    : TfrBaseBranch(parent)
{
    setObjectName(QStringLiteral("frBranchGeneral"));
    buildForm();
}

void TfrBranchGeneral::buildForm()
{
    lbBranchNo = Named(new QLabel(this), "lbBranchNo");
    edBranchName = textEdit(this, "edBranchName", 40);
    edAddress = textEdit(this, "edAddress", 50);
    edCityStateZip = textEdit(this, "edCityStateZip", 50);
    edPhone = textEdit(this, "edPhone", 40);
    edFax = textEdit(this, "edFax", 40);
    edEmail = textEdit(this, "edEmail", 40);
    edWebSite = textEdit(this, "edWebSite", 128);
    edPseudoCity = textEdit(this, "edPseudoCity", 5);
    edPseudoCity->setMaximumWidth(80);
    edBranchID = textEdit(this, "edBranchID", 12);
    edNextInvNo = numberEdit(this, "edNextInvNo");
    edRefundNextInv = numberEdit(this, "edRefundNextInv");
    edNextReceiptNo = numberEdit(this, "edNextReceiptNo");
    cbARCNo = Named(new QComboBox(this), "cbARCNo");
    // setEditText() has an effect only on an editable combo box, and loading depends on it because
    // neither combo gets list entries here. Though hidden, both still carry their column's value
    // from load to write.
    cbARCNo->setEditable(true);
    cbARCNo->hide();
    cbGLBranch = Named(new QComboBox(this), "cbGLBranch");
    cbGLBranch->setEditable(true);
    cbGLBranch->hide();
    dGSTRate = textEdit(this, "dGSTRate");
    auto *rate = new QDoubleValidator(0.0, 99999999.0, 2, dGSTRate);
    rate->setNotation(QDoubleValidator::StandardNotation);
    rate->setLocale(QLocale::c());
    dGSTRate->setValidator(rate);
    dGSTRate->setMaximumWidth(140);

    auto *identity = new QWidget(this);
    FieldRowBuilder rows(identity);
    rows.row(tr("Branch No"), lbBranchNo)
        .row(tr("Branch Name"), edBranchName)
        .row(tr("Address"), edAddress)
        .row(QStringLiteral("City/State/Zip Code"), edCityStateZip);
    // lastLabel() has to be read straight after this row, before another row is added. The label
    // is kept because DoOnCreateFrame() replaces its text with the edition's own words.
    lbCityStateZip = rows.lastLabel();
    rows.row(tr("Phone"), edPhone)
        .row(tr("Fax"), edFax)
        .row(tr("E-mail"), edEmail)
        .row(tr("Web Site"), edWebSite)
        .row(tr("Pseudo City"), edPseudoCity)
        .row(tr("Branch ID"), edBranchID)
        .row(tr("Next Sales Invoice No"), edNextInvNo)
        .row(tr("Next Refund Invoice No"), edRefundNextInv)
        .row(tr("Next Receipt No"), edNextReceiptNo)
        .row(gstCaption(tr("%STRGSTVAT% Rate")), dGSTRate);
    // Kept so that the caption can be shown and hidden together with the rate edit.
    lbGSTRate = rows.lastLabel();

    gbAus = TitledGroup(tr("Australia"), QStringLiteral("gbAus"));
    edABN = textEdit(gbAus, "edABN", 20);
    edACN = textEdit(gbAus, "edACN", 20);
    FieldRowBuilder(gbAus).row(tr("ABN"), edABN).row(tr("ACN"), edACN);
    gbAMEA = TitledGroup(tr("VAT"), QStringLiteral("gbAMEA"));
    edVAT = textEdit(gbAMEA, "edVAT", 20);
    FieldRowBuilder(gbAMEA).row(tr("VAT No"), edVAT);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(identity);
    layout->addWidget(gbAus);
    layout->addWidget(gbAMEA);
    layout->addStretch();

    // The edition is not consulted during construction, so the dependent parts start hidden and
    // DoOnCreateFrame() decides which of them appear.
    lbGSTRate->hide();
    dGSTRate->hide();
    gbAus->hide();
    gbAMEA->hide();

    for (QLineEdit *edit : {edNextInvNo, edRefundNextInv, edNextReceiptNo}) {
        edit->installEventFilter(this);
        // textChanged also fires for setText(), so the IsLoading() test keeps loaded values from
        // counting as edits. The flag is raised before SetRecordChanged() because
        // CanSetRecordChanged() reads it.
        connect(edit, &QLineEdit::textChanged, this, [this] {
            if (IsLoading())
                return;
            m_nextInvNoChanged = true;
            SetRecordChanged(true);
        });
    }
    // The three next-number edits are left out here, as they report changes through the connection
    // above.
    for (QWidget *control : {static_cast<QWidget *>(edBranchName), static_cast<QWidget *>(edAddress),
                             static_cast<QWidget *>(edCityStateZip), static_cast<QWidget *>(edPhone),
                             static_cast<QWidget *>(edFax), static_cast<QWidget *>(edEmail),
                             static_cast<QWidget *>(edWebSite), static_cast<QWidget *>(edPseudoCity),
                             static_cast<QWidget *>(edBranchID), static_cast<QWidget *>(cbARCNo),
                             static_cast<QWidget *>(cbGLBranch), static_cast<QWidget *>(dGSTRate),
                             static_cast<QWidget *>(edABN), static_cast<QWidget *>(edACN),
                             static_cast<QWidget *>(edVAT)})
        watchForChanges(control);
}

// One test for showing, loading and writing the rate. The three must agree, otherwise a hidden and
// blank edit would clear the stored rate on writing.
bool TfrBranchGeneral::hasGst() const
{
    return Sources().edition != TCountryCodeType::Ver_US;
}

// The base class runs first, then the captions and groups are adapted to the edition. With the
// words "City", "State" and "Zip" the address caption reads "City/State/Zip". Australia gets the
// ABN and ACN group, AMEA the VAT group, and other editions neither.
void TfrBranchGeneral::DoOnCreateFrame(QWidget *form)
{
    TfrBaseBranch::DoOnCreateFrame(form);
    const BranchSettingsSources &sources = Sources();
    lbGSTRate->setVisible(hasGst());
    dGSTRate->setVisible(hasGst());
    lbCityStateZip->setText(sources.cityWord + u'/' + sources.stateWord + u'/' + sources.zipWord);
    gbAus->setVisible(sources.edition == TCountryCodeType::Ver_Australia);
    gbAMEA->setVisible(sources.edition == TCountryCodeType::Ver_AMEA);
    m_nextInvNoChanged = false;
}

// Remembers the number for a new row, where WriteFrameToData() stores it. LoadFrameFromData()
// changes the label but not this remembered value.
void TfrBranchGeneral::SetBranchNo(qint64 value)
{
    m_branchNo = value;
    lbBranchNo->setText(QString::number(value));
}

bool TfrBranchGeneral::isNextNumberEdit(const QObject *edit) const
{
    return edit == edNextInvNo || edit == edRefundNextInv || edit == edNextReceiptNo;
}

// Adds one case to the base class rule: a change is also accepted when m_nextInvNoChanged is set
// and no load is running. This matters for next numbers, which can be edited while the rest of the
// page is read-only. Resetting to unchanged is left to the base class.
bool TfrBranchGeneral::CanSetRecordChanged(bool changed) const
{
    return TfrBaseBranch::CanSetRecordChanged(changed) || (changed && m_nextInvNoChanged && !IsLoading());
}

// The search is recursive, so it covers the edits inside the groups. Next-number edits are skipped
// and keep accepting input in read-only mode.
void TfrBranchGeneral::SetControlsReadOnly(bool readOnly)
{
    for (QLineEdit *edit : findChildren<QLineEdit *>()) {
        // An editable combo box contains a line edit of its own, which findChildren() also
        // returns. It is passed over because the combos are switched as a whole below.
        if (!isNextNumberEdit(edit) && !qobject_cast<QComboBox *>(edit->parentWidget()))
            edit->setReadOnly(readOnly);
    }
    cbARCNo->setEnabled(!readOnly);
    cbGLBranch->setEnabled(!readOnly);
}

void TfrBranchGeneral::SetColors(const QColor &color)
{
    const bool readOnlyColor = color == ReadOnlyColor();
    for (QLineEdit *edit : findChildren<QLineEdit *>()) {
        if (qobject_cast<QComboBox *>(edit->parentWidget()))
            continue;
        // The read-only colour is withheld from the next-number edits, since they remain editable;
        // other colours reach them like the rest.
        if (!isNextNumberEdit(edit) || !readOnlyColor)
            EditControls::SetBackground(edit, color);
    }
    SetControlColor(color, cbARCNo);
    SetControlColor(color, cbGLBranch);
}

// Sets the flag from the change state as a whole: false lowers it, and true outside a load raises
// it whichever field was edited. The confirmation in CanSaveFrame() can therefore appear after a
// change to an ordinary field too.
void TfrBranchGeneral::RecordChangedColors(bool changed)
{
    TfrBaseBranch::RecordChangedColors(changed);
    m_nextInvNoChanged = changed && !IsLoading();
}

void TfrBranchGeneral::LoadFrameFromData()
{
    const DataSet &row = GetdmBranch()->GetMainQueryDataset();
    lbBranchNo->setText(row.fieldByName(BranchCols::BranchNo).asString());
    loadText(edBranchName, row, BranchCols::Name);
    loadText(edAddress, row, BranchCols::Address);
    loadText(edCityStateZip, row, BranchCols::CityStZip);
    loadText(edPhone, row, BranchCols::Phone);
    loadText(edFax, row, BranchCols::Fax);
    loadText(edEmail, row, BranchCols::Email);
    loadText(edWebSite, row, BranchCols::WebSite);
    loadText(edPseudoCity, row, BranchCols::PseudoCity);
    loadText(edBranchID, row, BranchCols::BranchID);
    loadNumber(edNextInvNo, row, BranchCols::KSPInvoiceNextNo);
    loadNumber(edRefundNextInv, row, BranchCols::KSPRefundInvoiceNextNo);
    loadNumber(edNextReceiptNo, row, BranchCols::VoucherInvoiceNextNo);
    cbARCNo->setEditText(row.fieldByName(BranchCols::ARCNo).asString());
    cbGLBranch->setEditText(row.fieldByName(BranchCols::GLBranch_LinkNo).asString());
    if (hasGst()) {
        const Field &gst = row.fieldByName(BranchCols::GSTRate);
        if (gst.isNull())
            dGSTRate->clear();
        else
            dGSTRate->setText(QString::number(double(qRound64(gst.asFloat())) / 100.0, 'f', 2));
    }
    // Misc1 has two meanings, the ABN for Australia and the VAT number for AMEA. The same edition
    // test must guard loading and writing.
    const TCountryCodeType edition = Sources().edition;
    if (edition == TCountryCodeType::Ver_Australia) {
        loadText(edABN, row, BranchCols::Misc1);
        loadText(edACN, row, BranchCols::Misc2);
    } else if (edition == TCountryCodeType::Ver_AMEA) {
        loadText(edVAT, row, BranchCols::Misc1);
    }
}

void TfrBranchGeneral::WriteFrameToData()
{
    DataSet &row = GetdmBranch()->GetMainQueryDataset();
    // Only a new row receives its key and sort number, both from SetBranchNo(), which must have
    // been called by then. For an existing row the two columns are left alone.
    if (row.state() == DataSetState::Insert) {
        row.fieldByName(BranchCols::BranchNo).setAsLargeInt(m_branchNo);
        row.fieldByName(BranchCols::SortNo).setAsLargeInt(m_branchNo);
    }
    writeText(edBranchName, row, BranchCols::Name);
    writeText(edAddress, row, BranchCols::Address);
    writeText(edCityStateZip, row, BranchCols::CityStZip);
    writeText(edPhone, row, BranchCols::Phone);
    writeText(edFax, row, BranchCols::Fax);
    writeText(edEmail, row, BranchCols::Email);
    writeText(edWebSite, row, BranchCols::WebSite);
    writeText(edPseudoCity, row, BranchCols::PseudoCity);
    writeText(edBranchID, row, BranchCols::BranchID);
    writeNumber(edNextInvNo, row, BranchCols::KSPInvoiceNextNo);
    writeNumber(edRefundNextInv, row, BranchCols::KSPRefundInvoiceNextNo);
    writeNumber(edNextReceiptNo, row, BranchCols::VoucherInvoiceNextNo);
    // A blank combo clears its field instead of storing an empty string. The first pair is spelled
    // out so that the list's element type can be deduced.
    for (const auto &[combo, column] : {std::pair{cbARCNo, BranchCols::ARCNo}, {cbGLBranch, BranchCols::GLBranch_LinkNo}}) {
        Field &field = row.fieldByName(column);
        if (combo->currentText().isEmpty())
            field.clear();
        else
            field.setAsString(combo->currentText());
    }
    if (hasGst()) {
        Field &gst = row.fieldByName(BranchCols::GSTRate);
        if (dGSTRate->text().trimmed().isEmpty())
            gst.clear();
        else
            gst.setAsFloat(QLocale::c().toDouble(dGSTRate->text().trimmed()) * 100.0);
    }
    // In other editions Misc1 and Misc2 are not touched, so values already in them survive a save.
    const TCountryCodeType edition = Sources().edition;
    if (edition == TCountryCodeType::Ver_Australia) {
        writeText(edABN, row, BranchCols::Misc1);
        writeText(edACN, row, BranchCols::Misc2);
    } else if (edition == TCountryCodeType::Ver_AMEA) {
        writeText(edVAT, row, BranchCols::Misc1);
    }
}

// Returns true for values up to MaxNextNumber; a blank box converts to 0 and passes. A larger
// value brings up an error naming a receipt or an invoice, then puts the focus back on the edit
// and returns false.
bool TfrBranchGeneral::CheckNextNumber(QLineEdit *edit)
{
    const qint64 value = edit->text().trimmed().toLongLong();
    if (value <= MaxNextNumber)
        return true;
    const QString what = edit == edNextReceiptNo ? tr("receipt") : tr("invoice");
    MessagePresenter::instance().showError(
        this, tr("Invalid starting %1 number.  If entering a 10 digit number, please start with 1 or 2. Example: "
                 "1000000000")
                  .arg(what));
    edit->setFocus();
    return false;
}

bool TfrBranchGeneral::eventFilter(QObject *watched, QEvent *event)
{
    // Checked once the focus has moved, so that the check can put it back.
    if (event->type() == QEvent::FocusOut && isNextNumberEdit(watched)) {
        // The cast holds because isNextNumberEdit() has matched the object against the three line
        // edits. The weak pointer covers the time until the queued call runs, in which the edit
        // may be destroyed; Qt drops the call if the page itself is gone.
        QPointer<QLineEdit> edit = static_cast<QLineEdit *>(watched);
        QMetaObject::invokeMethod(
            this,
            [this, edit] {
                if (edit)
                    CheckNextNumber(edit);
            },
            Qt::QueuedConnection);
    }
    // The event is passed on rather than consumed, so the edit still handles its loss of focus
    // normally.
    return TfrBaseBranch::eventFilter(watched, event);
}

// Asks only when the database is a sync copy and m_nextInvNoChanged is set; otherwise saving goes
// ahead without a question.
bool TfrBranchGeneral::CanSaveFrame()
{
    if (!Sources().syncCopy || !m_nextInvNoChanged)
        return true;
    QString text =
        tr("You are saving Branch XXX settings to a Sync Copy of your Primary database.  The VELOR database does not "
           "allow duplicate invoice numbers within Branch XXX.  If duplicate invoice numbers are issued across your "
           "Sync Copies the invoices will not synchronize but go to an unresolved log.  Each Sync Copy needs its own "
           "unique invoice number Series for Branch XXX.  Please verify that your Next Invoice No, Next Refund "
           "Invoice No and Next Receipt No within this Sync Copy is different from the Primary and other Sync Copy "
           "starting numbers and that they will not overlap going forward. ")
        + QStringLiteral("\r\n\r\n") + tr("Continue Saving Branch Settings?");
    // Done after translation and for every occurrence, so translated text must keep the XXX mark.
    // For branch 7 the message begins "You are saving Branch 7 settings".
    text.replace(QStringLiteral("XXX"), lbBranchNo->text());
    // Yes is the one answer that lets the save continue; No and Cancel both return false.
    return MessagePresenter::instance().askYesNoCancel(this, text) == QMessageBox::Yes;
}
