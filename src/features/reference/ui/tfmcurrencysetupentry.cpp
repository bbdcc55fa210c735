/*
 * Collects one conversion rate in three editors and posts it to the dataset reached through
 * m_rates. For an existing row, SetIsNew(false) has to come before SetdmConvRate, because m_isNew
 * starts as true and the setter fills the editors only when it is false. Validate reads and checks
 * the editors, looks for a duplicate and hands the values to writeRow, which edits whichever row
 * is current. The agency currency enters both the duplicate search and the written row, so it has
 * to be set before Validate runs.
 */
#include "features/reference/ui/tfmcurrencysetupentry.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/reference/client/tdmconvrateclient.h"
#include "features/reference/model/referencecolumns.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"
#include "ui/velorctl.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ConvRateCols = ReferenceTables::ConvRateCols;

namespace {

// Rates are kept to four decimals.
constexpr int RateDecimals = 4;

} // namespace

TfmCurrencySetupEntry::TfmCurrencySetupEntry(QWidget *parent)
    : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmCurrencySetupEntry"));
    setWindowTitle(tr("Currency Setup"));
    dtEffectiveDate = new TDateEdit(this);
    dtEffectiveDate->setObjectName(QStringLiteral("dtEffectiveDate"));
    dtEffectiveDate->SetAllowBlank(true);
    edToCurrency = new QLineEdit(this);
    edToCurrency->setObjectName(QStringLiteral("edToCurrency"));
    edToCurrency->setMaxLength(3);
    deConvRate = new TDecimalEdit(this);
    deConvRate->setObjectName(QStringLiteral("deConvRate"));
    deConvRate->SetDecimals(RateDecimals);
    btnOk = new QPushButton(tr("&OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(tr("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *form = new QFormLayout;
    form->addRow(tr("Effective Date"), dtEffectiveDate);
    form->addRow(tr("Currency Code"), edToCurrency);
    form->addRow(tr("Conversion Rate  (To Agency Currency)"), deConvRate);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(440, sizeHint().height());

    // The code is kept in capitals, as typed.
    connect(edToCurrency, &QLineEdit::textEdited, edToCurrency, [this](const QString &text) {
        if (text == text.toUpper())
            return;
        // setText moves the cursor to the end, so its place is put back: "e" typed before "UR"
        // leaves it at 1 in "EUR", not at 3. setText does not emit textEdited, so this handler
        // does not call itself.
        const int cursor = edToCurrency->cursorPosition();
        edToCurrency->setText(text.toUpper());
        edToCurrency->setCursorPosition(cursor);
    });
    // textEdited reports the user's edits and not setText, so code that fills a field this way
    // does not enable OK.
    for (QLineEdit *field : {static_cast<QLineEdit *>(dtEffectiveDate), edToCurrency, static_cast<QLineEdit *>(deConvRate)})
        connect(field, &QLineEdit::textEdited, btnOk, [this] { btnOk->setEnabled(true); });
    connect(btnOk, &QPushButton::clicked, this, &TfmCurrencySetupEntry::OkClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    btnOk->setEnabled(false);
}

void TfmCurrencySetupEntry::SetIsNew(bool isNew)
{
    m_isNew = isNew;
    if (isNew)
        clearFields();
    btnOk->setEnabled(false);
}

void TfmCurrencySetupEntry::SetdmConvRate(TdmConvRateClient *rates)
{
    m_rates = rates;
    if (m_rates && !m_isNew)
        showCurrentRow();
    btnOk->setEnabled(false);
}

void TfmCurrencySetupEntry::SetAgencyCurrency(const QString &currency)
{
    // isDuplicate compares this text exactly with each row's trimmed ToCurr, so blanks or lower
    // case left in it would hide a match.
    m_agencyCurrency = currency.trimmed().toUpper();
}

void TfmCurrencySetupEntry::clearFields()
{
    dtEffectiveDate->SetValue(QDate::currentDate());
    edToCurrency->clear();
    // Zero is a rate Validate refuses, so a new entry cannot pass until a rate is entered.
    deConvRate->SetValue(0);
}

void TfmCurrencySetupEntry::showCurrentRow()
{
    DataSet &rows = m_rates->GetMainQueryDataset();
    dtEffectiveDate->SetValue(rows.fieldByName(ConvRateCols::RateDate).asDateTime().date());
    edToCurrency->setText(rows.fieldByName(ConvRateCols::FromCurr).asString().trimmed());
    deConvRate->SetValue(rows.fieldByName(ConvRateCols::RateValue).asLargeInt());
}

bool TfmCurrencySetupEntry::refuse(const QString &message, QWidget *field)
{
    MessagePresenter::instance().showError(this, message);
    field->setFocus();
    return false;
}

bool TfmCurrencySetupEntry::Validate()
{
    QDate date;
    qint64 rate = 0;
    try {
        date = dtEffectiveDate->Value();
        rate = deConvRate->Value();
    } catch (const Exception &error) {
        // The date is assigned before the rate is read, so a valid date here means the rate editor
        // threw, and the focus goes there.
        return refuse(error.message(), date.isValid() ? static_cast<QWidget *>(deConvRate) : dtEffectiveDate);
    }
    const QString code = edToCurrency->text().trimmed().toUpper();
    if (!date.isValid())
        return refuse(tr("Enter Effective Date."), dtEffectiveDate);
    if (code.isEmpty())
        return refuse(tr("Currency Code cannot be blank."), edToCurrency);
    if (rate == 0)
        return refuse(tr("Conversion Rate cannot be zero."), deConvRate);
    if (isDuplicate(code, date)) {
        MessagePresenter::instance().showError(this, tr("Duplicate Conversion Rate Code and Date."));
        return false;
    }
    writeRow(code, date, rate);
    return true;
}

bool TfmCurrencySetupEntry::isDuplicate(const QString &code, const QDate &date)
{
    if (!m_rates)
        return false;
    DataSet &rows = m_rates->GetMainQueryDataset();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // recNo counts from 1 and valueAt from 0, so the row under edit is skipped where row + 1
    // equals own: record 3 is row 2. A new entry has no row yet, and 0 matches none.
    const int own = m_isNew ? 0 : rows.recNo();
    const Field &from = rows.fieldByName(ConvRateCols::FromCurr);
    const Field &to = rows.fieldByName(ConvRateCols::ToCurr);
    const Field &rateDate = rows.fieldByName(ConvRateCols::RateDate);
    bool found = false;
    for (int row = 0; row < rows.recordCount() && !found; ++row) {
        if (row + 1 == own)
            continue;
        // A valid date with a null QTime gives midnight, the same form writeRow stores, so a row
        // matches only if its date carries no other time of day.
        found = rows.valueAt(row, from).toString().trimmed() == code
            && rows.valueAt(row, to).toString().trimmed() == m_agencyCurrency
            && rows.valueAt(row, rateDate).toDateTime() == QDateTime(date, QTime());
    }
    QGuiApplication::restoreOverrideCursor();
    return found;
}

void TfmCurrencySetupEntry::writeRow(const QString &code, const QDate &date, qint64 rate)
{
    // The insert waits until here so that a refused entry leaves no half-filled row behind.
    if (m_isNew)
        m_rates->InsertConvRate();
    DataSet &rows = m_rates->GetMainQueryDataset();
    if (!m_isNew)
        rows.edit();
    rows.fieldByName(ConvRateCols::RateDate).setAsDateTime(QDateTime(date, QTime()));
    rows.fieldByName(ConvRateCols::RatePeriod).setAsLargeInt(0);
    rows.fieldByName(ConvRateCols::RateValue).setAsLargeInt(rate);
    rows.fieldByName(ConvRateCols::FromCurr).setAsString(code);
    rows.fieldByName(ConvRateCols::ToCurr).setAsString(m_agencyCurrency);
    rows.post();
}
