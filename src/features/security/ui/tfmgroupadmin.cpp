/*
 * Edits the security groups in a client dataset and sends the gathered changes to the database
 * together. LoadGroups fills the dataset and the grid on first show; add and modify share
 * editGroup, which passes a TLoginSecurity work copy through the group editor and then writes the
 * name and the rights flags back. Delete removes the row from the dataset. SaveGroups, called from
 * done, applies the changes. The button handlers, the first load and the closing save run through
 * runAction, which shows their errors.
 */
#include "features/security/ui/tfmgroupadmin.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/security/client/tdmgroupaccountclient.h"
#include "features/security/model/securitycolumns.h"
#include "features/security/ui/tfmgroupsecuritylevel.h"
#include "platform/exception.h"
#include "ui/datagrid.h"
#include "ui/datasettablemodel.h"
#include "ui/messagepresenter.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString GroupKey = SecurityTables::GroupSecurityCols::GROUPSECURITYNO;
const QString GroupName = SecurityTables::GroupSecurityCols::NAME;

/// The busy cursor for a scope.
class BusyCursor
{
public:
    // Qt stacks override cursors, so scopes can nest as long as each set has its restore. The
    // destructor restores on an exception too; a copied object would restore twice, hence no
    // copying.
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace

// `mainMenu` and `myLogin` are kept as references and must outlive the window; `sources` is stored
// by value.
TfmGroupAdmin::TfmGroupAdmin(TDMAppServerClient *connection, const std::vector<MenuNode> &mainMenu,
                             SecurityFormSources sources, const TLoginSecurity &myLogin, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_connection(connection)
    , m_mainMenu(mainMenu)
    , m_sources(std::move(sources))
    , m_myLogin(myLogin)
    , m_dmGroupAccount(CreateClientDM<TdmGroupAccountClient>(connection))
    , m_runEditor([](TfmGroupSecurityLevel &editor) { return editor.exec() == QDialog::Accepted; })
{
    setObjectName(QStringLiteral("fmGroupAdmin"));
    setWindowTitle(tr("User Group Security Administration"));
    auto *group = new QGroupBox(tr("Group List"), this);
    auto *add = new QPushButton(tr("&Add"), group);
    add->setObjectName(QStringLiteral("btnAdd"));
    auto *modify = new QPushButton(tr("&Modify"), group);
    modify->setObjectName(QStringLiteral("btnModify"));
    auto *remove = new QPushButton(tr("&Delete"), group);
    remove->setObjectName(QStringLiteral("btnDelete"));
    m_grid = new QTableView(group);
    m_grid->setObjectName(QStringLiteral("gGroupList"));
    auto *ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(modify);
    buttons->addWidget(remove);
    buttons->addStretch();
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addLayout(buttons);
    groupLayout->addWidget(m_grid, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group, 1);
    auto *okRow = new QHBoxLayout;
    okRow->addStretch();
    okRow->addWidget(ok);
    layout->addLayout(okRow);

    connect(add, &QPushButton::clicked, this, [this] { runAction([this] { btnAddClick(); }); });
    connect(modify, &QPushButton::clicked, this, [this] { runAction([this] { btnModifyClick(); }); });
    connect(m_grid, &QTableView::doubleClicked, this, [this] { runAction([this] { btnModifyClick(); }); });
    connect(remove, &QPushButton::clicked, this, [this] { runAction([this] { btnDeleteClick(); }); });
    connect(ok, &QPushButton::clicked, this, &TfmGroupAdmin::accept);
}

TfmGroupAdmin::~TfmGroupAdmin()
{
    // Members are destroyed before the child widgets, so the grid is taken off its model while the
    // dataset of m_dmGroupAccount still exists.
    m_grid->setModel(nullptr);
}

void TfmGroupAdmin::runAction(const std::function<void()> &action)
{
    // Qt does not support exceptions leaving a slot or an event handler, so an Exception becomes a
    // message here.
    try {
        action();
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(this, error.message());
    }
}

void TfmGroupAdmin::LoadGroups()
{
    const BusyCursor busy;
    m_dmGroupAccount->LoadGroupAccounts();
    DataSet &groups = m_dmGroupAccount->GetMainQueryDataset();
    groups.first();
    for (int i = 0; i < groups.fieldCount(); ++i) {
        Field &field = groups.field(i);
        field.setVisible(field.fieldName().compare(GroupName, Qt::CaseInsensitive) == 0);
    }
    // The first load gives the grid its model and later ones refresh it. showEvent takes the model
    // as the sign that the groups have been loaded.
    if (!m_grid->model())
        SetUpDataGrid(m_grid, groups);
    else if (auto *model = qobject_cast<DataSetTableModel *>(m_grid->model()))
        model->refresh();
}

void TfmGroupAdmin::showEvent(QShowEvent *event)
{
    TfmKSBase::showEvent(event);
    // A spontaneous event comes from the window system, for example on restoring a minimized
    // window, and needs no load. If reading the groups failed, the grid has no model and the next
    // show tries again.
    if (!event->spontaneous() && !m_grid->model())
        runAction([this] { LoadGroups(); });
}

void TfmGroupAdmin::btnModifyClick()
{
    DataSet &groups = m_dmGroupAccount->GetMainQueryDataset();
    if (groups.isActive() && !groups.isEmpty())
        editGroup(false);
}

void TfmGroupAdmin::editGroup(bool isNew)
{
    DataSet &groups = m_dmGroupAccount->GetMainQueryDataset();
    TfmGroupSecurityLevel editor(m_connection, m_mainMenu, m_sources, this);
    TLoginSecurity work;
    work.SetConnection(m_connection);
    {
        // This scope ends before the editor opens, so the wait cursor is gone while the user
        // works.
        const BusyCursor busy;
        // A row for every main-menu item of the logged-in user.
        work.AssignFromLoginSecurity(&m_myLogin);
        editor.InitializeSecurityForm(work);
        editor.SetIsNew(isNew);
        if (isNew) {
            // A new group has no key yet; the real one comes from InsertAccount after OK.
            editor.SetGroupSecurityNo(-1);
            work.SetFullAccess();
        } else {
            const qint64 key = groups.fieldByName(GroupKey).asLargeInt();
            editor.SetGroupSecurityNo(key);
            work.LoadFlagsFromGroupTable(key, m_dmGroupAccount->cdsGroupItems());
        }
        // Called after the flags are set, as the editor takes them over from `work` at this point.
        editor.LoadFromSecurity(work);
        if (!isNew)
            editor.edGroupName()->setText(groups.fieldByName(GroupName).asString());
    }
    // No group row has been inserted or edited so far, so a cancelled editor needs no undo.
    if (!m_runEditor(editor))
        return;
    const BusyCursor busy;
    editor.SaveToSecurity(work);
    try {
        qint64 key = 0;
        if (isNew) {
            key = m_dmGroupAccount->InsertAccount();
        } else {
            groups.edit();
            key = groups.fieldByName(GroupKey).asLargeInt();
        }
        groups.fieldByName(GroupName).setAsString(editor.edGroupName()->text());
        groups.post();
        work.SaveFlagsToGroupTable(key, m_dmGroupAccount->cdsGroupItems());
    } catch (...) {
        // A row still being inserted or edited is dropped, so that the dataset does not stay in
        // edit state; the rethrown error goes on to runAction.
        if (groups.state() != DataSetState::Browse)
            groups.cancel();
        throw;
    }
}

void TfmGroupAdmin::btnDeleteClick()
{
    DataSet &groups = m_dmGroupAccount->GetMainQueryDataset();
    if (!groups.isActive() || groups.isEmpty())
        return;
    if (!MessagePresenter::instance().askYesNo(this, tr("Delete?")))
        return;
    const qint64 key = groups.fieldByName(GroupKey).asLargeInt();
    // A key of zero or less is not looked up and counts as unused. With key 12 and 3 logins the
    // message begins "3 User logins use this security level." and the row stays.
    const int users = key > 0 ? m_dmGroupAccount->GetGroupSecNoCount(key) : 0;
    if (users > 0) {
        MessagePresenter::instance().showError(
            this, QString::number(users) + u' '
                      + tr("User logins use this security level. Cannot delete Group Security Level."));
        return;
    }
    groups.deleteRow();
}

void TfmGroupAdmin::SaveGroups()
{
    const BusyCursor busy;
    DataSet &groups = m_dmGroupAccount->GetMainQueryDataset();
    if (!groups.isActive())
        return;
    // The current key is noted before the save so that the same group can be selected again
    // afterwards; an empty list gives a null QVariant and no search.
    const QVariant current = groups.isEmpty() ? QVariant() : groups.fieldByName(GroupKey).value();
    // A failure raises "Error Saving GROUPS: <the server's reason>" and keeps the changes pending.
    m_dmGroupAccount->ApplyUpdates(QStringLiteral("GROUPS"));
    if (!current.isNull())
        groups.locate(GroupKey, {current});
    if (auto *model = qobject_cast<DataSetTableModel *>(m_grid->model()))
        model->refresh();
}

void TfmGroupAdmin::done(int result)
{
    // Closing, by OK or by the window's close box, saves.
    if (!m_saved) {
        // Set before the save, so that a further call of done does not save a second time. Esc
        // ends here as well, through reject.
        m_saved = true;
        runAction([this] { SaveGroups(); });
    }
    TfmKSBase::done(result);
}
