#include "features/security/ui/usersettingsgridpages.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/security/model/securitycolumns.h"
#include "features/security/ui/tfmpnrimportusersettings.h"
#include "features/security/ui/tfmtidewireuser.h"
#include "platform/exception.h"
#include "ui/cdslistview.h"
#include "ui/messagepresenter.h"
#include "ui/tgridcolreg.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString pageText(const char *text)
{
    return QCoreApplication::translate("TfmUserSettings", text);
}

/// The caption of stored CRS numbers in the PNR import grid; any other number is an error.
QString crsCaption(const QVariant &value)
{
    if (value.isNull() || value.toString().isEmpty())
        return {};
    switch (value.toLongLong()) {
    case 1: return QStringLiteral("Amadeus");
    case 2: return QStringLiteral("Apollo");
    case 3: return QStringLiteral("Teskar");
    case 4: return QStringLiteral("Worldspan");
    default: throw Exception(u'"' + value.toString() + QStringLiteral("\" is not a valid CRS."));
    }
}

/// The supplier login the dialog holds, into the current (appended or edited) row; on a stored row an empty
/// password keeps the stored one.
void storeSupplierLogin(DataSet &rows, TfmTidewireUser &dialog, bool newRow)
{
    rows.fieldByName(QStringLiteral("USERNAME")).setAsString(dialog.eUserName()->text());
    if (newRow || !dialog.ePassword()->text().isEmpty())
        rows.fieldByName(QStringLiteral("TWPASSWORD")).setAsString(dialog.ePassword()->text());
    rows.fieldByName(QStringLiteral("ACCOUNTNUMBER")).setAsString(dialog.eAccountNo()->text());
    rows.fieldByName(QStringLiteral("MISC")).setAsString(dialog.cbMisc()->currentText());
    rows.post();
}

} // namespace

TfrUserSettingsGridPage::TfrUserSettingsGridPage(const char *gridName, const Columns &columns, DataSet &rows,
                                                 Context context)
    : m_rows(rows)
    , m_context(std::move(context))
{
    // Only the listed columns show; the password columns and the keys stay hidden.
    m_grid = new TCDSListView;
    m_grid->setObjectName(QLatin1String(gridName));
    m_grid->AllowSort = false;
    for (const auto &[header, field] : columns)
        m_grid->DefinedColumns().Add(header, QLatin1String(field)).Width = 120;
    connect(m_grid, &TCDSListView::rowDoubleClicked, this, [this] { Modify(); });
    m_add = new QPushButton(pageText("Add"));
    auto *modifyButton = new QPushButton(pageText("Modify"));
    auto *deleteButton = new QPushButton(pageText("Delete"));
    connect(m_add, &QPushButton::clicked, this, [this] { Add(); });
    connect(modifyButton, &QPushButton::clicked, this, [this] { Modify(); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { Remove(); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(modifyButton);
    buttons->addWidget(deleteButton);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);
    m_grid->SetDataset(&m_rows);
    m_colReg = new TGridColReg(m_grid, this);
}

void TfrUserSettingsGridPage::LoadLayout(const QString &regKey)
{
    m_grid->LoadColumnSettings(QString());
    if (regKey.isEmpty())
        return;
    m_colReg->SetRegPath(regKey);
    m_colReg->LoadGridLayout();
}

void TfrUserSettingsGridPage::SaveLayout(const QString &regKey)
{
    m_colReg->SetRegPath(regKey);
    m_colReg->SaveGridLayout();
}

bool TfrUserSettingsGridPage::standOnFocusedRow()
{
    const int row = m_grid->FocusedRow();
    if (m_rows.isEmpty() || row < 0)
        return false;
    m_rows.setRecNo(row + 1);
    return true;
}

void TfrUserSettingsGridPage::showRows()
{
    m_grid->SetItemCount(m_rows.isActive() ? m_rows.recordCount() : 0);
    m_grid->Repaint();
}

// --- Tide Wire ------------------------------------------------------------------------------------

TfrUserTidewireLogins::TfrUserTidewireLogins(DataSet &rows, Providers providers, Context context)
    : TfrUserSettingsGridPage("gTidewire",
                              {{pageText("Tide Wire Provider"), "TIDEWIRE_LINKNO"},
                               {pageText("User Name"), "USERNAME"},
                               {pageText("Account Number"), "ACCOUNTNUMBER"},
                               {pageText("Misc"), "MISC"}},
                              rows, std::move(context))
    , m_providers(std::move(providers))
{
    AddButton()->setEnabled(bool(m_providers));
    Grid()->DefinedColumns().Items(0).OnGetText = [this](const TCDSListColumn &, QString &text, int) {
        text = providerName(m_rows.fieldByName(SecurityTables::UserTidewireCols::tidewire_LinkNo).asLargeInt());
    };
}

QString TfrUserTidewireLogins::providerName(qint64 number)
{
    // Read once per editor: every painted row names its provider.
    if (!m_providerNames)
        m_providerNames = m_providers ? m_providers(false) : QList<QPair<QString, qint64>>{};
    for (const auto &[name, providerNo] : *m_providerNames)
        if (providerNo == number)
            return name;
    return QString::number(number);
}

void TfrUserTidewireLogins::Fill()
{
    showRows();
}

void TfrUserTidewireLogins::Add()
{
    if (!m_providers)
        return;
    TfmTidewireUser dialog(window());
    for (const auto &[name, number] : m_providers(true))
        if (number != 2 && number != 3 && number != 5 && number != 10)
            dialog.cbProvider()->addItem(name, number);
    dialog.cbProvider()->setCurrentIndex(0);
    dialog.EnableProvFields();
    if (!m_context.runDialog(dialog))
        return;
    const qint64 provider = dialog.cbProvider()->currentData().toLongLong();
    if (m_rows.isActive() && m_rows.locate(SecurityTables::UserTidewireCols::tidewire_LinkNo, {QVariant(provider)})) {
        MessagePresenter::instance().showInformation(
            window(), pageText("User Name and Password for ") + dialog.cbProvider()->currentText()
                          + pageText(" has already been defined. Please use Modify."));
        return;
    }
    m_rows.append();
    m_rows.fieldByName(SecurityTables::UserTidewireCols::tidewire_LinkNo).setAsLargeInt(provider);
    storeSupplierLogin(m_rows, dialog, true);
    Fill();
    m_context.changed();
}

void TfrUserTidewireLogins::Modify()
{
    if (!standOnFocusedRow())
        return;
    TfmTidewireUser dialog(window());
    const qint64 provider = m_rows.fieldByName(QStringLiteral("TIDEWIRE_LINKNO")).asLargeInt();
    dialog.cbProvider()->addItem(providerName(provider), provider);
    dialog.cbProvider()->setEnabled(false);
    dialog.EnableProvFields();
    dialog.eUserName()->setText(m_rows.fieldByName(QStringLiteral("USERNAME")).asString());
    dialog.eAccountNo()->setText(m_rows.fieldByName(QStringLiteral("ACCOUNTNUMBER")).asString());
    if (!m_context.runDialog(dialog))
        return;
    m_rows.edit();
    storeSupplierLogin(m_rows, dialog, false);
    Fill();
    m_context.changed();
}

void TfrUserTidewireLogins::Remove()
{
    if (!standOnFocusedRow())
        return;
    m_rows.deleteRow();
    Fill();
    m_context.changed();
}

// --- PNR import ------------------------------------------------------------------------------------

TfrUserPnrImportSettings::TfrUserPnrImportSettings(DataSet &rows, Context context)
    : TfrUserSettingsGridPage("gPnrImport",
                              {{pageText("Agent Sine"), "LOGINNAME"},
                               {pageText("Pool Name"), "CRSPASSWORD"},
                               {pageText("GDS"), "CRS_LINKNO"}},
                              rows, std::move(context))
{
    // Unknown numbers are refused when the rows are loaded (Fill); painting never throws.
    Grid()->DefinedColumns().Items(2).OnGetText = [this](const TCDSListColumn &, QString &text, int) {
        try {
            text = crsCaption(m_rows.fieldByName(SecurityTables::PNRUserSettingsCols::CRS_LinkNo).value());
        } catch (const Exception &) {
            text.clear();
        }
    };
}

void TfrUserPnrImportSettings::Fill()
{
    if (m_rows.isActive())
        for (m_rows.first(); !m_rows.eof(); m_rows.next())
            crsCaption(m_rows.fieldByName(SecurityTables::PNRUserSettingsCols::CRS_LinkNo).value());
    showRows();
}

void TfrUserPnrImportSettings::Add()
{
    TfmPnrImportUserSettings dialog(window());
    dialog.SetIsNew(true);
    dialog.SetDataSet(&m_rows);
    if (m_context.runDialog(dialog)) {
        Fill();
        m_context.changed();
    }
}

void TfrUserPnrImportSettings::Modify()
{
    if (!standOnFocusedRow())
        return;
    TfmPnrImportUserSettings dialog(window());
    dialog.SetIsNew(false);
    dialog.SetDataSet(&m_rows);
    if (m_context.runDialog(dialog)) {
        Fill();
        m_context.changed();
    }
}

void TfrUserPnrImportSettings::Remove()
{
    if (!standOnFocusedRow()
        || !MessagePresenter::instance().askYesNo(window(), pageText("Delete PNR Import Setting?")))
        return;
    m_rows.deleteRow();
    Fill();
    m_context.changed();
}
