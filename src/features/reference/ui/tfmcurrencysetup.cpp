/*
 * Shows the agency's currency settings above a grid of conversion rates and lets the user change
 * both. LoadData fills and binds the grid, while the settings are shown once by the constructor.
 * Edits to either part mark the window as changed, and ApplyChanges sends the rates and then the
 * settings. The blank-currency check in CanSaveChanges also guards adding and modifying a rate,
 * because the entry dialog is given the currency code.
 */
#include "features/reference/ui/tfmcurrencysetup.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/reference/client/agencycurrencysettings.h"
#include "features/reference/client/tdmconvrateclient.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/ui/tfmcurrencysetupentry.h"
#include "platform/exception.h"
#include "ui/datagrid.h"
#include "ui/messagepresenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace ConvRateCols = ReferenceTables::ConvRateCols;

namespace {

// The items of "By Default Track Res Card Balances In:".
enum TrackItem { TrackForeign = 0, TrackAgency = 1 };

} // namespace

// The window owns the settings but only refers to the rates module, which must outlive it because
// the destructor still uses its dataset.
TfmCurrencySetup::TfmCurrencySetup(TdmConvRateClient &rates, std::unique_ptr<AgencyCurrencySettings> settings,
                                   bool syncCopy, QWidget *parent)
    : TfmBaseLookup(parent, syncCopy)
    , m_rates(rates)
    , m_settings(std::move(settings))
{
    setObjectName(QStringLiteral("fmCurrencySetup"));
    setWindowTitle(tr("Currency Setup"));
    edAgencyCurr = new QLineEdit(this);
    edAgencyCurr->setObjectName(QStringLiteral("edAgencyCurr"));
    edAgencyCurr->setMaxLength(3);
    edAgencyCurr->setMaximumWidth(80);
    ckEnableForiegnCur = new QCheckBox(tr("Enable Foreign Currency in Res Card"), this);
    ckEnableForiegnCur->setObjectName(QStringLiteral("ckEnableForiegnCur"));
    cbTrackResBal = new QComboBox(this);
    cbTrackResBal->setObjectName(QStringLiteral("cbTrackResBal"));
    cbTrackResBal->addItems({tr("Foreign Currency"), tr("Agency Currency")});
    auto *settingsForm = new QFormLayout;
    settingsForm->addRow(tr("Agency Currency"), edAgencyCurr);
    settingsForm->addRow(ckEnableForiegnCur);
    settingsForm->addRow(tr("By Default Track Res Card Balances In:"), cbTrackResBal);
    // The cast is unchecked: it relies on the base class having installed a QVBoxLayout. With
    // another layout type this would be undefined behaviour.
    static_cast<QVBoxLayout *>(layout())->insertLayout(0, settingsForm);
    resize(600, 480);

    // The code is kept in capitals, as typed.
    connect(edAgencyCurr, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (text != text.toUpper()) {
            // setText moves the cursor to the end, so its position is saved and put back;
            // otherwise typing in the middle of the code would jump. setText doesn't emit
            // textEdited, so this handler isn't entered again.
            const int cursor = edAgencyCurr->cursorPosition();
            edAgencyCurr->setText(text.toUpper());
            edAgencyCurr->setCursorPosition(cursor);
        }
        SetDataChanged(true);
    });
    connect(ckEnableForiegnCur, &QCheckBox::toggled, this, [this] { SetDataChanged(true); });
    connect(cbTrackResBal, &QComboBox::currentIndexChanged, this, [this] { SetDataChanged(true); });
    showSettings();
}

TfmCurrencySetup::~TfmCurrencySetup()
{
    // The day shown is this window's; the module outlives it.
    if (Field *date = m_rates.GetMainQueryDataset().findField(ConvRateCols::RateDate))
        date->setOnGetText({});
}

void TfmCurrencySetup::showSettings()
{
    // Without settings the controls keep their initial state, and ApplyChanges stores none.
    if (!m_settings)
        return;
    // The check box and combo signals also fire on changes made by code and would mark the window
    // as changed just for showing stored values. The line edit needs no blocker, as textEdited
    // reports only the user's typing.
    const QSignalBlocker blockCheck(ckEnableForiegnCur);
    const QSignalBlocker blockCombo(cbTrackResBal);
    ckEnableForiegnCur->setChecked(m_settings->ForeignCurrencyInResCards());
    edAgencyCurr->setText(m_settings->AgencyCurrency());
    cbTrackResBal->setCurrentIndex(m_settings->TrackBalancesInForeignCurrency() ? TrackForeign : TrackAgency);
}

void TfmCurrencySetup::SetControlsEnabled(bool enabled)
{
    TfmBaseLookup::SetControlsEnabled(enabled);
    // The base class may enable the window again at any time, so the synchronised copy is tested
    // on each call to keep these three controls disabled.
    const bool settingsEnabled = enabled && !SyncCopy();
    edAgencyCurr->setEnabled(settingsEnabled);
    ckEnableForiegnCur->setEnabled(settingsEnabled);
    cbTrackResBal->setEnabled(settingsEnabled);
}

void TfmCurrencySetup::LoadData()
{
    m_rates.PrepareQuery();
    m_rates.LoadConvRates();
    DataSet &rows = m_rates.GetMainQueryDataset();
    // The grid is bound on the first load only; later loads reuse the binding.
    if (!m_gridBound) {
        SetUpDataGrid(grdLookup(), rows);
        m_gridBound = true;
    }
    // A rate is in force from a day: the day is shown, in the user's short form.
    if (Field *date = rows.findField(ConvRateCols::RateDate)) {
        date->setOnGetText([](const Field &sender, QString &text, bool) {
            // A null date gives an empty cell, and the time part of a value is dropped.
            text = sender.isNull() ? QString() : QLocale().toString(sender.asDateTime().date(), QLocale::ShortFormat);
        });
    }
    rows.first();
    // The effective date shows whole, however the rates change.
    grdLookup()->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    if (SyncCopy()) {
        for (QWidget *control : std::initializer_list<QWidget *>{edAgencyCurr, ckEnableForiegnCur, cbTrackResBal})
            control->setEnabled(false);
    }
}

bool TfmCurrencySetup::CanSaveChanges()
{
    // The base class decides first; the currency is looked at only if it agrees.
    if (!TfmBaseLookup::CanSaveChanges())
        return false;
    // Trimming makes a code of spaces count as blank.
    if (!edAgencyCurr->text().trimmed().isEmpty())
        return true;
    MessagePresenter::instance().showError(this, tr("Agency Currency cannot be blank."));
    edAgencyCurr->setFocus();
    return false;
}

void TfmCurrencySetup::ApplyChanges()
{
    // The rates go first: if this throws, the settings are not stored.
    m_rates.ApplyUpdates(windowTitle());
    if (m_settings) {
        m_settings->Store(edAgencyCurr->text().trimmed().toUpper(), ckEnableForiegnCur->isChecked(),
                          cbTrackResBal->currentIndex() == TrackForeign);
    }
}

bool TfmCurrencySetup::editRate(bool isNew)
{
    TfmCurrencySetupEntry entry(this);
    entry.SetIsNew(isNew);
    entry.SetdmConvRate(&m_rates);
    // Passes the code as it stands in the box, even if it hasn't been stored yet.
    entry.SetAgencyCurrency(edAgencyCurr->text());
    return entry.exec() == QDialog::Accepted;
}

void TfmCurrencySetup::AddRecord()
{
    if (!CanSaveChanges())
        return;
    // Cancelling the entry dialog leaves the changed state as it was.
    if (editRate(true))
        SetDataChanged(true);
}

void TfmCurrencySetup::ModifyRecord()
{
    DataSet &rows = m_rates.GetMainQueryDataset();
    // CanSaveChanges stands last because it can show an error message, which would be out of place
    // when there is no row to modify.
    if (!rows.isActive() || rows.isEmpty() || !CanSaveChanges())
        return;
    if (editRate(false))
        SetDataChanged(true);
}

void TfmCurrencySetup::DeleteRecord()
{
    DataSet &rows = m_rates.GetMainQueryDataset();
    // CanSaveChanges isn't asked here, so a rate can be deleted while the agency currency is
    // blank.
    if (!rows.isActive() || rows.isEmpty())
        return;
    if (!MessagePresenter::instance().askYesNo(this, tr("Delete?")))
        return;
    try {
        rows.deleteRow();
    } catch (const Exception &) {
        MessagePresenter::instance().showError(this, tr("Error Deleting record"));
        // Leaving here skips SetDataChanged, so a failed delete doesn't mark the window as
        // changed.
        return;
    }
    SetDataChanged(true);
}
