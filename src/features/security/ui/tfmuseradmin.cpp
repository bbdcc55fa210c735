/*
 * Lists logins from a client query in a grid and runs add, modify and delete on the focused row.
 * The button clicks and the double-click go through runAction, which turns an exception into a
 * message. Grid row n stands for dataset record n + 1, and the lookups move the dataset's cursor
 * by that rule. An accepted edit or a delete ends in RefreshList, which queries again so that rows
 * and records stay in step. Showing the window loads the list; hiding it stores the column layout.
 */
#include "features/security/ui/tfmuseradmin.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/security/client/tdmlocaluserprofile.h"
#include "features/security/client/tdmselectuserprofileclient.h"
#include "features/security/model/securitycolumns.h"
#include "platform/exception.h"
#include "ui/cdslistview.h"
#include "ui/kspenviron.h"
#include "ui/messagepresenter.h"
#include "ui/tgridcolreg.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>


// m_mainMenu stays a reference, so the caller's vector must outlive the window. m_users takes its
// connection from m_sources and not from the moved-from parameter, which works because m_sources
// is declared before it.
TfmUserAdmin::TfmUserAdmin(const std::vector<MenuNode> &mainMenu, UserSettingsSources sources, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_mainMenu(mainMenu)
    , m_sources(std::move(sources))
    , m_users(CreateClientDM<TdmSelectUserProfileClient>(m_sources.connection))
    , m_runEditor([](TfmUserSettings &editor) { return editor.exec() == QDialog::Accepted; })
{
    setObjectName(QStringLiteral("fmUserAdmin"));
    setWindowTitle(tr("User Account Administration"));
    m_add = new QPushButton(tr("&Add"));
    m_modify = new QPushButton(tr("&Modify"));
    m_delete = new QPushButton(tr("&Delete"));
    m_add->setObjectName(QStringLiteral("btnAdd"));
    m_modify->setObjectName(QStringLiteral("btnModify"));
    m_delete->setObjectName(QStringLiteral("btnDelete"));
    m_grid = new TCDSListView;
    m_grid->setObjectName(QStringLiteral("gUserList"));
    m_gridColReg = new TGridColReg(m_grid, this);
    // The list keeps the query's order (by login name); the user arranges the columns only.
    m_grid->AllowSort = false;
    // Column widths scale with the font: at an average of 7 pixels, a 20-character column gets 20
    // * 7 + 12 = 152 pixels.
    const int charWidth = m_grid->fontMetrics().averageCharWidth();
    const auto column = [&](const QString &caption, const char *field, int chars) -> TCDSListColumn & {
        TCDSListColumn &added = m_grid->DefinedColumns().Add(caption, QLatin1String(field));
        added.Width = chars * charWidth + 12;
        return added;
    };
    column(tr("User Name"), "USERNAME", 20);
    column(tr("Login Name"), "LOGINNAME", 20);
    // Reads the dataset's current record and ignores the row number passed in. SYSDBA shows Yes
    // whatever its stored flag says; other logins need an X.
    column(tr("Enabled"), "KSPENABLED", 4).OnGetText = [this](const TCDSListColumn &, QString &text, int) {
        DataSet &rows = Users();
        const bool sysdba = rows.fieldByName(SecurityTables::UserProfileCols::loginName).asString().compare(
                                QStringLiteral("SYSDBA"), Qt::CaseInsensitive)
            == 0;
        text = sysdba || rows.fieldByName(SecurityTables::UserProfileCols::KSPEnabled).asString() == u'X' ? tr("Yes") : tr("No");
    };
    column(tr("Security Level"), "KSPGROUPSECURITYNAME", 20);
    auto *ok = new QPushButton(tr("OK"));
    ok->setObjectName(QStringLiteral("btnOK"));
    auto *group = new QGroupBox(tr("User List"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {m_add, m_modify, m_delete})
        buttons->addWidget(button);
    buttons->addStretch();
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addLayout(buttons);
    groupLayout->addWidget(m_grid);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(ok, 0, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_add, &QPushButton::clicked, this, [this] { runAction([this] { btnAddClick(); }); });
    connect(m_modify, &QPushButton::clicked, this, [this] { runAction([this] { btnModifyClick(); }); });
    connect(m_delete, &QPushButton::clicked, this, [this] { runAction([this] { btnDeleteClick(); }); });
    connect(m_grid, &TCDSListView::rowDoubleClicked, this, [this] { runAction([this] { openEditor(false); }); });
}

TfmUserAdmin::~TfmUserAdmin()
{
    // The grid is a child widget and is destroyed after the members, m_users and its dataset among
    // them. Detaching it here keeps it from holding a dataset that is gone.
    m_grid->SetDataset(nullptr);
}

DataSet &TfmUserAdmin::Users() const
{
    return m_users->GetMainQueryDataset();
}

QString TfmUserAdmin::layoutKey()
{
    const TKSEnvironment *environment = KSPEnviron();
    return environment && !environment->LoginName().isEmpty() ? environment->GetUSERSGRIDREGKEY() : QString();
}

void TfmUserAdmin::hideEvent(QHideEvent *event)
{
    // Without a loaded layout there is nothing of the user's to keep, and saving would put default
    // widths over the stored ones. The path is set again so that the layout goes under the key of
    // the login current now.
    if (m_layoutLoaded && !layoutKey().isEmpty()) {
        m_gridColReg->SetRegPath(layoutKey());
        m_gridColReg->SaveGridLayout();
    }
    TfmKSBase::hideEvent(event);
}

void TfmUserAdmin::showEvent(QShowEvent *event)
{
    TfmKSBase::showEvent(event);
    runAction([this] { RefreshList(); });
}

void TfmUserAdmin::runAction(const std::function<void()> &action)
{
    // These actions start in Qt slots and events, and an exception must not travel on into Qt's
    // event loop.
    try {
        action();
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(this, messageOf(error));
    }
}

void TfmUserAdmin::RefreshList()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct CursorBack
    {
        // Runs on every way out, so a failing query does not leave the wait cursor on.
        ~CursorBack() { QApplication::restoreOverrideCursor(); }
    } cursorBack;
    DataSet &rows = Users();
    m_grid->SetDataset(&rows);
    rows.close();
    m_users->PrepareQuery();
    m_users->RunQuery();
    rows.setIndexFieldNames(QStringLiteral("LOGINNAME"));
    rows.first();
    m_grid->SetItemCount(rows.recordCount());
    // Done on the first load only; later refreshes keep the widths the user has set since.
    if (!m_layoutLoaded) {
        m_grid->LoadColumnSettings(QString());
        m_gridColReg->SetRegPath(layoutKey());
        m_gridColReg->LoadGridLayout();
        m_layoutLoaded = true;
    }
    m_grid->Repaint();
    m_grid->SelectRow(0);
}

void TfmUserAdmin::LocateLogin(const QString &loginName)
{
    DataSet &rows = Users();
    if (!rows.isActive() || rows.isEmpty())
        return;
    const Field &login = rows.fieldByName(SecurityTables::UserProfileCols::loginName);
    for (rows.first(); !rows.eof(); rows.next()) {
        if (login.asString() == loginName)
            break;
    }
    // Reaching the end means no name matched, and the cursor goes back onto a real record. recNo
    // counts from 1 and grid rows from 0, so record 5 selects row 4.
    if (rows.eof())
        rows.last();
    m_grid->SelectRow(rows.recNo() - 1);
}

QString TfmUserAdmin::SelectedLogin() const
{
    DataSet &rows = Users();
    const int row = m_grid->FocusedRow();
    if (row < 0 || !rows.isActive() || row >= rows.recordCount())
        return {};
    // Moves the shared dataset cursor to the focused row, although the method is const: row 0 is
    // record 1.
    rows.setRecNo(row + 1);
    return rows.fieldByName(SecurityTables::UserProfileCols::loginName).asString();
}

qint64 TfmUserAdmin::selectedKey() const
{
    DataSet &rows = Users();
    const int row = m_grid->FocusedRow();
    if (row < 0 || !rows.isActive() || row >= rows.recordCount())
        return 0;
    rows.setRecNo(row + 1);
    return rows.fieldByName(SecurityTables::UserProfileCols::userProfileNo).asLargeInt();
}

void TfmUserAdmin::openEditor(bool isNew)
{
    TfmUserSettings editor(m_mainMenu, m_sources, this);
    // The mode comes first because it resets the password edits; a new login is loaded by this
    // call alone, an existing one by SetUserProfNo.
    editor.SetIsNewUser(isNew);
    if (!isNew)
        editor.SetUserProfNo(selectedKey());
    if (!m_runEditor(editor))
        return;
    RefreshList();
    // Trimmed because the editor stores the name trimmed and LocateLogin compares exactly.
    LocateLogin(editor.edLoginName()->text().trimmed());
}

void TfmUserAdmin::btnModifyClick()
{
    if (Users().isActive() && !Users().isEmpty())
        openEditor(false);
}

void TfmUserAdmin::btnDeleteClick()
{
    const qint64 key = selectedKey();
    // Key 0 means no row is selected. Both cases return without a message.
    if (key == 0 || SelectedLogin().toUpper() == QStringLiteral("SYSDBA"))
        return;
    if (!MessagePresenter::instance().askYesNo(this, tr("Delete?")))
        return;
    {
        // A separate data module loads just this login, deletes its row and sends the change. It
        // is released before the list is read again.
        auto login = CreateClientDM<TDMLocalUserProfile>(m_sources.connection);
        login->LoadUserProfile(false, key);
        login->MainCDS().deleteRow();
        login->ApplyUpdates(objectName());
    }
    RefreshList();
    if (m_userListChanged)
        m_userListChanged();
}

void TfmUserAdmin::SetControlsEnabled(bool enabled)
{
    TfmKSBase::SetControlsEnabled(enabled);
    m_add->setEnabled(enabled);
    m_delete->setEnabled(enabled);
    // Modify is renamed here and not disabled like its neighbours.
    m_modify->setText(enabled ? tr("Modify") : tr("Open"));
}
