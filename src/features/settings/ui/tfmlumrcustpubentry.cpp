/*
 * Runs the dialog that adds or changes one customised publication row, identified by branch, agent
 * and publication. The table from textColumns ties each edit to its column, and creating, laying
 * out, filling and saving the edits all loop over it. The controls are filled either from a copied
 * row by SetRecBuf or from the dataset's current row by SetIsNew. The agent list must be set
 * before either of them, since an agent can only be selected once it is listed. Validate checks
 * the key and then writes the controls into the dataset and posts the row.
 */
#include "features/settings/ui/tfmlumrcustpubentry.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/settings/model/settingscolumns.h"
#include "features/settings/ui/entrydialogframe.h"
#include "features/settings/ui/lumrpubcopybuffer.h"
#include "ui/messagepresenter.h"
#include "ui/tibbranchcombobox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace PubCols = SettingsTables::LumrPubCols;

namespace {

// The stored publication number is the position plus one, so "Direct Mail" is 6 and "E-mail" is 7.
// Reordering or inserting names would change the meaning of rows already stored.
const char *const PublicationNames[] = {"Wandrel",  "Roamly+Hearth", "Quickleaf", "SailSaver",
                                        "RoamSaver", "Direct Mail",   "E-mail"};

// The code is what the row stores, the name is what the user sees.
struct PubAgentType
{
    const char *code;
    const char *name;
};
const PubAgentType PubAgentTypes[] = {{"OW", "Owner"}, {"AS", "Associate"}, {"AF", "Affiliate"}};

// The context must equal the one in the QT_TRANSLATE_NOOP captions below, otherwise their
// translations would not be found.
QString entryText(const char *text)
{
    return QCoreApplication::translate("TfmLumrCustPubEntry", text);
}

} // namespace

// An edit and the column it shows; the second phone is no part of a copied row.
struct TfmLumrCustPubEntry::TextColumn
{
    // A pointer to member, not to a widget: the shared table exists independently of any dialog,
    // and each dialog applies it to itself with this->*edit.
    QLineEdit *TfmLumrCustPubEntry::*edit;
    ColumnName column;
    const char *caption;
};

// The order of the entries is the order of the rows in the form. A new text column needs its entry
// here to be created, filled and saved; its object name is set separately in the constructor.
const QList<TfmLumrCustPubEntry::TextColumn> &TfmLumrCustPubEntry::textColumns()
{
    static const QList<TextColumn> columns = {
        {&TfmLumrCustPubEntry::edCoverTag, PubCols::COVERAGETAG, QT_TRANSLATE_NOOP("TfmLumrCustPubEntry", "Cover Tag")},
        {&TfmLumrCustPubEntry::edAgencyName, PubCols::AGENCYNAME, QT_TRANSLATE_NOOP("TfmLumrCustPubEntry", "Agency Name")},
        {&TfmLumrCustPubEntry::edAddress1, PubCols::ADDRESSLINE1,
         QT_TRANSLATE_NOOP("TfmLumrCustPubEntry", "Address Line 1")},
        {&TfmLumrCustPubEntry::edAddress2, PubCols::ADDRESSLINE2,
         QT_TRANSLATE_NOOP("TfmLumrCustPubEntry", "Address Line 2")},
        {&TfmLumrCustPubEntry::edCityStateZip, PubCols::CITYSTATEZIP,
         QT_TRANSLATE_NOOP("TfmLumrCustPubEntry", "City, State Zip")},
        {&TfmLumrCustPubEntry::edSignatureField, PubCols::SIGNATURE,
         QT_TRANSLATE_NOOP("TfmLumrCustPubEntry", "Signature Field")},
        {&TfmLumrCustPubEntry::edConsultantName, PubCols::CONSULTANTNAME,
         QT_TRANSLATE_NOOP("TfmLumrCustPubEntry", "Consultant Name")},
        {&TfmLumrCustPubEntry::edPhone1, PubCols::PHONE1, QT_TRANSLATE_NOOP("TfmLumrCustPubEntry", "Phone")},
        {&TfmLumrCustPubEntry::edPhone2, PubCols::PHONE2, QT_TRANSLATE_NOOP("TfmLumrCustPubEntry", "Second Phone")},
        {&TfmLumrCustPubEntry::edFAX, PubCols::FAX, QT_TRANSLATE_NOOP("TfmLumrCustPubEntry", "FAX")},
        {&TfmLumrCustPubEntry::edWebAddr, PubCols::WEBADDR, QT_TRANSLATE_NOOP("TfmLumrCustPubEntry", "Web Address")},
        {&TfmLumrCustPubEntry::edEmail, PubCols::EMAIL, QT_TRANSLATE_NOOP("TfmLumrCustPubEntry", "E-mail")},
        {&TfmLumrCustPubEntry::edStateID, PubCols::STATEID, QT_TRANSLATE_NOOP("TfmLumrCustPubEntry", "State ID")},
        {&TfmLumrCustPubEntry::edBusinessType, PubCols::BUSINESSTYPE,
         QT_TRANSLATE_NOOP("TfmLumrCustPubEntry", "Business Type")},
        {&TfmLumrCustPubEntry::edDBAName, PubCols::DBANAME, QT_TRANSLATE_NOOP("TfmLumrCustPubEntry", "DBA Name")},
    };
    return columns;
}

// Valid numbers run from 1 to the length of the list; anything else, such as 0 for an unset
// column, gives an empty text.
QString TfmLumrCustPubEntry::PublicationName(qint64 number)
{
    if (number < 1 || number > qint64(std::size(PublicationNames)))
        return {};
    return entryText(PublicationNames[number - 1]);
}

// Case is ignored but blanks are not: "as" gives "Associate", " as" gives an empty text, as does
// an unknown code.
QString TfmLumrCustPubEntry::AgentTypeName(const QString &code)
{
    for (const PubAgentType &type : PubAgentTypes) {
        if (code.compare(QLatin1String(type.code), Qt::CaseInsensitive) == 0)
            return entryText(type.name);
    }
    return {};
}

TfmLumrCustPubEntry::TfmLumrCustPubEntry(const LookupList *branches, QWidget *parent)
    : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmLumrCustPubEntry"));
    setWindowTitle(tr("Customize Publication"));
    cbBranch = new TIBBranchComboBox(this);
    cbBranch->setObjectName(QStringLiteral("cbBranch"));
    cbBranch->SetFirstLineAllItem(false);
    cbBranch->SetBranchBuffer(branches);
    // Starting without a choice makes Validate ask for a branch instead of silently taking the
    // first one.
    cbBranch->setCurrentIndex(-1);
    cbAgent = new QComboBox(this);
    cbAgent->setObjectName(QStringLiteral("cbAgent"));
    cbPubList = new QComboBox(this);
    cbPubList->setObjectName(QStringLiteral("cbPubList"));
    // The number is stored as qint64 with each entry, and the selection later searches for that
    // number, not for the translated name.
    for (qint64 number = 1; number <= qint64(std::size(PublicationNames)); ++number)
        cbPubList->addItem(PublicationName(number), QVariant::fromValue(number));
    cbPubList->setCurrentIndex(-1);
    // Creates every edit of the table, so it has to run before the naming and buildLayout, which
    // use the member pointers.
    for (const TextColumn &text : textColumns()) {
        QLineEdit *edit = new QLineEdit(this);
        // The limit comes from the column definition, which keeps typed text from exceeding what
        // the column holds.
        edit->setMaxLength(SettingsTables::LumrPub.column(text.column).size);
        this->*text.edit = edit;
    }
    const auto name = [](QWidget *widget, const char *objectName) { widget->setObjectName(QLatin1String(objectName)); };
    name(edCoverTag, "edCoverTag");
    name(edAgencyName, "edAgencyName");
    name(edAddress1, "edAddress1");
    name(edAddress2, "edAddress2");
    name(edCityStateZip, "edCityStateZip");
    name(edSignatureField, "edSignatureField");
    name(edConsultantName, "edConsultantName");
    name(edPhone1, "edPhone1");
    name(edPhone2, "edPhone2");
    name(edFAX, "edFAX");
    name(edWebAddr, "edWebAddr");
    name(edEmail, "edEmail");
    name(edStateID, "edStateID");
    name(edBusinessType, "edBusinessType");
    name(edDBAName, "edDBAName");
    cbAgentType = new QComboBox(this);
    cbAgentType->setObjectName(QStringLiteral("cbAgentType"));
    // The blank entry at index 0 stands for "no agent type"; selectAgentType falls back to it.
    cbAgentType->addItem(QString(), QString());
    for (const PubAgentType &type : PubAgentTypes)
        cbAgentType->addItem(entryText(type.name), QString::fromLatin1(type.code));
    chPrint = new QCheckBox(tr("Print 'Change Service Requested' on marketing piece"), this);
    chPrint->setObjectName(QStringLiteral("chPrint"));
    // This creates btnOK and btnCancel, so it must come before the connections below.
    buildLayout();

    // The signals used here, textEdited, activated and clicked, are emitted for user input only.
    // Filling the controls from code therefore does not enable OK.
    const auto changed = [this] { btnOK->setEnabled(true); };
    for (const TextColumn &text : textColumns())
        connect(this->*text.edit, &QLineEdit::textEdited, btnOK, changed);
    for (QComboBox *box : {static_cast<QComboBox *>(cbBranch), cbAgent, cbPubList, cbAgentType})
        connect(box, &QComboBox::activated, btnOK, changed);
    connect(chPrint, &QCheckBox::clicked, btnOK, changed);
    connect(btnOK, &QPushButton::clicked, this, &TfmLumrCustPubEntry::OkClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfmLumrCustPubEntry::~TfmLumrCustPubEntry() = default;

void TfmLumrCustPubEntry::buildLayout()
{
    const EntryDialogFrame frame = EntryDialogFrame::Make(this, tr("&OK"), QStringLiteral("btnOK"));
    btnOK = frame.ok;
    btnCancel = frame.cancel;
    frame.form->addRow(tr("Branch"), cbBranch);
    frame.form->addRow(tr("Agent"), cbAgent);
    frame.form->addRow(tr("Publication"), cbPubList);
    for (const TextColumn &text : textColumns()) {
        frame.form->addRow(entryText(text.caption), this->*text.edit);
        // The agent type is a combo box and not part of the text table, so its row is slipped in
        // right after the consultant name.
        if (text.edit == &TfmLumrCustPubEntry::edConsultantName)
            frame.form->addRow(tr("Agent Type"), cbAgentType);
    }
    frame.form->addRow(chPrint);
    // The height is taken last, when the size hint covers all rows.
    resize(520, sizeHint().height());
}

// Replaces the whole list and drops the current choice, so a selection made earlier has to be made
// again.
void TfmLumrCustPubEntry::SetAgents(const QList<QPair<QString, qint64>> &agents)
{
    cbAgent->clear();
    for (const auto &[agentName, agentNo] : agents)
        cbAgent->addItem(agentName, QVariant::fromValue(agentNo));
    // Adding the first item to an empty combo box selects it; this takes that back so that no
    // agent counts as chosen.
    cbAgent->setCurrentIndex(-1);
}

// An agent that is not listed leaves the box without a choice, which chosenAgent reports as -1.
void TfmLumrCustPubEntry::selectAgent(qint64 agentNo)
{
    cbAgent->setCurrentIndex(cbAgent->findData(QVariant::fromValue(agentNo)));
}

// The code is trimmed and upper-cased because the search is exact: " af " becomes "AF" and selects
// index 3. An unknown code shows the blank entry.
void TfmLumrCustPubEntry::selectAgentType(const QString &code)
{
    const int found = cbAgentType->findData(code.trimmed().toUpper());
    cbAgentType->setCurrentIndex(found < 0 ? 0 : found);
}

// Fills the controls from a copied row. The same buffer again is ignored, so it does not overwrite
// what was typed since, and an empty one is remembered but leaves the controls alone. The
// publication is not taken over; the user has to choose it.
void TfmLumrCustPubEntry::SetRecBuf(const QString &buffer)
{
    if (buffer == m_recBuf)
        return;
    m_recBuf = buffer;
    if (buffer.isEmpty())
        return;
    const LumrPubCopyBuffer copied(buffer);
    try {
        cbBranch->SetCurrentBranchNo(copied.number(PubCols::BRANCH_LINKNO));
    } catch (const Exception &) {
        // A branch this login may not use is left to choose.
        cbBranch->setCurrentIndex(-1);
    }
    selectAgent(copied.number(PubCols::PSEUDOAGENT_LINKNO));
    // Edits whose column is not part of the copy keep their text.
    for (const TextColumn &text : textColumns()) {
        if (LumrPubCopyBuffer::Carries(text.column))
            (this->*text.edit)->setText(copied.text(text.column));
    }
    selectAgentType(copied.text(PubCols::AGENTTYPE));
    chPrint->setChecked(copied.text(PubCols::CHANGESERVREQ) == u"Y");
}

// The key can be chosen only for a new row; for an existing one it is shown but locked, and
// writeControls leaves it out. The dataset must be assigned and on the wanted row before this is
// called with false.
void TfmLumrCustPubEntry::SetIsNew(bool isNew)
{
    m_isNew = isNew;
    for (QWidget *key : {static_cast<QWidget *>(cbBranch), static_cast<QWidget *>(cbAgent),
                         static_cast<QWidget *>(cbPubList)})
        key->setEnabled(isNew);
    if (!isNew && m_dataSet && m_dataSet->isActive() && !m_dataSet->isEmpty())
        fillFromCurrentRow();
    // Comes last so that the dialog starts with OK disabled; the first input by the user enables
    // it.
    btnOK->setEnabled(false);
}

void TfmLumrCustPubEntry::fillFromCurrentRow()
{
    const DataSet &row = *m_dataSet;
    try {
        cbBranch->SetCurrentBranchNo(row.fieldByName(PubCols::BRANCH_LINKNO).asLargeInt());
    } catch (const Exception &) {
        // A branch that cannot be selected leaves the box empty, and the remaining fields are
        // still filled.
        cbBranch->setCurrentIndex(-1);
    }
    const qint64 agent = row.fieldByName(PubCols::PSEUDOAGENT_LINKNO).asLargeInt();
    // Zero or less means the branch default. It is shown as the first entry of the list, so this
    // expects the caller to put that entry first.
    if (agent <= 0)
        cbAgent->setCurrentIndex(cbAgent->count() > 0 ? 0 : -1);
    else
        selectAgent(agent);
    cbPubList->setCurrentIndex(
        cbPubList->findData(QVariant::fromValue(row.fieldByName(PubCols::LUMRPUBNAME_LINKNO).asLargeInt())));
    for (const TextColumn &text : textColumns())
        (this->*text.edit)->setText(row.fieldByName(text.column).asString());
    selectAgentType(row.fieldByName(PubCols::AGENTTYPE).asString());
    chPrint->setChecked(row.fieldByName(PubCols::CHANGESERVREQ).asString() == u"Y");
}

// -1 means no choice. 0 is a valid answer: Validate rejects only negative numbers, and
// writeControls treats 0 as the branch default.
qint64 TfmLumrCustPubEntry::chosenAgent() const
{
    return cbAgent->currentIndex() < 0 ? -1 : cbAgent->currentData().toLongLong();
}

qint64 TfmLumrCustPubEntry::chosenPublication() const
{
    return cbPubList->currentIndex() < 0 ? -1 : cbPubList->currentData().toLongLong();
}

// Compares the three key controls with every row of the dataset until one matches. It is used for
// new rows only, since an existing row would find itself.
bool TfmLumrCustPubEntry::combinationExists() const
{
    DataSet &rows = *m_dataSet;
    if (!rows.isActive() || rows.isEmpty())
        return false;
    const Bookmark here = rows.bookmark();
    bool found = false;
    // next still runs after a match, so the loop ends one row further on; either way the cursor
    // has moved and the bookmark below brings it back.
    for (rows.first(); !rows.eof() && !found; rows.next()) {
        found = rows.fieldByName(PubCols::BRANCH_LINKNO).asLargeInt() == cbBranch->CurrentBranchNo()
            && rows.fieldByName(PubCols::PSEUDOAGENT_LINKNO).asLargeInt() == chosenAgent()
            && rows.fieldByName(PubCols::LUMRPUBNAME_LINKNO).asLargeInt() == chosenPublication();
    }
    rows.gotoBookmark(here);
    return found;
}

// Nothing returns after a failed key check, so the code relies on ValidateError not coming back.
// False means that nothing was written: there is no dataset or the combination exists.
bool TfmLumrCustPubEntry::Validate()
{
    if (cbBranch->CurrentBranchNo() < 0)
        ValidateError(tr("Branch is Required"), cbBranch);
    if (chosenAgent() < 0)
        ValidateError(tr("Agent is Required"), cbAgent);
    if (chosenPublication() < 0)
        ValidateError(tr("Publication is Required"), cbPubList);
    if (!m_dataSet)
        return false;
    if (m_isNew && combinationExists()) {
        MessagePresenter::instance().showInformation(
            this, tr("This Lumerra Custom Publication (Branch/Agent/Publication combination) already exists."));
        return false;
    }
    if (m_isNew)
        m_dataSet->append();
    else
        m_dataSet->edit();
    // If writing or posting throws, the cancel ends the started append or edit so that no
    // half-filled row remains, and the error goes on to the caller.
    try {
        writeControls();
        m_dataSet->post();
    } catch (...) {
        m_dataSet->cancel();
        throw;
    }
    return true;
}

// Expects the dataset to be in append or edit mode already; Validate sees to that and posts
// afterwards.
void TfmLumrCustPubEntry::writeControls()
{
    DataSet &row = *m_dataSet;
    // The key columns are written for a new row only, so an edit cannot move a row to another
    // branch, agent or publication.
    if (m_isNew) {
        const qint64 agent = chosenAgent();
        row.fieldByName(PubCols::BRANCH_LINKNO).setAsLargeInt(cbBranch->CurrentBranchNo());
        row.fieldByName(PubCols::PSEUDOAGENT_LINKNO).setAsLargeInt(agent);
        // The branch default names no agent profile.
        if (agent <= 0)
            row.fieldByName(PubCols::AGENT_LINKNO).clear();
        else
            row.fieldByName(PubCols::AGENT_LINKNO).setAsLargeInt(agent);
        row.fieldByName(PubCols::LUMRPUBNAME_LINKNO).setAsLargeInt(chosenPublication());
    }
    // Emptied edits are written as empty strings, unlike the agent type below, which is cleared.
    for (const TextColumn &text : textColumns())
        row.fieldByName(text.column).setAsString((this->*text.edit)->text());
    // No agent type is no code at all, not blanks.
    const QString agentType = cbAgentType->currentData().toString();
    if (agentType.isEmpty())
        row.fieldByName(PubCols::AGENTTYPE).clear();
    else
        row.fieldByName(PubCols::AGENTTYPE).setAsString(agentType);
    row.fieldByName(PubCols::CHANGESERVREQ).setAsString(chPrint->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
}
