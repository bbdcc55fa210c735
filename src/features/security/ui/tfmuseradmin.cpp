#include "features/security/ui/tfmuseradmin.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/security/client/tdmlocaluserprofile.h"
#include "features/security/client/tdmselectuserprofileclient.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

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
    m_grid = new QTableWidget(0, 4);
    m_grid->setHorizontalHeaderLabels({tr("User Name"), tr("Login Name"), tr("Enabled"), tr("Security Level")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->setSectionsMovable(true);
    auto *ok = new QPushButton(tr("OK"));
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
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { runAction([this] { openEditor(false); }); });
}

TfmUserAdmin::~TfmUserAdmin() = default;

void TfmUserAdmin::showEvent(QShowEvent *event)
{
    TfmKSBase::showEvent(event);
    runAction([this] { RefreshList(); });
}

void TfmUserAdmin::runAction(const std::function<void()> &action)
{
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
        ~CursorBack() { QApplication::restoreOverrideCursor(); }
    } cursorBack;
    m_users->GetMainQueryDataset().close();
    m_users->PrepareQuery();
    m_users->RunQuery();
    DataSet &rows = m_users->GetMainQueryDataset();
    struct Row
    {
        QString userName, loginName, enabled, level;
        qint64 key;
    };
    std::vector<Row> list;
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString login = rows.fieldByName(QStringLiteral("LOGINNAME")).asString();
        const bool sysdba = login.compare(QStringLiteral("SYSDBA"), Qt::CaseInsensitive) == 0;
        const bool enabled = sysdba || rows.fieldByName(QStringLiteral("KSPENABLED")).asString() == u'X';
        list.push_back({rows.fieldByName(QStringLiteral("USERNAME")).asString(), login,
                        enabled ? tr("Yes") : tr("No"),
                        rows.fieldByName(QStringLiteral("KSPGROUPSECURITYNAME")).asString(),
                        rows.fieldByName(QStringLiteral("USERPROFILENO")).asLargeInt()});
    }
    std::stable_sort(list.begin(), list.end(), [](const Row &a, const Row &b) { return a.loginName < b.loginName; });
    m_grid->setRowCount(0);
    m_rowKeys.clear();
    for (const Row &row : list) {
        const int r = m_grid->rowCount();
        m_grid->insertRow(r);
        const QString values[] = {row.userName, row.loginName, row.enabled, row.level};
        for (int c = 0; c < 4; ++c)
            m_grid->setItem(r, c, new QTableWidgetItem(values[c]));
        m_rowKeys << row.key;
    }
    if (m_grid->rowCount() > 0)
        m_grid->selectRow(0);
}

void TfmUserAdmin::LocateLogin(const QString &loginName)
{
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        if (m_grid->item(r, 1)->text() == loginName) {
            m_grid->selectRow(r);
            return;
        }
    }
    if (m_grid->rowCount() > 0)
        m_grid->selectRow(m_grid->rowCount() - 1);
}

QString TfmUserAdmin::SelectedLogin() const
{
    const int row = m_grid->currentRow();
    return row < 0 ? QString() : m_grid->item(row, 1)->text();
}

void TfmUserAdmin::openEditor(bool isNew)
{
    TfmUserSettings editor(m_mainMenu, m_sources, this);
    editor.SetIsNewUser(isNew);
    if (!isNew) {
        const int row = m_grid->currentRow();
        editor.SetUserProfNo(row < 0 ? 0 : m_rowKeys.value(row));
    }
    if (!m_runEditor(editor))
        return;
    RefreshList();
    LocateLogin(editor.edLoginName()->text().trimmed());
}

void TfmUserAdmin::btnModifyClick()
{
    if (m_grid->rowCount() > 0)
        openEditor(false);
}

void TfmUserAdmin::btnDeleteClick()
{
    const int row = m_grid->currentRow();
    if (row < 0 || m_grid->rowCount() == 0 || SelectedLogin().toUpper() == QStringLiteral("SYSDBA"))
        return;
    if (!MessagePresenter::instance().askYesNo(this, tr("Delete?")))
        return;
    {
        auto login = CreateClientDM<TDMLocalUserProfile>(m_sources.connection);
        login->LoadUserProfile(false, m_rowKeys.value(row));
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
    m_modify->setText(enabled ? tr("Modify") : tr("Open"));
}
