/*
 * Shows the publication rows of a client module in a grid and sends additions and changes through
 * a modal entry dialog that works on the same dataset. The module is created before the grid, and
 * Load then prepares the query, runs it and dresses the columns. An accepted dialog or a confirmed
 * deletion raises one flag, and OK and the close query share one save that acts only while that
 * flag is up. On a synchronised copy the editing buttons are off, a double click does nothing and
 * the save is skipped.
 */
#include "features/settings/ui/tfmlumrcustpublist.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/settings/client/tdmlumrpubclient.h"
#include "features/settings/model/settingscolumns.h"
#include "features/settings/ui/lumrpubcopybuffer.h"
#include "features/settings/ui/tfmlumrcustpubentry.h"
#include "platform/exception.h"
#include "ui/datagrid.h"
#include "ui/datasettablemodel.h"
#include "ui/formbuilder.h"
#include "ui/messagepresenter.h"
#include "util/lookuplist.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

namespace PubCols = SettingsTables::LumrPubCols;

namespace {

// The caption stays a marked literal because the table is filled at static initialisation;
// listText translates it when the columns are set up.
struct PubColumnCaption
{
    ColumnName column;
    const char *caption;
};

// The captions of the columns the list shows; the agent profile stands where the pseudo agent is.
const PubColumnCaption PubCaptions[] = {
    {PubCols::BRANCH_LINKNO, QT_TRANSLATE_NOOP("TfmLumrCustPubList", "Branch")},
    {PubCols::AGENT_LINKNO, QT_TRANSLATE_NOOP("TfmLumrCustPubList", "Agent")},
    {PubCols::LUMRPUBNAME_LINKNO, QT_TRANSLATE_NOOP("TfmLumrCustPubList", "Publication")},
    {PubCols::COVERAGETAG, QT_TRANSLATE_NOOP("TfmLumrCustPubList", "Cover Tag")},
    {PubCols::AGENCYNAME, QT_TRANSLATE_NOOP("TfmLumrCustPubList", "Agency Name")},
    {PubCols::ADDRESSLINE1, QT_TRANSLATE_NOOP("TfmLumrCustPubList", "Address Line 1")},
    {PubCols::ADDRESSLINE2, QT_TRANSLATE_NOOP("TfmLumrCustPubList", "Address Line 2")},
    {PubCols::CITYSTATEZIP, QT_TRANSLATE_NOOP("TfmLumrCustPubList", "City, State Zip")},
    {PubCols::SIGNATURE, QT_TRANSLATE_NOOP("TfmLumrCustPubList", "Signature")},
    {PubCols::CONSULTANTNAME, QT_TRANSLATE_NOOP("TfmLumrCustPubList", "Consultant Name")},
    {PubCols::AGENTTYPE, QT_TRANSLATE_NOOP("TfmLumrCustPubList", "Agent Type")},
    {PubCols::DBANAME, QT_TRANSLATE_NOOP("TfmLumrCustPubList", "DBA Name")},
    {PubCols::PHONE1, QT_TRANSLATE_NOOP("TfmLumrCustPubList", "Phone")},
    {PubCols::PHONE2, QT_TRANSLATE_NOOP("TfmLumrCustPubList", "Second Phone")},
    {PubCols::FAX, QT_TRANSLATE_NOOP("TfmLumrCustPubList", "FAX")},
    {PubCols::WEBADDR, QT_TRANSLATE_NOOP("TfmLumrCustPubList", "Web Address")},
    {PubCols::EMAIL, QT_TRANSLATE_NOOP("TfmLumrCustPubList", "E-mail")},
    {PubCols::STATEID, QT_TRANSLATE_NOOP("TfmLumrCustPubList", "State ID")},
    {PubCols::BUSINESSTYPE, QT_TRANSLATE_NOOP("TfmLumrCustPubList", "Business Type")},
    {PubCols::CHANGESERVREQ, QT_TRANSLATE_NOOP("TfmLumrCustPubList", "Print 'Change Service Requested'")},
};

// The context has to be the same string as in the QT_TRANSLATE_NOOP marks above, or the lookup
// finds nothing and returns the English text.
QString listText(const char *text)
{
    return QCoreApplication::translate("TfmLumrCustPubList", text);
}

} // namespace

TfmLumrCustPubList::TfmLumrCustPubList(LumrCustPubSources sources, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_sources(std::move(sources))
{
    setObjectName(QStringLiteral("fmLumrCustPubList"));
    const QString title = tr("Customize Publications");
    setWindowTitle(m_sources.editionCaption.isEmpty() ? title : m_sources.editionCaption + u' ' + title);
    // "Default" has to be the first entry: AgentText takes the front of this list for a row
    // without an agent.
    m_agents.append({tr("Default"), 0});
    m_agents.append(m_sources.agents);
    // Must come before buildLayout, which binds the grid to Rows() and so dereferences this
    // module.
    m_publications = CreateClientDM<TdmLumrPubClient>(m_sources.connection);
    buildLayout();
    resize(900, 460);

    connect(btnAdd, &QPushButton::clicked, this, &TfmLumrCustPubList::addRow);
    connect(btnModify, &QPushButton::clicked, this, &TfmLumrCustPubList::modifyRow);
    connect(gLumrPub, &QAbstractItemView::doubleClicked, this, &TfmLumrCustPubList::modifyRow);
    connect(btnDelete, &QPushButton::clicked, this, &TfmLumrCustPubList::deleteRow);
    connect(btnCopy, &QPushButton::clicked, this, &TfmLumrCustPubList::copyRow);
    // Paste is an Add that starts from the copied row; before the first Copy the buffer is empty
    // and the dialog opens blank.
    connect(btnPaste, &QPushButton::clicked, this, [this] { openEntry(true, m_recBuf); });
    connect(btnOK, &QPushButton::clicked, this, &TfmLumrCustPubList::OkClicked);
}

// Members are destroyed before the QWidget base deletes its child widgets, so without the explicit
// delete the grid would outlive m_publications.
TfmLumrCustPubList::~TfmLumrCustPubList()
{
    // The grid reads the module's rows: it lets go of them first.
    delete gLumrPub;
}

void TfmLumrCustPubList::buildLayout()
{
    gLumrPub = CreateDataGrid(Rows(), this);
    gLumrPub->setObjectName(QStringLiteral("gLumrPub"));
    btnAdd = NamedButton(this, "btnAdd", tr("&Add"), ButtonKind::Panel);
    btnModify = NamedButton(this, "btnModify", tr("&Modify"), ButtonKind::Panel);
    btnDelete = NamedButton(this, "btnDelete", tr("&Delete"), ButtonKind::Panel);
    btnCopy = NamedButton(this, "btnCopy", tr("&Copy"), ButtonKind::Panel);
    btnPaste = NamedButton(this, "btnPaste", tr("&Paste"), ButtonKind::Panel);
    btnOK = NamedButton(this, "btnOK", tr("&OK"));
    btnOK->setDefault(true);
    auto *rowButtons = new QHBoxLayout;
    for (QPushButton *button : {btnAdd, btnModify, btnDelete, btnCopy, btnPaste})
        rowButtons->addWidget(button);
    rowButtons->addStretch();
    rowButtons->addWidget(btnOK);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gLumrPub, 1);
    layout->addLayout(rowButtons);
    // Copy is left out on purpose of the loop: it only fills m_recBuf and changes no row, so it
    // stays usable on a synchronised copy.
    for (QPushButton *button : {btnAdd, btnModify, btnDelete, btnPaste})
        button->setEnabled(!m_sources.syncCopy);
}

DataSet &TfmLumrCustPubList::Rows()
{
    return m_publications->GetMainQueryDataset();
}

void TfmLumrCustPubList::Load()
{
    m_publications->PrepareQuery();
    // Set between preparing and running the query, so that opening the dataset already finds the
    // handler, and a later reopening dresses the columns again.
    Rows().setAfterOpen([this](DataSet &rows) { setUpColumns(rows); });
    m_publications->RunQuery();
    // The rows may have opened before the handler reached the dataset the grid shows.
    setUpColumns(Rows());
    m_changesMade = false;
}

// A number the branch list does not hold gives an empty text, as does a missing list.
QString TfmLumrCustPubList::BranchText(qint64 branchNo) const
{
    if (!m_sources.branches)
        return {};
    const qsizetype at = m_sources.branches->indexOfObject(branchNo);
    return at < 0 ? QString() : m_sources.branches->text(at);
}

// A null agent and the stored number 0 both read "Default", the first by the early return and the
// second by its pair in m_agents. A number without a pair gives an empty text.
QString TfmLumrCustPubList::AgentText(const QVariant &agentNo) const
{
    if (!agentNo.isValid() || agentNo.isNull())
        return m_agents.front().first;
    for (const auto &[name, number] : m_agents) {
        if (number == agentNo.toLongLong())
            return name;
    }
    return {};
}

// Load may bring this about twice for one opening. That does no harm, since every field is hidden
// first and then exactly the columns of PubCaptions are shown.
void TfmLumrCustPubList::setUpColumns(DataSet &rows)
{
    if (!rows.isActive())
        return;
    for (int i = 0; i < rows.fieldCount(); ++i)
        rows.field(i).setVisible(false);
    for (const PubColumnCaption &caption : PubCaptions) {
        Field &field = rows.fieldByName(caption.column);
        field.setDisplayLabel(listText(caption.caption));
        field.setVisible(true);
    }
    // The pseudo agent has no entry in PubCaptions and stays hidden, so the agent column appears
    // in its place.
    rows.fieldByName(PubCols::AGENT_LINKNO).setIndex(rows.fieldByName(PubCols::PSEUDOAGENT_LINKNO).index());
    // These three fields hold numbers but display names, hence the left alignment.
    for (const ColumnName key : {PubCols::BRANCH_LINKNO, PubCols::AGENT_LINKNO, PubCols::LUMRPUBNAME_LINKNO})
        rows.fieldByName(key).setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The handlers replace only the displayed text; the field keeps its number. Capturing this is
    // sound because the window owns the module whose fields hold the handlers.
    rows.fieldByName(PubCols::BRANCH_LINKNO).setOnGetText([this](const Field &field, QString &text, bool) {
        text = field.isNull() ? QString() : BranchText(field.asLargeInt());
    });
    rows.fieldByName(PubCols::AGENT_LINKNO).setOnGetText([this](const Field &field, QString &text, bool) {
        text = AgentText(field.isNull() ? QVariant() : QVariant(field.asLargeInt()));
    });
    rows.fieldByName(PubCols::LUMRPUBNAME_LINKNO).setOnGetText([](const Field &field, QString &text, bool) {
        text = field.isNull() ? QString() : TfmLumrCustPubEntry::PublicationName(field.asLargeInt());
    });
    // Labels, visibility and order were changed on the fields directly, so the model has to be
    // told to read them again.
    if (auto *model = gLumrPub ? qobject_cast<DataSetTableModel *>(gLumrPub->model()) : nullptr)
        model->refresh();
}

bool TfmLumrCustPubList::hasCurrentRow()
{
    DataSet &rows = Rows();
    return rows.isActive() && !rows.isEmpty();
}

// SetIsNew comes last because for an existing row it fills the controls at once, which needs the
// dataset and the agent list in place. A cancelled dialog leaves the flag as it was, so earlier
// changes still count.
void TfmLumrCustPubList::openEntry(bool isNew, const QString &buffer)
{
    TfmLumrCustPubEntry entry(m_sources.branches, this);
    entry.SetDataSet(&Rows());
    entry.SetAgents(m_agents);
    entry.SetRecBuf(buffer);
    entry.SetIsNew(isNew);
    if (entry.exec() == QDialog::Accepted)
        m_changesMade = true;
}

void TfmLumrCustPubList::addRow()
{
    openEntry(true, QString());
}

// The synchronised copy is checked here as well because a double click on the grid arrives without
// passing the disabled Modify button.
void TfmLumrCustPubList::modifyRow()
{
    if (m_sources.syncCopy || !hasCurrentRow())
        return;
    openEntry(false, QString());
}

// The row leaves the dataset now; the deletion is sent with the other changes when saveChanges
// calls ApplyUpdates.
void TfmLumrCustPubList::deleteRow()
{
    if (!hasCurrentRow() || !MessagePresenter::instance().askYesNo(this, tr("Delete?")))
        return;
    Rows().deleteRow();
    m_changesMade = true;
}

// Without a current row the previously copied buffer is kept.
void TfmLumrCustPubList::copyRow()
{
    if (hasCurrentRow())
        m_recBuf = LumrPubCopyBuffer::Of(Rows());
}

// The flag is lowered only after ApplyUpdates returns. A failed save leaves it up, so the next
// attempt to close tries the same changes again.
bool TfmLumrCustPubList::saveChanges()
{
    if (!m_changesMade || m_sources.syncCopy)
        return true;
    try {
        m_publications->ApplyUpdates(windowTitle());
    } catch (const std::exception &error) {
        // The module's own message is preferred; the text of the caught exception is used only
        // when the module has none.
        QString reason = m_publications->GetExceptionMsg();
        if (reason.isEmpty())
            reason = messageOf(error);
        MessagePresenter::instance().showError(this, tr("Error Saving") + tr(" changes.  Reason: ") + reason);
        return false;
    }
    m_changesMade = false;
    return true;
}

bool TfmLumrCustPubList::Validate()
{
    return saveChanges();
}

// After a successful OK the flag is already down, so a close query that follows saves nothing a
// second time.
bool TfmLumrCustPubList::FormCloseQuery()
{
    return saveChanges();
}
