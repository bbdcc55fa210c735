#include "features/suppliers/ui/tfmglobalusertidewire.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/security/client/supplierlogineditor.h"
#include "features/security/model/securitycolumns.h"
#include "features/suppliers/client/tdmtwproviderclient.h"
#include "features/suppliers/client/tdmusertidewireclient.h"
#include "ui/datagrid.h"
#include "ui/datasettablemodel.h"
#include "ui/messagepresenter.h"

#include <QTableView>

namespace {

namespace LoginCol = SecurityTables::UserTidewireCols;

// The login's values as the module answers them, deciphered (the stored columns hold them enciphered).
const QString UserNameValue = QStringLiteral("USERNAME");
const QString PasswordValue = QStringLiteral("TWPASSWORD");
const QString AccountNumberValue = QStringLiteral("ACCOUNTNUMBER");

// The providers an agency-wide login is never added for.
bool offeredForNewLogin(qint64 provider)
{
    return provider != 2 && provider != 3 && provider != 5 && provider != 10;
}

QList<QPair<QString, qint64>> namesAndNumbers(const QList<SupplierConnectionProvider> &providers)
{
    QList<QPair<QString, qint64>> list;
    for (const SupplierConnectionProvider &provider : providers)
        list.append({provider.name, provider.number});
    return list;
}

/// The editor's values into the current (appended or edited) row; an empty password keeps a stored one.
void writeLogin(DataSet &rows, const SupplierLoginEditor::Login &login, bool newRow)
{
    rows.fieldByName(LoginCol::tidewire_LinkNo).setAsLargeInt(login.provider);
    rows.fieldByName(UserNameValue).setAsString(login.userName);
    if (newRow || !login.password.isEmpty())
        rows.fieldByName(PasswordValue).setAsString(login.password);
    rows.fieldByName(AccountNumberValue).setAsString(login.accountNo);
    rows.fieldByName(LoginCol::misc).setAsString(login.misc);
    rows.post();
}

} // namespace

TfmGlobalUserTidewire::TfmGlobalUserTidewire(TdmUserTidewireClient &logins, TdmTWProviderClient &providers,
                                             bool syncCopy, QWidget *parent)
    : TfmBaseLookup(parent, syncCopy)
    , m_logins(logins)
    , m_providers(providers)
{
    setObjectName(QStringLiteral("fmGlobalUserTidewire"));
    setWindowTitle(tr("Tide Wire Login"));
    resize(720, 420);
    SetUpDataGrid(grdLookup(), m_logins.GetMainQueryDataset());
    SetReadOnlyMode(syncCopy);
}

TfmGlobalUserTidewire::~TfmGlobalUserTidewire() = default;

DataSet &TfmGlobalUserTidewire::Logins() const
{
    return m_logins.GetMainQueryDataset();
}

void TfmGlobalUserTidewire::LoadData()
{
    // No user: the agency-wide rows.
    m_logins.SetLoginFilter(-1, -1);
    m_logins.LoadUserTidewires();
    m_providers.PrepareQuery();
    m_providers.LoadTWProviders();
    m_activeProviderList = m_providers.GetTidewireProviders(true, -1, false);
    m_providerList = m_providers.GetTidewireProviders(false, -1, false);
    setColumns();
}

void TfmGlobalUserTidewire::setColumns()
{
    DataSet &rows = Logins();
    if (!rows.isActive())
        return;
    const std::pair<QString, const char *> shown[] = {
        {LoginCol::tidewire_LinkNo, "Provider Name"},
        {UserNameValue, "User Name"},
        {AccountNumberValue, "Account Number"},
        {LoginCol::misc, "Misc"},
    };
    for (int i = 0; i < rows.fieldCount(); ++i) {
        Field &field = rows.field(i);
        const QString name = field.fieldName().toUpper();
        const auto listed = std::find_if(std::begin(shown), std::end(shown),
                                         [&name](const auto &column) { return column.first.toUpper() == name; });
        field.setVisible(listed != std::end(shown));
        if (listed != std::end(shown))
            field.setDisplayLabel(tr(listed->second));
    }
    Field &provider = rows.fieldByName(LoginCol::tidewire_LinkNo);
    provider.setDisplayWidth(35);
    provider.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    provider.setOnGetText([this](const Field &sender, QString &text, bool) {
        text = sender.isNull() ? QString() : providerName(sender.asLargeInt());
    });
    if (auto *model = qobject_cast<DataSetTableModel *>(grdLookup()->model()))
        model->refresh();
    grdLookup()->resizeColumnsToContents();
    if (rows.recordCount() > 0)
        grdLookup()->selectRow(0);
}

QString TfmGlobalUserTidewire::providerName(qint64 number) const
{
    for (const SupplierConnectionProvider &provider : m_providerList) {
        if (provider.number == number && number != 0)
            return provider.name;
    }
    return {};
}

bool TfmGlobalUserTidewire::hasLogins() const
{
    const DataSet &rows = Logins();
    return rows.isActive() && rows.recordCount() > 0;
}

bool TfmGlobalUserTidewire::hasAgencyLogin(qint64 provider) const
{
    const DataSet &rows = Logins();
    if (!rows.isActive())
        return false;
    const Field &owner = rows.fieldByName(LoginCol::userProfile_LinkNo);
    const Field &linked = rows.fieldByName(LoginCol::tidewire_LinkNo);
    for (int row = 0; row < rows.recordCount(); ++row) {
        const QVariant rowProvider = rows.valueAt(row, linked);
        if (rows.valueAt(row, owner).isNull() && !rowProvider.isNull() && rowProvider.toLongLong() == provider)
            return true;
    }
    return false;
}

void TfmGlobalUserTidewire::ApplyChanges()
{
    m_logins.ApplyUpdates(QString());
}

void TfmGlobalUserTidewire::AddRecord()
{
    SupplierLoginEditor *editor = SupplierLoginEditor::Instance();
    if (!editor)
        return;
    SupplierLoginEditor::Request request;
    request.parent = this;
    for (const auto &[name, number] : namesAndNumbers(m_activeProviderList))
        if (offeredForNewLogin(number))
            request.providers.append({name, number});
    if (!editor->EditLogin(request))
        return;
    if (hasAgencyLogin(request.login.provider)) {
        MessagePresenter::instance().showInformation(
            this, tr("User Name and Password for ") + request.providerName
                      + tr(" has already been defined. Please use Modify."));
        return;
    }
    m_logins.InsertUserTidewire();
    writeLogin(Logins(), request.login, true);
    grdLookup()->resizeColumnsToContents();
    SetDataChanged(true);
}

void TfmGlobalUserTidewire::ModifyRecord()
{
    SupplierLoginEditor *editor = SupplierLoginEditor::Instance();
    if (!editor || !hasLogins())
        return;
    DataSet &rows = Logins();
    SupplierLoginEditor::Request request;
    request.parent = this;
    request.providerFixed = true;
    request.login.provider = rows.fieldByName(LoginCol::tidewire_LinkNo).asLargeInt();
    // The row's own provider only, inactive or not: it is written back unchanged.
    request.providers = {{providerName(request.login.provider), request.login.provider}};
    request.login.userName = rows.fieldByName(UserNameValue).asString();
    request.login.accountNo = rows.fieldByName(AccountNumberValue).asString();
    request.login.misc = rows.fieldByName(LoginCol::misc).asString();
    if (!editor->EditLogin(request))
        return;
    rows.edit();
    writeLogin(rows, request.login, false);
    grdLookup()->resizeColumnsToContents();
    SetDataChanged(true);
}

void TfmGlobalUserTidewire::DeleteRecord()
{
    if (!hasLogins())
        return;
    if (!MessagePresenter::instance().askYesNo(this, tr("Delete Tide Wire Login?")))
        return;
    Logins().deleteRow();
    SetDataChanged(true);
}
