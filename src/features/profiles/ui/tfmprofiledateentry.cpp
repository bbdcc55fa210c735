/*
 * Shows the special dates of a profile in a list and edits a single one in a dialog. The list
 * hands its dataset and its type list to a dialog created for the add or modify at hand; the
 * dialog spreads the row's text columns over month, day and year inputs and joins them again when
 * writing. SetTypes has to come before a row is loaded, since showing the row works on the filled
 * type combo. Both classes hold the type list by plain pointer, so it must outlive them.
 */
#include "features/profiles/ui/tfmprofiledateentry.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmprofileclient.h"
#include "features/profiles/model/profilescolumns.h"
#include "features/profiles/ui/partialdateedits.h"
#include "platform/exception.h"
#include "ui/cdslistview.h"
#include "ui/messagepresenter.h"
#include "util/dateroutines.h"
#include "util/lookuplist.h"
#include "util/lookupstring.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

const QString TypeColumn = QStringLiteral("SPECIALDATETYPE_LINKNO");
const QString MonthDayColumn = QStringLiteral("MONTHDAY");
const QString YearMonthDayColumn = QStringLiteral("YEARMONTHDAY");

bool allDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (!c.isDigit())
            return false;
    return true;
}

} // namespace

TfmSpecialDateEntry::TfmSpecialDateEntry(QWidget *parent)
    : TfmRecordBase(parent)
{
    setObjectName(QStringLiteral("fmSpecialDateEntry"));
    setWindowTitle(tr("Special Date"));
    hlType = new QLabel(tr("Type"), this);
    hlType->setObjectName(QStringLiteral("hlType"));
    cbType = new QComboBox(this);
    cbType->setObjectName(QStringLiteral("cbType"));
    cbMonth = new QComboBox(this);
    cbMonth->setObjectName(QStringLiteral("cbMonth"));
    // The blank first entry makes the combo index equal the month number: index 0 is no month,
    // index 6 is June. WriteFormToDataSet relies on this.
    cbMonth->addItem(QString());
    for (int m = 1; m <= 12; ++m)
        cbMonth->addItem(QLocale().monthName(m, QLocale::LongFormat));
    const auto digits = [this](const char *name, int maxLength) {
        auto *line = new QLineEdit(this);
        line->setObjectName(QLatin1String(name));
        line->setMaxLength(maxLength);
        // The pattern also matches an empty text, because the day and the year may each be
        // missing.
        line->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), line));
        return line;
    };
    edDay = digits("edDay", 2);
    edYear = digits("edYear", 4);
    edComments = new QLineEdit(this);
    edComments->setObjectName(QStringLiteral("edComments"));
    edComments->setMaxLength(40);
    btnOk = new QPushButton(tr("Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *grid = new QGridLayout;
    grid->addWidget(hlType, 0, 0);
    grid->addWidget(cbType, 0, 1, 1, 3);
    grid->addWidget(new QLabel(tr("Month"), this), 1, 0);
    grid->addWidget(cbMonth, 1, 1);
    grid->addWidget(new QLabel(tr("Day"), this), 1, 2);
    grid->addWidget(edDay, 1, 3);
    grid->addWidget(new QLabel(tr("Year"), this), 2, 2);
    grid->addWidget(edYear, 2, 3);
    grid->addWidget(new QLabel(tr("Comments"), this), 3, 0);
    grid->addWidget(edComments, 3, 1, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // A virtual call inside a constructor runs this class's own version, which touches the buttons
    // and inputs and therefore needs all of them built.
    SetControlsEnabled(true);
    watchOwnedEdits();
    connect(btnOk, &QPushButton::clicked, this, &TfmSpecialDateEntry::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmSpecialDateEntry::SetTypes(const LookupList *types)
{
    m_types = types;
    if (types)
        SpecialDateEdits::FillTypeCombo(cbType, *types);
    // When filling leaves nothing selected, the placeholder is chosen, which WriteFormToDataSet
    // stores as no type.
    if (cbType->count() > 0 && cbType->currentIndex() < 0)
        cbType->setCurrentIndex(0);
}

bool TfmSpecialDateEntry::LoadFromDataSet(DataSet *dataSet, bool recIsNew)
{
    // A null, closed or empty dataset has no row to modify, so the call becomes a new record even
    // when recIsNew is false. The null test stands before the calls on the dataset and must stay
    // there.
    return TfmRecordBase::LoadFromDataSet(dataSet, recIsNew || !dataSet || !dataSet->isActive() || dataSet->isEmpty());
}

void TfmSpecialDateEntry::SetColors(const QColor &color)
{
    colorOwnedEdits(color);
}

// The line edits turn read-only instead of disabled, so their text can still be selected and
// copied. The second button stays usable and reads Close when there is nothing to give up.
void TfmSpecialDateEntry::SetControlsEnabled(bool enabled)
{
    btnOk->setEnabled(enabled);
    btnCancel->setText(enabled ? LookupString(QStringLiteral("TEXT_CANCEL"), QStringLiteral("Cancel"))
                               : LookupString(QStringLiteral("TEXT_CLOSE"), QStringLiteral("Close")));
    cbType->setEnabled(enabled);
    cbMonth->setEnabled(enabled);
    for (QLineEdit *line : {edDay, edYear, edComments})
        line->setReadOnly(!enabled);
}

void TfmSpecialDateEntry::ReadDataSetToForm()
{
    const LoadingScope loading(*this);
    DataSet &row = *RecordDataSet();
    const Field &type = row.fieldByName(TypeColumn);
    // A null type is passed on as 0, the number that the list's GetFieldText also treats as no
    // type.
    SpecialDateEdits::ShowSpecialDate(row.fieldByName(MonthDayColumn).asString(),
                                      row.fieldByName(YearMonthDayColumn).asString(),
                                      type.isNull() ? 0 : type.asLargeInt(), cbMonth, edDay, edYear, cbType);
    edComments->setText(row.fieldByName(QStringLiteral("DESCRIPTION")).asString());
}

// Runs two checks before accepting: whether any part was entered at all, then whether the parts
// are valid. Either failure shows a message and leaves the dialog open with the input untouched.
void TfmSpecialDateEntry::btnOkClick()
{
    // The method is public, so this also covers calls that do not come from the button.
    if (ReadOnlyMode())
        return;
    if (cbMonth->currentText().trimmed().isEmpty() && edDay->text().trimmed().isEmpty()
        && edYear->text().trimmed().isEmpty()) {
        MessagePresenter::instance().showError(
            this, LookupString(QStringLiteral("SPECIALDATEBLANKMSG"), QStringLiteral("Special date cannot be blank.")));
        return;
    }
    try {
        SpecialDateEdits::ValidateSpecialDate(cbMonth, edDay, edYear);
    } catch (const Exception &error) {
        MessagePresenter::instance().showError(this, error.message());
        return;
    }
    accept();
}

QString TfmSpecialDateEntry::MonthDayOf(int month, const QString &day)
{
    const QString unknown = QStringLiteral("??");
    const QString monthPart = month > 0 ? QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')) : QString();
    const QString dayPart = day.isEmpty() ? QString() : day.rightJustified(2, QLatin1Char('0'));
    if (monthPart.isEmpty() && dayPart.isEmpty())
        return {};
    return (monthPart.isEmpty() ? unknown : monthPart) + (dayPart.isEmpty() ? unknown : dayPart);
}

void TfmSpecialDateEntry::WriteFormToDataSet()
{
    DataSet &row = *RecordDataSet();
    Field &type = row.fieldByName(TypeColumn);
    Field &typeName = row.fieldByName(QStringLiteral("SPECIALDATETYPEDESC"));
    // Index 0 is the placeholder and -1 is no selection; both store null in the number and in the
    // name, so the two columns stay in agreement.
    if (cbType->currentIndex() <= 0) {
        type.clear();
        typeName.clear();
    } else {
        type.setAsLargeInt(cbType->currentData().toLongLong());
        typeName.setAsString(cbType->currentText());
    }
    row.fieldByName(QStringLiteral("DESCRIPTION")).setAsString(edComments->text());
    const QString typedYear = edYear->text().trimmed();
    const QString year = typedYear.isEmpty() ? QString() : DateRoutines::ExpandYear(typedYear);
    // Without a selection the index is -1, which is raised to 0, meaning no month.
    const QString monthDay = MonthDayOf(std::max(0, cbMonth->currentIndex()), edDay->text().trimmed());
    row.fieldByName(MonthDayColumn).setAsString(monthDay);
    // Year "1980" with "0605" gives "19800605", and the year alone gives "1980". Without a year
    // the column stays empty and the date is held by MONTHDAY alone.
    row.fieldByName(YearMonthDayColumn).setAsString(!year.isEmpty() && !monthDay.isEmpty() ? year + monthDay : year);
}

// ---------------------------------------------------------------------------

TfrProfileSpecialDates::TfrProfileSpecialDates(QWidget *parent)
    : TfrProfileListView(parent)
{
    setObjectName(QStringLiteral("frProfileSpecialDates"));
    TCDSListColumns &columns = listview->DefinedColumns();
    columns.Add(tr("Type"), QStringLiteral("SpecialDateTypeDesc")).Width = 140;
    columns.Add(tr("Month Day"), QStringLiteral("MonthDay")).Width = 80;
    columns.Add(tr("Year"), QStringLiteral("YearMonthDay")).Width = 44;
    columns.Add(tr("Comments"), QStringLiteral("Description")).Width = 244;
}

QString TfrProfileSpecialDates::MonthDayText(const QString &monthDay)
{
    if (monthDay.isEmpty())
        return {};
    const QString month = monthDay.left(2);
    const QString day = monthDay.mid(2, 2);
    const int number = allDigits(month) ? month.toInt() : 0;
    const QString monthName = number >= 1 && number <= 12 ? QLocale().monthName(number, QLocale::LongFormat) : QString();
    return monthName + u' ' + (allDigits(day) ? day : QString());
}

// The base class fills in the text first; the type number, month-day and year columns then replace
// it, and other columns keep what they got.
void TfrProfileSpecialDates::GetFieldText(int columnIndex, QString &text)
{
    TfrProfileListView::GetFieldText(columnIndex, text);
    DataSet *dataSet = listview->Dataset();
    if (!dataSet || !dataSet->isActive() || columnIndex < 0 || columnIndex >= listview->QueryColFields().Count())
        return;
    // The columns are defined with names such as "MonthDay" while the constants are upper case, so
    // the name is raised before comparing.
    const QString name = listview->QueryColFields().Items(columnIndex).FieldName().toUpper();
    if (name == MonthDayColumn) {
        text = MonthDayText(dataSet->fieldByName(MonthDayColumn).asString());
    } else if (name == YearMonthDayColumn) {
        // The column carries month and day behind the year, and the list shows the year part:
        // "19800605" gives "1980".
        text = dataSet->fieldByName(YearMonthDayColumn).asString().left(4);
    } else if (name == TypeColumn) {
        const Field &type = dataSet->fieldByName(TypeColumn);
        // Null, 0 and a missing type list skip the search. A number that is not in the list gives
        // -1 as well, so the cell stays blank in all these cases.
        const qsizetype at = m_types && !type.isNull() && type.asLargeInt() != 0 ? m_types->indexOfObject(type.asLargeInt())
                                                                                 : -1;
        text = at >= 0 ? m_types->text(at) : QString();
    }
}

// Null as long as there is no profile data, which is why adding and modifying test ProfileData
// first.
DataSet *TfrProfileSpecialDates::GetDataSet()
{
    return ProfileData() ? &ProfileData()->dsSpecialDates() : nullptr;
}

bool TfrProfileSpecialDates::DoAddRecord()
{
    if (!ProfileData())
        return false;
    TfmSpecialDateEntry dialog(this);
    dialog.SetTypes(m_types);
    // The number of the profile that gets the date is read from the main dataset, which has to
    // stand on that profile's row.
    return dialog.ShowNewRecord(GetDataSet(),
                                ProfileData()->GetMainQueryDataset().fieldByName(ProfilesTables::ProfileCols::ProfileNo).asLargeInt());
}

bool TfrProfileSpecialDates::DoModifyRecord()
{
    if (!ProfileData())
        return false;
    TfmSpecialDateEntry dialog(this);
    dialog.SetTypes(m_types);
    // The mode is set before loading, so the dialog knows it when it shows the row. Modify thus
    // doubles as a viewer in a read-only list.
    dialog.SetReadOnlyMode(ReadOnlyMode());
    return dialog.LoadFromDataSet(GetDataSet(), false);
}

bool TfrProfileSpecialDates::DoDeleteRecord()
{
    // Answering No returns false with the row untouched.
    if (!MessagePresenter::instance().askYesNo(
            this, LookupString(QStringLiteral("TEXT_DELETE_SPECIAL_DATE"), QStringLiteral("Delete special date entry?"))))
        return false;
    GetDataSet()->deleteRow();
    return true;
}
