#include "features/inventory/ui/tfminventoryitin.h"

#include "features/inventory/client/tdminventoryclient.h"
#include "features/inventory/server/inventorycolumns.h"

#include "data/dataset/field.h"
#include "features/reference/client/tdmcityclient.h"
#include "features/rescards/client/pendingentryprompt.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "ui/messagepresenter.h"
#include "ui/velorctl.h"
#include "util/lookuplist.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QTime>
#include <QVBoxLayout>

namespace ItinCols = InventoryTables::InventoryItinCols;

namespace {

const QString ItinKeyColumn = QStringLiteral("INVENTORYITINNO");
/// The stored calendar's day 0: a time without a date lies on it.
const QDate DayZero(1899, 12, 30);
const QString TimeFormat = QStringLiteral("h:mm AP");

QStringList halfHourTimes()
{
    QStringList times{QString()};
    for (int minutes = 0; minutes < 24 * 60; minutes += 30)
        times << QTime(0, 0).addSecs(minutes * 60).toString(TimeFormat);
    return times;
}

QTime chosenTime(const QComboBox *box)
{
    const QString text = box->currentText().trimmed();
    for (const char *format : {"h:mm AP", "h:mm ap", "H:mm"}) {
        const QTime time = QTime::fromString(text, QLatin1String(format));
        if (time.isValid())
            return time;
    }
    return {};
}

/// Date and time, the date alone, the time alone on day 0, or null.
QVariant stamp(const QDate &date, const QTime &time)
{
    const bool hasDate = date.isValid() && date > DayZero;
    if (hasDate && time.isValid())
        return QDateTime(date, time);
    if (hasDate)
        return QDateTime(date, QTime(0, 0));
    if (time.isValid())
        return QDateTime(DayZero, time);
    return {};
}

QString shownStamp(const QDateTime &value)
{
    if (!value.isValid())
        return {};
    if (value.date() <= DayZero)
        return value.time().toString(TimeFormat);
    if (value.time() == QTime(0, 0))
        return QLocale().toString(value.date(), QLocale::ShortFormat);
    return QLocale().toString(value, QLocale::ShortFormat);
}

} // namespace

TfmInventoryItin::TfmInventoryItin(TdmInventoryClient &inventory, TdmCityClient *cities, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_inv(inventory)
    , m_cities(cities)
{
    setObjectName(QStringLiteral("fmInventoryItin"));
    setWindowTitle(tr("Itinerary"));
    buildControls();
    connectControls();
    loadCityLists();
    m_startSavePoint = m_inv.cdsInvItin().savePoint();
    fillGrid();
    showCurrentRow();
}

void TfmInventoryItin::buildControls()
{
    auto named = [this](auto *widget, const char *name) {
        widget->setObjectName(QLatin1String(name));
        widget->setParent(this);
        return widget;
    };
    const auto city = [&](const char *name, int maxLength) {
        auto *box = named(new QComboBox, name);
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setCompleter(nullptr);
        box->lineEdit()->setMaxLength(maxLength);
        return box;
    };
    const auto time = [&](const char *name) {
        auto *box = named(new QComboBox, name);
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->addItems(halfHourTimes());
        return box;
    };
    const auto date = [&](const char *name) {
        auto *edit = named(new TDateEdit, name);
        edit->SetAllowBlank(true);
        return edit;
    };
    cbDepartShortCity = city("cbDepartShortCity", 3);
    cbDepartLongCity = city("cbDepartLongCity", 80);
    cbArrivalShortCity = city("cbArrivalShortCity", 3);
    cbArrivalLongCity = city("cbArrivalLongCity", 80);
    dpDepartDate = date("dpDepartDate");
    dpArrivalDate = date("dpArrivalDate");
    teDepartTime = time("teDepartTime");
    teArrivalTime = time("teArrivalTime");
    eDescription = named(new QLineEdit, "eDescription");
    eDescription->setMaxLength(80);
    bInsert = named(new QPushButton(tr("Insert")), "bInsert");
    bUpdate = named(new QPushButton(tr("Update")), "bUpdate");
    bReset = named(new QPushButton(tr("New")), "bReset");
    bDelete = named(new QPushButton(tr("Delete")), "bDelete");
    btnUp = named(new QPushButton(QStringLiteral("\u25B2")), "btnUp");
    btnDown = named(new QPushButton(QStringLiteral("\u25BC")), "btnDown");
    bOK = named(new QPushButton(tr("&OK")), "bOK");
    bCancel = named(new QPushButton(tr("Cancel")), "bCancel");
    for (QPushButton *b : {bInsert, bUpdate, bReset, bDelete, btnUp, btnDown, bOK, bCancel})
        b->setAutoDefault(false);
    gItinerary = named(new QTableWidget(0, 5), "gItinerary");
    gItinerary->setHorizontalHeaderLabels(
        {tr("Start Date/Time"), tr("Start City"), tr("End Date/Time"), tr("End City"), tr("Description")});
    gItinerary->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gItinerary->setSelectionBehavior(QAbstractItemView::SelectRows);
    gItinerary->setSelectionMode(QAbstractItemView::SingleSelection);
    gItinerary->horizontalHeader()->setStretchLastSection(true);

    auto *entry = new QGridLayout;
    entry->addWidget(new QLabel(tr("Depart City"), this), 0, 0);
    entry->addWidget(cbDepartShortCity, 0, 1);
    entry->addWidget(cbDepartLongCity, 0, 2);
    entry->addWidget(new QLabel(tr("Depart Date"), this), 0, 3);
    entry->addWidget(dpDepartDate, 0, 4);
    entry->addWidget(new QLabel(tr("Depart Time"), this), 0, 5);
    entry->addWidget(teDepartTime, 0, 6);
    entry->addWidget(new QLabel(tr("Arrive City"), this), 1, 0);
    entry->addWidget(cbArrivalShortCity, 1, 1);
    entry->addWidget(cbArrivalLongCity, 1, 2);
    entry->addWidget(new QLabel(tr("Arrival Date"), this), 1, 3);
    entry->addWidget(dpArrivalDate, 1, 4);
    entry->addWidget(new QLabel(tr("Arrival Time"), this), 1, 5);
    entry->addWidget(teArrivalTime, 1, 6);
    entry->addWidget(new QLabel(tr("Description"), this), 2, 0);
    entry->addWidget(eDescription, 2, 1, 1, 6);
    auto *rowButtons = new QHBoxLayout;
    for (QPushButton *b : {bInsert, bUpdate, bReset, bDelete, btnUp, btnDown})
        rowButtons->addWidget(b);
    rowButtons->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bOK);
    buttons->addWidget(bCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(entry);
    layout->addLayout(rowButtons);
    layout->addWidget(gItinerary);
    layout->addLayout(buttons);
    resize(880, 460);
}

void TfmInventoryItin::connectControls()
{
    const auto changed = [this] {
        if (!LoadingRecord())
            SetRecordChanged(true);
    };
    for (QComboBox *box : {cbDepartShortCity, cbDepartLongCity, cbArrivalShortCity, cbArrivalLongCity, teDepartTime,
                           teArrivalTime})
        connect(box->lineEdit(), &QLineEdit::textEdited, this, changed);
    connect(cbDepartShortCity->lineEdit(), &QLineEdit::textEdited, this, [this] { m_depCityChanged = true; });
    connect(cbArrivalShortCity->lineEdit(), &QLineEdit::textEdited, this, [this] { m_arrCityChanged = true; });
    for (QComboBox *box : {teDepartTime, teArrivalTime})
        connect(box, &QComboBox::activated, this, changed);
    connect(eDescription, &QLineEdit::textEdited, this, changed);
    connect(dpDepartDate, &TBaseEdit::OnValueChanged, this, [this, changed] {
        if (LoadingRecord())
            return;
        changed();
        if (dpDepartDate->Value().isValid() && !dpArrivalDate->Value().isValid())
            dpArrivalDate->SetValue(dpDepartDate->Value());
    });
    connect(dpArrivalDate, &TBaseEdit::OnValueChanged, this, changed);
    connect(cbDepartShortCity->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { codeLeft(cbDepartShortCity, cbDepartLongCity); });
    connect(cbArrivalShortCity->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { codeLeft(cbArrivalShortCity, cbArrivalLongCity); });
    connect(cbDepartLongCity->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { nameLeft(cbDepartLongCity, cbDepartShortCity, m_depCityChanged); });
    connect(cbArrivalLongCity->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { nameLeft(cbArrivalLongCity, cbArrivalShortCity, m_arrCityChanged); });
    connect(bReset, &QPushButton::clicked, this, [this] {
        clearEntry();
        SetRecordChanged(false);
    });
    connect(bInsert, &QPushButton::clicked, this, [this] {
        if (RecordChanged())
            insertRow();
    });
    connect(bUpdate, &QPushButton::clicked, this, [this] { updateRow(); });
    connect(bDelete, &QPushButton::clicked, this, [this] { deleteRow(); });
    connect(btnUp, &QPushButton::clicked, this, [this] { move(true); });
    connect(btnDown, &QPushButton::clicked, this, [this] { move(false); });
    connect(gItinerary, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!m_disableMoves)
            confirmRowChange(row);
    });
    connect(bOK, &QPushButton::clicked, this, [this] {
        if (savePendingRow())
            accept();
    });
    connect(bCancel, &QPushButton::clicked, this, [this] { close(); });
}

qint64 TfmInventoryItin::currentKey() const
{
    DataSet &rows = m_inv.cdsInvItin();
    return rows.isEmpty() ? 0 : rows.fieldByName(ItinKeyColumn).asLargeInt();
}

// ---------------------------------------------------------------------------
// Cities

void TfmInventoryItin::loadCityLists()
{
    if (m_citiesLoaded || !m_cities)
        return;
    m_citiesLoaded = true;
    LookupList codes, names;
    m_cities->PopulateCity(codes, names);
    for (auto [code, name] : {std::pair{cbDepartShortCity, cbDepartLongCity}, {cbArrivalShortCity, cbArrivalLongCity}}) {
        const QString codeText = code->currentText(), nameText = name->currentText();
        code->addItems(codes.texts());
        name->addItems(names.texts());
        code->setEditText(codeText);
        name->setEditText(nameText);
    }
}

void TfmInventoryItin::codeLeft(QComboBox *code, QComboBox *name)
{
    const QString text = code->currentText().trimmed().toUpper();
    if (text != code->currentText())
        code->setEditText(text);
    if (!m_cities || text.isEmpty())
        return;
    const QString found = m_cities->LookUpCityNameByAirCityCode(text);
    if (!found.isEmpty())
        name->setEditText(found);
}

void TfmInventoryItin::nameLeft(QComboBox *name, QComboBox *code, bool codeChanged)
{
    if (!m_cities || codeChanged || name->currentText().trimmed().isEmpty())
        return;
    const QString found = m_cities->LookUpCityCodeByAirCityName(name->currentText().trimmed());
    if (!found.isEmpty())
        code->setEditText(found);
}

// ---------------------------------------------------------------------------
// Entry and rows

void TfmInventoryItin::clearEntry()
{
    const LoadingScope loading(*this);
    eDescription->clear();
    for (QComboBox *box : {cbDepartShortCity, cbDepartLongCity, cbArrivalShortCity, cbArrivalLongCity, teDepartTime,
                           teArrivalTime})
        box->setEditText(QString());
    dpDepartDate->SetValue(QDate());
    dpArrivalDate->SetValue(QDate());
}

void TfmInventoryItin::writeFormToDataSet()
{
    DataSet &rows = m_inv.cdsInvItin();
    const auto set = [&](const ColumnName &column, const QVariant &value) { rows.fieldByName(column).setValue(value); };
    set(ItinCols::STARTDATETIME, stamp(dpDepartDate->Value(), chosenTime(teDepartTime)));
    set(ItinCols::STARTCITYCODE, cbDepartShortCity->currentText().trimmed().toUpper());
    set(ItinCols::STARTCITYNAME, cbDepartLongCity->currentText().trimmed());
    set(ItinCols::STARTTERMINAL, QString());
    set(ItinCols::ENDDATETIME, stamp(dpArrivalDate->Value(), chosenTime(teArrivalTime)));
    set(ItinCols::ENDCITYCODE, cbArrivalShortCity->currentText().trimmed().toUpper());
    set(ItinCols::ENDCITYNAME, cbArrivalLongCity->currentText().trimmed());
    set(ItinCols::ENDTERMINAL, QString());
    set(ItinCols::DESCRIPTION, eDescription->text());
}

void TfmInventoryItin::readDataSetToForm()
{
    clearEntry();
    const LoadingScope loading(*this);
    DataSet &rows = m_inv.cdsInvItin();
    eDescription->setText(rows.fieldByName(ItinCols::DESCRIPTION).asString());
    cbDepartShortCity->setEditText(rows.fieldByName(ItinCols::STARTCITYCODE).asString());
    cbDepartLongCity->setEditText(rows.fieldByName(ItinCols::STARTCITYNAME).asString());
    cbArrivalShortCity->setEditText(rows.fieldByName(ItinCols::ENDCITYCODE).asString());
    cbArrivalLongCity->setEditText(rows.fieldByName(ItinCols::ENDCITYNAME).asString());
    const auto show = [&](const ColumnName &column, TDateEdit *date, QComboBox *time) {
        const Field &field = rows.fieldByName(column);
        if (field.isNull())
            return;
        const QDateTime value = field.value().toDateTime();
        date->SetValue(value.date() > DayZero ? value.date() : QDate());
        time->setEditText(value.time() > QTime(0, 0) ? value.time().toString(TimeFormat) : QString());
    };
    show(ItinCols::STARTDATETIME, dpDepartDate, teDepartTime);
    show(ItinCols::ENDDATETIME, dpArrivalDate, teArrivalTime);
    m_depCityChanged = m_arrCityChanged = false;
}

void TfmInventoryItin::insertRow()
{
    ++m_disableMoves;
    m_inv.AppendItinerary();
    writeFormToDataSet();
    m_inv.cdsInvItin().post();
    --m_disableMoves;
    m_dataChanged = true;
    fillGrid();
    showCurrentRow();
}

void TfmInventoryItin::updateRow()
{
    DataSet &rows = m_inv.cdsInvItin();
    if (rows.isEmpty())
        return;
    ++m_disableMoves;
    rows.edit();
    writeFormToDataSet();
    rows.post();
    --m_disableMoves;
    m_dataChanged = true;
    fillGrid();
    showCurrentRow();
}

void TfmInventoryItin::deleteRow()
{
    DataSet &rows = m_inv.cdsInvItin();
    if (rows.isEmpty())
        return;
    ++m_disableMoves;
    rows.deleteRow();
    --m_disableMoves;
    m_dataChanged = true;
    fillGrid();
    showCurrentRow();
}

void TfmInventoryItin::move(bool up)
{
    if (up ? m_inv.MoveUpSegment() : m_inv.MoveDownSegment()) {
        m_dataChanged = true;
        fillGrid();
    }
}

void TfmInventoryItin::fillGrid()
{
    ++m_disableMoves;
    gItinerary->setRowCount(0);
    DataSet rows;
    rows.cloneCursor(m_inv.cdsInvItin(), false, true);
    const qint64 current = currentKey();
    for (rows.first(); !rows.eof(); rows.next()) {
        const int r = gItinerary->rowCount();
        gItinerary->insertRow(r);
        const auto stampOf = [&](const ColumnName &column) {
            const Field &field = rows.fieldByName(column);
            return field.isNull() ? QString() : shownStamp(field.value().toDateTime());
        };
        const QStringList texts{stampOf(ItinCols::STARTDATETIME), rows.fieldByName(ItinCols::STARTCITYNAME).asString(),
                                stampOf(ItinCols::ENDDATETIME), rows.fieldByName(ItinCols::ENDCITYNAME).asString(),
                                rows.fieldByName(ItinCols::DESCRIPTION).asString()};
        for (int c = 0; c < texts.size(); ++c)
            gItinerary->setItem(r, c, new QTableWidgetItem(texts[c]));
        const qint64 key = rows.fieldByName(ItinKeyColumn).asLargeInt();
        gItinerary->item(r, 0)->setData(Qt::UserRole, key);
        if (key == current)
            gItinerary->setCurrentCell(r, 0);
    }
    --m_disableMoves;
}

void TfmInventoryItin::showCurrentRow()
{
    if (m_inv.cdsInvItin().isEmpty()) {
        clearEntry();
        m_currentKey = 0;
    } else {
        readDataSetToForm();
        m_currentKey = currentKey();
    }
    SetRecordChanged(false);
    RecordChangedColors(false);
}

void TfmInventoryItin::confirmRowChange(int row)
{
    if (row < 0 || row >= gItinerary->rowCount())
        return;
    const qint64 key = gItinerary->item(row, 0)->data(Qt::UserRole).toLongLong();
    if (key == m_currentKey)
        return;
    if (RecordChanged()
        && MessagePresenter::instance().askYesNoCancel(this, tr("Itinerary record has been changed. Abandon changes?"))
            != QMessageBox::Yes) {
        fillGrid();
        return;
    }
    m_inv.cdsInvItin().locate(ItinKeyColumn, {key});
    showCurrentRow();
}

bool TfmInventoryItin::savePendingRow()
{
    if (RecordChanged()) {
        switch (AskPendingEntry(this, tr("Itinerary"), !m_inv.cdsInvItin().isEmpty())) {
        case TSavePromptResponse::sprUpdate:
            updateRow();
            break;
        case TSavePromptResponse::sprInsert:
            insertRow();
            break;
        case TSavePromptResponse::sprCancel:
            return false;
        }
    }
    if (m_inv.ItinerarySorted()) {
        TdmRescardClient::RenumberSort(m_inv.cdsInvItin(), ItinCols::SORTNO);
        m_inv.ClearItinerarySorted();
    }
    return true;
}

bool TfmInventoryItin::FormCloseQuery()
{
    if (!RecordChanged() && !m_dataChanged)
        return true;
    switch (MessagePresenter::instance().askYesNoCancel(this, tr("Save changes before closing?"))) {
    case QMessageBox::Yes:
        if (savePendingRow())
            accept();
        return false;
    case QMessageBox::No:
        m_inv.cdsInvItin().restoreSavePoint(m_startSavePoint);
        m_dataChanged = false;
        return true;
    default:
        return false;
    }
}

void TfmInventoryItin::RecordChangedColors(bool changed)
{
    TfmKSBase::RecordChangedColors(changed);
    const bool editable = !ReadOnlyMode();
    bUpdate->setEnabled(editable && changed && !m_inv.cdsInvItin().isEmpty());
    bInsert->setEnabled(editable && changed);
}

void TfmInventoryItin::SetControlsEnabled(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{cbDepartShortCity, cbDepartLongCity, cbArrivalShortCity,
                                                       cbArrivalLongCity, dpDepartDate, dpArrivalDate, teDepartTime,
                                                       teArrivalTime, bReset, bDelete, btnUp, btnDown, bOK})
        w->setEnabled(enabled);
    eDescription->setReadOnly(!enabled);
    bInsert->setEnabled(enabled && RecordChanged());
    bUpdate->setEnabled(enabled && RecordChanged() && !m_inv.cdsInvItin().isEmpty());
}
