/*
 * Builds the two-tab tax dialog and moves values between its controls and the settings and region
 * rate clients. The constructor builds the pages first, fills them from the settings, hides what
 * the edition does not use and then, if a region rate client is given, loads the province rows.
 * Province changes are posted to that client's dataset at once, but ApplyUpdates is called for
 * them only in Validate, which also reads the General page back into the settings. m_movingRows
 * keeps row changes made by the code from refilling the province edits, and m_provincesChanged
 * tells Validate that rows need applying. Rates become text through percentText and whole
 * hundredths again through HundredthsOf.
 */
#include "features/settings/ui/tfmtaxdefaults.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/reference/client/tdmregiontaxrateclient.h"
#include "features/reference/model/referencecolumns.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "platform/exception.h"
#include "ui/datagrid.h"
#include "ui/formbuilder.h"
#include "ui/messagepresenter.h"
#include "util/lookupstring.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

namespace RegionTaxRateCols = ReferenceTables::RegionTaxRateCols;

namespace {

// Takes the caption after translation, so a translated text must keep the %STRGSTVAT% placeholder.
// If the look-up gives "GST", "Include %STRGSTVAT%" becomes "Include GST".
QString gstText(QString caption)
{
    const QString localName = LookupString(QStringLiteral("STRGSTVAT"), QStringLiteral("GST"));
    return caption.replace(QStringLiteral("%STRGSTVAT%"), localName);
}

// The validator allows an optional minus, up to five digits and a decimal point with any number of
// decimals. An empty text, "-" and "." pass as well, and HundredthsOf turns these into 0. The
// bound on the digits also keeps a typed rate well inside an int once it is multiplied by 100.
QLineEdit *rateEdit(const char *name)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(QLatin1String(name));
    const QRegularExpression percent(QStringLiteral("-?\\d{0,5}([.]\\d*)?"));
    edit->setValidator(new QRegularExpressionValidator(percent, edit));
    edit->setAlignment(Qt::AlignRight);
    edit->setMaximumWidth(90);
    return edit;
}

// Stored 726 gives "7.26". QString::number writes a point whatever the user's locale, which is
// what the validator and HundredthsOf expect.
QString percentText(double hundredths)
{
    return QString::number(hundredths / 100.0, 'f', 2);
}

} // namespace

TfmTaxDefaults::TfmTaxDefaults(const Sources &sources, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_sources(sources)
{
    setObjectName(QStringLiteral("fmTaxDefaults"));
    setWindowTitle(tr("Tax Defaults"));
    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("pcTaxes"));
    m_pages->addTab(buildGeneralPage(), tr("General"));
    m_pages->addTab(buildRegionPage(), tr("Region Tax"));
    m_ok = NamedButton(this, "bOK", tr("OK"));
    m_ok->setDefault(true);
    m_cancel = NamedButton(this, "bCancel", tr("Cancel"));
    connect(m_ok, &QPushButton::clicked, this, &TfmTaxDefaults::OkClicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(ButtonRow({m_ok, m_cancel}));

    // The settings come before the edition, because arrangeEdition reads the Use Global check box
    // to decide whether the GST rate is visible.
    showSettings();
    arrangeEdition();
    if (m_sources.regionRates) {
        m_sources.regionRates->PrepareQuery();
        m_sources.regionRates->LoadRegionTaxRates();
        // The grid is set up before the connection below, since a view has a selection model only
        // once it has a model.
        SetUpDataGrid(m_provinces, provinceRows());
        connect(m_provinces->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
            if (!m_movingRows)
                showProvince();
        });
        // The first row is shown by an explicit call, so the edits and buttons are right even when
        // there are no rows or the current row does not change.
        provinceRows().first();
        showProvince();
    }
    // Comes last so that nothing above enables a control again afterwards.
    if (m_sources.syncCopy)
        setReadOnly();
}

TfmTaxDefaults::~TfmTaxDefaults() = default;

// Rounds the absolute value and then restores the sign, so halves move away from zero: 7.255 gives
// 726 and -7.255 gives -726.
int TfmTaxDefaults::HundredthsOf(const QString &typed)
{
    bool ok = false;
    const double percent = QLocale::c().toDouble(typed.trimmed(), &ok);
    if (!ok || !std::isfinite(percent))
        return 0;
    // Half up at the second decimal, whatever binary fraction the typed decimals became.
    constexpr double Nudge = 1e-7;
    // 7.255 times 100 can come out just below 725.5, and adding 0.5 alone could then floor to 725.
    // The nudge lifts it over 726, while 7.254 gives about 725.9 and stays 725.
    return int(std::floor(std::fabs(percent) * 100.0 + 0.5 + Nudge)) * (percent < 0 ? -1 : 1);
}

QWidget *TfmTaxDefaults::buildGeneralPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->addWidget(new QLabel(tr("Codes")), 0, 1);
    grid->addWidget(new QLabel(tr("Rate")), 0, 2);
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i + 1);
        m_taxCodes[size_t(i)] = new QLineEdit;
        m_taxCodes[size_t(i)]->setObjectName(QStringLiteral("eTax%1Code").arg(n));
        m_taxCodes[size_t(i)]->setMaxLength(30);
        // The temporary name lives until the end of this statement, and rateEdit copies it into
        // the object name before that.
        m_taxRates[size_t(i)] = rateEdit(qPrintable(QStringLiteral("dTax%1Rate").arg(n)));
        m_gstApplies[size_t(i)] = new QCheckBox(gstText(tr("%STRGSTVAT% Applies")));
        m_gstApplies[size_t(i)]->setObjectName(QStringLiteral("Tax%1GSTApplies").arg(n));
        grid->addWidget(new QLabel(tr("Tax %1").arg(n)), i + 1, 0);
        grid->addWidget(m_taxCodes[size_t(i)], i + 1, 1);
        grid->addWidget(m_taxRates[size_t(i)], i + 1, 2);
        grid->addWidget(m_gstApplies[size_t(i)], i + 1, 3);
    }
    m_gstCodeLabel = new QLabel(gstText(tr("%STRGSTVAT% Codes")));
    m_gstCode = new QLineEdit;
    m_gstCode->setObjectName(QStringLiteral("eGSTCode"));
    m_gstCode->setMaxLength(30);
    grid->addWidget(m_gstCodeLabel, 5, 0);
    grid->addWidget(m_gstCode, 5, 1);
    m_includeGst = new QCheckBox(gstText(tr("Include %STRGSTVAT%")));
    m_includeGst->setObjectName(QStringLiteral("ckIncludeGst"));
    grid->addWidget(m_includeGst, 5, 3);
    m_useGlobalGst = new QCheckBox(gstText(tr("Use Global %STRGSTVAT% Rate")));
    m_useGlobalGst->setObjectName(QStringLiteral("ckUseGlobalGSTRate"));
    grid->addWidget(m_useGlobalGst, 6, 1, 1, 2);
    m_gstRateLabel = new QLabel(gstText(tr("%STRGSTVAT% Rate")));
    m_gstRate = rateEdit("dGSTRate");
    grid->addWidget(m_gstRateLabel, 7, 0);
    grid->addWidget(m_gstRate, 7, 2);
    m_commRate = rateEdit("dCommRate");
    grid->addWidget(new QLabel(tr("Comm Rate")), 8, 0);
    grid->addWidget(m_commRate, 8, 2);
    grid->setRowStretch(9, 1);
    // clicked is emitted for the user's clicks but not for setChecked, so showSettings does not
    // trigger this and the constructor calls arrangeEdition itself.
    connect(m_useGlobalGst, &QCheckBox::clicked, this, [this] { arrangeEdition(); });
    return page;
}

QWidget *TfmTaxDefaults::buildRegionPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    m_provinces = new QTableView;
    m_provinces->setObjectName(QStringLiteral("grdRegionTax"));
    m_provinces->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_provinces, 1);
    auto *edits = new QHBoxLayout;
    m_regionLabel = new QLabel(tr("Province"));
    m_region = new QLineEdit;
    m_region->setObjectName(QStringLiteral("eRegion"));
    m_region->setMaxLength(15);
    // textEdited is not emitted by setText, so writing the upper case text back does not call this
    // handler again.
    connect(m_region, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (text != text.toUpper())
            m_region->setText(text.toUpper());
    });
    m_rate = rateEdit("dRate");
    edits->addWidget(m_regionLabel);
    edits->addWidget(m_region);
    edits->addWidget(new QLabel(tr("Rate")));
    edits->addWidget(m_rate);
    edits->addStretch();
    layout->addLayout(edits);
    auto *buttons = new QHBoxLayout;
    // Each entry holds a reference to the member pointer, so the loop below fills m_new, m_insert,
    // m_update and m_delete themselves. setProvinceEditing uses two of them, so this page must be
    // built before a province is shown.
    const struct
    {
        QPushButton *&button;
        const char *name;
        QString caption;
        void (TfmTaxDefaults::*action)();
    } made[] = {{m_new, "bNew", tr("New"), &TfmTaxDefaults::NewProvince},
                {m_insert, "bInsert", tr("Insert"), &TfmTaxDefaults::InsertProvince},
                {m_update, "bUpdate", tr("Update"), &TfmTaxDefaults::UpdateProvince},
                {m_delete, "bDelete", tr("Delete"), &TfmTaxDefaults::DeleteProvince}};
    for (const auto &m : made) {
        m.button = new QPushButton(m.caption);
        m.button->setObjectName(QLatin1String(m.name));
        connect(m.button, &QPushButton::clicked, this, m.action);
        buttons->addWidget(m.button);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    return page;
}

void TfmTaxDefaults::showSettings()
{
    const VelorSettingsValues &v = m_sources.settings->Values();
    for (int i = 0; i < 4; ++i) {
        m_taxCodes[size_t(i)]->setText(v.globalTaxCodes[size_t(i)]);
        m_taxRates[size_t(i)]->setText(percentText(v.globalTaxRates[size_t(i)]));
        m_gstApplies[size_t(i)]->setChecked(v.globalIncGSTs[size_t(i)]);
    }
    // An agency that never set its commission rate keeps it unset (-1) until one is typed.
    m_commRate->setText(v.globalCommRate < 0 ? QString() : percentText(v.globalCommRate));
    m_gstCode->setText(v.globalGstCode);
    m_gstRate->setText(percentText(v.globalGstRate));
    m_includeGst->setChecked(v.globalIncGST);
    m_useGlobalGst->setChecked(v.useGlobalGSTRate);
}

// Runs at construction and after each click on Use Global. It only changes visibility: hidden
// controls keep their values, and Validate still reads some of them.
void TfmTaxDefaults::arrangeEdition()
{
    const bool us = m_sources.edition == TCountryCodeType::Ver_US;
    const bool canada = m_sources.edition == TCountryCodeType::Ver_Canada;
    // Page 1 is the Region Tax page because the constructor adds it second.
    m_pages->setTabVisible(1, canada);
    m_useGlobalGst->setVisible(canada);
    for (QCheckBox *applies : m_gstApplies)
        applies->setVisible(!us);
    m_includeGst->setVisible(!us);
    // The GST code is written in every edition; only a US database does not show it.
    m_gstCodeLabel->setVisible(!us);
    m_gstCode->setVisible(!us);
    // A US database does not show the rate, a Canadian one shows it only while Use Global is
    // checked, and the other editions show it regardless of the box.
    const bool rateShown = !us && (!canada || m_useGlobalGst->isChecked());
    m_gstRateLabel->setVisible(rateShown);
    m_gstRate->setVisible(rateShown);
}

// Dereferences the region rate client, so it may be called only when one was given.
DataSet &TfmTaxDefaults::provinceRows() const
{
    return m_sources.regionRates->MainCDS();
}

// Copies the current row into the edits and allows Update. With no rows it clears them and allows
// Insert, so the first province can be typed without pressing New.
void TfmTaxDefaults::showProvince()
{
    DataSet &rows = provinceRows();
    if (!rows.isActive() || rows.isEmpty()) {
        m_region->clear();
        m_rate->setText(percentText(0));
        setProvinceEditing(true);
        return;
    }
    m_region->setText(rows.fieldByName(RegionTaxRateCols::RegionCode).asString());
    m_rate->setText(percentText(rows.fieldByName(RegionTaxRateCols::Rate).asFloat()));
    setProvinceEditing(false);
}

// Insert and Update are never enabled together. The region code can be typed only for a new row,
// so an update keeps the code of the row shown. On a synchronised copy it does nothing, which
// leaves the controls as setReadOnly disabled them.
void TfmTaxDefaults::setProvinceEditing(bool inserting)
{
    if (m_sources.syncCopy)
        return;
    m_region->setEnabled(inserting);
    m_insert->setEnabled(inserting);
    m_update->setEnabled(!inserting);
}

// Leaves the dataset alone: no row is added until InsertProvince, and selecting another row in the
// grid drops what was typed.
void TfmTaxDefaults::NewProvince()
{
    m_region->clear();
    m_rate->setText(percentText(0));
    setProvinceEditing(true);
}

bool TfmTaxDefaults::provinceValid()
{
    if (!m_region->text().trimmed().isEmpty())
        return true;
    MessagePresenter::instance().showError(this, m_regionLabel->text() + u' ' + tr("cannot be blank."));
    if (isVisible())
        m_region->setFocus();
    return false;
}

// Fills and posts the current row, so the caller must first have put the dataset into insert or
// edit state. The rate is stored in hundredths: "13" becomes 1300.
void TfmTaxDefaults::writeProvince()
{
    DataSet &rows = provinceRows();
    rows.fieldByName(RegionTaxRateCols::RegionCode).setAsString(m_region->text());
    rows.fieldByName(RegionTaxRateCols::CountryCode).setAsString(QStringLiteral("CA"));
    rows.fieldByName(RegionTaxRateCols::TaxCode).setAsString(QStringLiteral("HST"));
    rows.fieldByName(RegionTaxRateCols::Rate).setAsFloat(HundredthsOf(m_rate->text()));
    rows.post();
    m_provincesChanged = true;
}

void TfmTaxDefaults::InsertProvince()
{
    if (!provinceValid())
        return;
    DataSet &rows = provinceRows();
    // The search below moves the current row. Without this flag showProvince would overwrite the
    // typed code, which the loop compares and writeProvince stores.
    m_movingRows = true;
    const int current = rows.recNo();
    bool exists = false;
    for (rows.first(); !rows.eof() && !exists; rows.next())
        exists = rows.fieldByName(RegionTaxRateCols::RegionCode).asString() == m_region->text();
    // The loop has moved past the match or to the end, so the row that was current is restored
    // before the dialog reports or inserts anything.
    rows.setRecNo(current);
    if (exists) {
        m_movingRows = false;
        MessagePresenter::instance().showError(this, tr("Province Tax Rate already exist."));
        return;
    }
    m_sources.regionRates->InsertRegionTaxRate();
    writeProvince();
    m_movingRows = false;
    // Switches to update mode without reading the row again, so the typed text stays in the edits.
    setProvinceEditing(false);
}

void TfmTaxDefaults::UpdateProvince()
{
    if (!provinceValid() || provinceRows().isEmpty())
        return;
    m_movingRows = true;
    provinceRows().edit();
    writeProvince();
    m_movingRows = false;
}

void TfmTaxDefaults::DeleteProvince()
{
    DataSet &rows = provinceRows();
    if (!rows.isActive() || rows.isEmpty())
        return;
    if (!MessagePresenter::instance().askYesNo(this, tr("Delete Province Tax Rate Details?")))
        return;
    m_movingRows = true;
    rows.deleteRow();
    m_provincesChanged = true;
    // The flag is cleared before showProvince is called, which shows the row that is now current
    // or, after the last one is deleted, switches to insert mode.
    m_movingRows = false;
    showProvince();
}

bool TfmTaxDefaults::Validate()
{
    if (m_sources.syncCopy)
        return false;
    // Province rows go first: if ApplyUpdates throws, the settings below are neither changed nor
    // saved.
    if (m_provincesChanged && m_sources.regionRates)
        m_sources.regionRates->ApplyUpdates(windowTitle());
    m_movingRows = true;
    VelorSettingsValues &v = m_sources.settings->Values();
    for (int i = 0; i < 4; ++i) {
        v.globalTaxRates[size_t(i)] = HundredthsOf(m_taxRates[size_t(i)]->text());
        v.globalTaxCodes[size_t(i)] = m_taxCodes[size_t(i)]->text();
    }
    // An empty text goes back to -1, the unset rate that showSettings shows as empty, while a
    // typed "0" is stored as a real rate of 0.
    v.globalCommRate = m_commRate->text().trimmed().isEmpty() ? -1 : HundredthsOf(m_commRate->text());
    v.globalGstCode = m_gstCode->text();
    // For a US database the stored GST values stay untouched. In Canada the rate is written even
    // while it is hidden; unedited, it comes back unchanged, as 500 is shown as "5.00" and read as
    // 500.
    if (m_sources.edition != TCountryCodeType::Ver_US) {
        v.globalGstRate = HundredthsOf(m_gstRate->text());
        v.globalIncGST = m_includeGst->isChecked();
        for (int i = 0; i < 4; ++i)
            v.globalIncGSTs[size_t(i)] = m_gstApplies[size_t(i)]->isChecked();
        v.useGlobalGSTRate = m_useGlobalGst->isChecked();
    }
    m_sources.settings->ResTaxDefaults_Save();
    return true;
}

void TfmTaxDefaults::setReadOnly()
{
    // The pages and the provinces can still be looked through.
    for (int page = 0; page < m_pages->count(); ++page) {
        // findChildren also returns nested widgets, so the grid's own parts, such as its viewport
        // and scroll bars, must be left out or it could not be scrolled. The tab bar and Cancel
        // are outside the pages and stay enabled.
        for (QWidget *control : m_pages->widget(page)->findChildren<QWidget *>()) {
            if (control != m_provinces && !m_provinces->isAncestorOf(control))
                control->setEnabled(false);
        }
    }
    m_ok->setEnabled(false);
}
