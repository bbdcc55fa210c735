/*
 * Keeps batches of reminder templates in memory, loads them from and saves them to three nested
 * datasets, and formats them as grid cells. A template is stored as a set of CONTROL rows, one per
 * value, which templateRows produces and readRow takes back; the two must agree on the id and
 * column of each value. Loading and saving walk batches, then dialogs, then controls, and rely on
 * the inner datasets showing just the rows that belong to the current outer row. Both end by
 * copying the batches to m_stored, the state that matches the datasets.
 */
#include "features/activities/client/batchreminderlist.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/activities/model/activitiescolumns.h"
#include "features/query/client/bufferobjs.h"
#include "features/query/model/controlrows.h"
#include "features/query/model/intervaltext.h"
#include "features/query/model/querycolumns.h"
#include "platform/exception.h"
#include "util/stringfuncs.h"

#include <QCoreApplication>
#include <QSet>
#include <QTime>

#include <cmath>
#include <optional>

namespace BatchCols = ActivitiesTables::BatchCols;
namespace DialogCols = QueryTables::DialogCols;
namespace ControlCols = QueryTables::ControlCols;

namespace {

QString batchTr(const char *text)
{
    return QCoreApplication::translate("TBatchReminderList", text);
}

/// One CONTROL row of a template value: the columns it fills.
struct TemplateRow
{
    // A TemplateId; it is written both as the control's id and, in digits, as its name.
    int id = 0;
    std::optional<QString> text;
    std::optional<double> number;
    std::optional<QByteArray> blob;
};

// The ids of the template values.
enum TemplateId {
    // These numbers are stored in the CONTROL rows, so existing entries must keep their position:
    // inserting one in the middle would make saved rows read as other values. A new id goes at the
    // end, and the range check in readRow, which ends at IdNumDays, has to follow.
    IdDetails = 1, IdSetAlarm, IdAlarmPrior, IdCompleted, IdCompletedDate, IdDescription, IdReminderType,
    IdPrivate, IdPriority, IdLoginName, IdTimeless, IdDuration, IdEventTime, IdEventDate,
    IdPromptEventDate, IdPromptEventTime, IdPromptDuration, IdPromptPriority, IdPromptReminderType,
    IdPromptDescription, IdPromptRemarks, IdPromptLoginName, IdBatchSelected, IdResDateUsing, IdDatePlusMinus,
    IdNumDays
};

constexpr double MinutesPerDay = 24.0 * 60.0;

// A checked box is a row with "X" and an unchecked one has no row. readRow therefore takes the
// mere presence of the row as true and does not look at its text.
void addCheck(std::vector<TemplateRow> &rows, int id, bool on)
{
    if (on)
        rows.push_back({id, QStringLiteral("X"), {}, {}});
}

void addText(std::vector<TemplateRow> &rows, int id, const QString &text)
{
    if (!text.isEmpty())
        rows.push_back({id, text, {}, {}});
}

// Written for 0 too, so a stored index of 0 can be told from a missing row.
void addIndex(std::vector<TemplateRow> &rows, int id, int index)
{
    rows.push_back({id, {}, double(index), {}});
}

// The interval text is made from a fraction of a day: 90 minutes are 90 / 1440 = 0.0625. Zero or
// less leaves no row, which reads back as unset.
void addInterval(std::vector<TemplateRow> &rows, int id, int minutes)
{
    if (minutes > 0)
        rows.push_back({id, Intcbox::IntervalToTextUnsigned(minutes / MinutesPerDay), {}, {}});
}

// The text decides what is stored, not the date: an empty text stores nothing even beside a valid
// date, a text starting with "=" is kept as it is, and otherwise the date goes in as a day number.
void addDate(std::vector<TemplateRow> &rows, int id, const QDate &date, const QString &text)
{
    if (text.isEmpty())
        return;
    if (text.startsWith(u'='))
        rows.push_back({id, text, {}, {}});
    else
        rows.push_back({id, {}, TDateObj::DateToDayNumber(date), {}});
}

/// The rows of `r`'s stored values, in id order.
std::vector<TemplateRow> templateRows(const TReminderBuffer &r)
{
    std::vector<TemplateRow> rows;
    // The remarks go to the blob column as UTF-8 with CR LF between the lines, so the text length
    // limit in writeRow does not apply to them.
    if (!r.Details.isEmpty())
        rows.push_back({IdDetails, {}, {}, r.Details.join(QStringLiteral("\r\n")).toUtf8()});
    addCheck(rows, IdSetAlarm, r.SetAlarm);
    addInterval(rows, IdAlarmPrior, r.AlarmPriorMinutes);
    addCheck(rows, IdCompleted, r.Completed);
    addDate(rows, IdCompletedDate, r.CompletedDate, r.CompletedDateText);
    addText(rows, IdDescription, r.Description);
    addText(rows, IdReminderType, r.ReminderType);
    addCheck(rows, IdPrivate, r.Private);
    addIndex(rows, IdPriority, r.Priority);
    addText(rows, IdLoginName, r.LoginName);
    addCheck(rows, IdTimeless, r.Timeless);
    addInterval(rows, IdDuration, r.DurationMinutes);
    // The time is a fraction of a day rounded to 8 decimals. 9:30 is 570 minutes, 570 / 1440 =
    // 0.39583333; readRow multiplies back to 569.999995 and rounds to 570. Midnight has no row.
    if (r.EventTimeMinutes > 0)
        rows.push_back({IdEventTime, {}, std::round(r.EventTimeMinutes / MinutesPerDay * 1e8) / 1e8, {}});
    addDate(rows, IdEventDate, r.EventDate, r.EventDateText);
    addCheck(rows, IdPromptEventDate, r.PromptEventDate);
    addCheck(rows, IdPromptEventTime, r.PromptEventTime);
    addCheck(rows, IdPromptDuration, r.PromptDuration);
    addCheck(rows, IdPromptPriority, r.PromptPriority);
    addCheck(rows, IdPromptReminderType, r.PromptReminderType);
    addCheck(rows, IdPromptDescription, r.PromptDescription);
    addCheck(rows, IdPromptRemarks, r.PromptRemarks);
    addCheck(rows, IdPromptLoginName, r.PromptLoginName);
    addIndex(rows, IdBatchSelected, r.Selected ? 1 : 0);
    addIndex(rows, IdResDateUsing, int(r.ResDateUsing));
    addIndex(rows, IdDatePlusMinus, r.DatePlusMinus);
    if (r.NumDays != 0)
        rows.push_back({IdNumDays, {}, double(r.NumDays), {}});
    return rows;
}

/// Writes `row` into the current (edited or appended) CONTROL row; the columns it does not fill are cleared.
void writeRow(DataSet &controls, const TemplateRow &row)
{
    const QString name = QString::number(row.id);
    // Checked before a column is set, so a value that is too long raises instead of being cut.
    if (row.text && row.text->size() > ControlRows::MaxTextLength)
        throw Exception(batchTr("The value of control %1 is longer than %2 characters.")
                            .arg(name)
                            .arg(ControlRows::MaxTextLength));
    controls.fieldByName(ControlCols::ControlName).setAsString(name);
    controls.fieldByName(ControlCols::ControlId).setAsInteger(row.id);
    Field &text = controls.fieldByName(ControlCols::TextValue);
    Field &number = controls.fieldByName(ControlCols::NumericValue);
    Field &blob = controls.fieldByName(ControlCols::BlobValue);
    // A row edited in place may change its kind, for example a date going from a day number to a
    // text with "=". The column no longer used must then be emptied, as dateOfRow prefers such a
    // text over the number.
    if (row.text)
        text.setAsString(*row.text);
    else if (!text.isNull())
        text.clear();
    if (row.number)
        number.setAsFloat(*row.number);
    else if (!number.isNull())
        number.clear();
    if (row.blob)
        blob.setValue(*row.blob);
    else if (!blob.isNull())
        blob.clear();
}

// Gives back two values: a text with "=" comes with a null date, while a stored number gives the
// date and its text in the short format. Any other stored text is ignored, and without a number
// both stay empty.
QDate dateOfRow(const DataSet &controls, QString &text)
{
    text = ControlRows::Text(controls);
    if (text.contains(u'='))
        return {};
    text.clear();
    if (ControlRows::NumberIsNull(controls))
        return {};
    const QDate date = TDateObj::DayNumberToDate(ControlRows::Number(controls));
    text = date.toString(StringFuncs::ShortDateFormat());
    return date;
}

int minutesOfInterval(const QString &text)
{
    return text.isEmpty() ? 0 : int(Intcbox::IntervalToMinutes(Intcbox::TextToInterval(text)));
}

/// Takes the current CONTROL row into its value of `r`.
void readRow(TReminderBuffer &r, DataSet &controls)
{
    const int id = controls.fieldByName(ControlCols::ControlId).asInteger();
    // Rows with ids outside the enum are skipped before the row check, so they raise nothing and
    // change nothing.
    if (id < IdDetails || id > IdNumDays)
        return;
    ControlRows::CheckRow(controls, QString::number(id), id);
    const QString text = ControlRows::Text(controls);
    // Indexes are stored as floating-point numbers, so they are rounded before use.
    const auto index = [&controls] { return int(ControlRows::RoundedNumber(ControlRows::Number(controls))); };
    switch (TemplateId(id)) {
    case IdDetails: r.Details = ControlRows::BlobLines(controls); break;
    case IdSetAlarm: r.SetAlarm = true; break;
    case IdAlarmPrior: r.AlarmPriorMinutes = minutesOfInterval(text); break;
    case IdCompleted: r.Completed = true; break;
    case IdCompletedDate: r.CompletedDate = dateOfRow(controls, r.CompletedDateText); break;
    case IdDescription: r.Description = text; break;
    case IdReminderType: r.ReminderType = text; break;
    case IdPrivate: r.Private = true; break;
    case IdPriority: r.Priority = index(); break;
    case IdLoginName: r.LoginName = text; break;
    case IdTimeless: r.Timeless = true; break;
    case IdDuration: r.DurationMinutes = minutesOfInterval(text); break;
    case IdEventTime: r.EventTimeMinutes = int(std::lround(ControlRows::Number(controls) * MinutesPerDay)); break;
    case IdEventDate: r.EventDate = dateOfRow(controls, r.EventDateText); break;
    case IdPromptEventDate: r.PromptEventDate = true; break;
    case IdPromptEventTime: r.PromptEventTime = true; break;
    case IdPromptDuration: r.PromptDuration = true; break;
    case IdPromptPriority: r.PromptPriority = true; break;
    case IdPromptReminderType: r.PromptReminderType = true; break;
    case IdPromptDescription: r.PromptDescription = true; break;
    case IdPromptRemarks: r.PromptRemarks = true; break;
    case IdPromptLoginName: r.PromptLoginName = true; break;
    case IdBatchSelected: r.Selected = index() != 0; break;
    // A stored number outside the known bases is pulled to the nearest one, 7 to 3 for example, so
    // the enum holds a value from 0 to 3.
    case IdResDateUsing: r.ResDateUsing = TReminderBuffer::DateBase(std::clamp(index(), 0, 3)); break;
    case IdDatePlusMinus: r.DatePlusMinus = index(); break;
    case IdNumDays: r.NumDays = index(); break;
    }
}

/// Brings the CONTROL rows of the current template row to `reminder`'s: a row of an id kept is changed in
/// place, a row of an id no longer stored deleted, the others added.
void syncControls(const TReminderBuffer &reminder, DataSet &controls)
{
    // With ids 1, 2 and 9 stored and 2, 9 and 10 wanted, row 1 is deleted, 2 and 9 are edited
    // under their old keys and 10 is appended.
    const std::vector<TemplateRow> wanted = templateRows(reminder);
    QSet<int> written;
    QList<qint64> unwanted;
    const auto find = [&wanted](int id) {
        return std::find_if(wanted.begin(), wanted.end(), [id](const TemplateRow &row) { return row.id == id; });
    };
    for (controls.first(); !controls.eof(); controls.next()) {
        const int id = controls.fieldByName(ControlCols::ControlId).asInteger();
        const auto row = find(id);
        // A second row of an id already written is a duplicate and goes as well, which leaves one
        // row per id.
        if (row == wanted.end() || written.contains(id)) {
            unwanted.append(controls.fieldByName(ControlCols::ControlNo).asLargeInt());
            continue;
        }
        controls.edit();
        writeRow(controls, *row);
        controls.post();
        written.insert(id);
    }
    // Deleting moves the cursor: the rows that go are found again by their keys.
    for (const qint64 key : unwanted) {
        if (controls.locate(ControlCols::ControlNo, {key}))
            controls.deleteRow();
    }
    for (const TemplateRow &row : wanted) {
        if (written.contains(row.id))
            continue;
        controls.append();
        writeRow(controls, row);
        controls.post();
    }
}

QString yesNo(bool on)
{
    return on ? batchTr("Yes") : batchTr("No");
}

QString timeText(int minutes)
{
    // QTime wraps at midnight, so 1500 minutes show as 1:00 AM.
    return QTime(0, 0).addSecs(minutes * 60).toString(QStringLiteral("h:mm AP"));
}

QString dateText(const QDate &date, const QString &text)
{
    // A text with "=" stands for a date not yet worked out and is shown as it is, as is the text
    // when there is no valid date.
    if (text.startsWith(u'=') || !date.isValid())
        return text;
    return date.toString(StringFuncs::ShortDateFormat());
}

QString priorityText(int priority)
{
    switch (priority) {
    case 0: return batchTr("High");
    case 1: return batchTr("Medium");
    case 2: return batchTr("Low");
    default: return {};
    }
}

/// The cells both grids share; `login` and `completed` are the two that differ.
QStringList commonCells(const TReminderBuffer &r, const QString &dateCell, const QString &login,
                        const QString &completed)
{
    QString alarm;
    if (r.SetAlarm) {
        // The alarm may fall before midnight of the event's day: an event at 0:10 with 30 minutes
        // of warning gives -20. With a date the sum below moves to 11:40 PM of the previous day.
        const int minutes = r.EventTimeMinutes - r.AlarmPriorMinutes;
        if (r.EventDate.isValid()) {
            const QDateTime at = QDateTime(r.EventDate, QTime(0, 0)).addSecs(qint64(minutes) * 60);
            alarm = at.date().toString(StringFuncs::ShortDateFormat()) + u' ' + at.time().toString(QStringLiteral("h:mm AP"));
        } else {
            // Without a date only the time can be shown. The C++ remainder keeps the sign, so a
            // day is added before the second remainder: -20 becomes 1420, which is 11:40 PM.
            alarm = timeText(((minutes % 1440) + 1440) % 1440);
        }
    }
    const QString duration = r.Timeless ? QString()
                                        : QStringLiteral("%1%2%3%4")
                                              .arg(r.DurationMinutes / 60)
                                              .arg(batchTr(" hours, "))
                                              .arg(r.DurationMinutes % 60)
                                              .arg(batchTr(" minutes"));
    // The order and number of cells must match BatchReminderColumns. The first cell, for
    // "Selected", stays empty here and is filled by DesignerCells.
    return {QString(),
            dateCell,
            r.Timeless ? QString() : timeText(r.EventTimeMinutes),
            r.ReminderType,
            r.Description,
            duration,
            yesNo(r.Timeless),
            login,
            priorityText(r.Priority),
            yesNo(r.Private),
            yesNo(r.SetAlarm),
            alarm,
            completed,
            r.Completed ? dateText(r.CompletedDate, r.CompletedDateText) : QString(),
            r.Details.join(u'\n')};
}

} // namespace

namespace BatchReminderRows {

// Appends a full set of rows under `dialogNo` and removes nothing, unlike syncControls; a second
// call for the same dialog would add a second set.
void SaveControlsToDataSet(const TReminderBuffer &reminder, DataSet &controls, qint64 dialogNo)
{
    for (const TemplateRow &row : templateRows(reminder)) {
        controls.append();
        controls.fieldByName(ControlCols::Dialog_LinkNo).setAsLargeInt(dialogNo);
        writeRow(controls, row);
        controls.post();
    }
}

void ReadControlsFromDataSet(TReminderBuffer &reminder, DataSet &controls)
{
    // Needed because values that are off, empty or zero mostly have no row: without it they would
    // keep what the buffer held before.
    reminder.Clear();
    for (controls.first(); !controls.eof(); controls.next())
        readRow(reminder, controls);
}

} // namespace BatchReminderRows

// Takes the batch out of memory; its stored row goes with the next SaveToDatasets. An index out of
// range does nothing.
void TBatchReminderList::DeleteBatch(int index)
{
    if (index >= 0 && index < BatchCount())
        Batches.erase(Batches.begin() + index);
}

void TBatchReminderList::LoadFromDatasets(DataSet &batches, DataSet &dialogs, DataSet &controls)
{
    Batches.clear();
    for (batches.first(); !batches.eof(); batches.next()) {
        TBatchReminderBuffer batch;
        batch.BatchNo = batches.fieldByName(BatchCols::BatchNo).asLargeInt();
        batch.BatchName = batches.fieldByName(BatchCols::Name).asString();
        batch.Description = batches.fieldByName(BatchCols::Description).asString();
        for (dialogs.first(); !dialogs.eof(); dialogs.next()) {
            TReminderBuffer reminder;
            // No key is passed: the controls have to follow the dialog the cursor stands on, just
            // as the dialogs follow the batch.
            BatchReminderRows::ReadControlsFromDataSet(reminder, controls);
            batch.Reminders.push_back(std::move(reminder));
        }
        Batches.push_back(std::move(batch));
    }
    batches.first();
    m_stored = Batches;
}

void TBatchReminderList::SaveToDatasets(DataSet &batches, DataSet &dialogs, DataSet &controls,
                                        const std::function<qint64()> &tempKey)
{
    // A batch without templates is not kept: a new one is not added, a stored one goes.
    std::erase_if(Batches, [](const TBatchReminderBuffer &batch) { return batch.Reminders.empty(); });
    QSet<qint64> kept;
    for (const TBatchReminderBuffer &batch : Batches) {
        // A number of zero or less does not count as stored. If such a batch has a row in the
        // dataset, that row is dropped below and the batch is appended under a new key.
        if (batch.BatchNo > 0)
            kept.insert(batch.BatchNo);
    }
    QList<qint64> dropped;
    for (batches.first(); !batches.eof(); batches.next()) {
        const qint64 key = batches.fieldByName(BatchCols::BatchNo).asLargeInt();
        if (!kept.contains(key))
            dropped.append(key);
    }
    // Deleting moves the cursor: the rows that go are found again by their keys.
    for (const qint64 key : dropped) {
        if (batches.locate(BatchCols::BatchNo, {key}))
            batches.deleteRow();
    }
    for (TBatchReminderBuffer &batch : Batches) {
        // A batch whose stored row can no longer be found is appended like a new one. The new key
        // is written back to the batch, so memory and dataset agree afterwards.
        if (batch.BatchNo > 0 && batches.locate(BatchCols::BatchNo, {batch.BatchNo})) {
            batches.edit();
        } else {
            batches.append();
            batch.BatchNo = tempKey();
            batches.fieldByName(BatchCols::BatchNo).setAsLargeInt(batch.BatchNo);
        }
        batches.fieldByName(BatchCols::Name).setAsString(batch.BatchName);
        batches.fieldByName(BatchCols::Description).setAsString(batch.Description);
        batches.fieldByName(BatchCols::AppType_LinkNo).setAsLargeInt(BatchReminderRows::BatchAppType);
        // Posted before the templates are touched, since the dialogs below are read and written
        // for the current batch row.
        batches.post();
        const int count = batch.GetReminderCount();
        // The templates past the new count go; deleting the last row moves the cursor to the row before.
        while (dialogs.recordCount() > count) {
            dialogs.last();
            dialogs.deleteRow();
        }
        dialogs.first();
        // Templates are matched to dialog rows by position, not by key. If the first of three
        // templates was removed, the last row is deleted above, and the remaining two are written
        // over rows 1 and 2.
        for (int i = 0; i < count; ++i) {
            if (dialogs.eof())
                dialogs.append();
            else
                dialogs.edit();
            dialogs.fieldByName(DialogCols::DialogId).setAsInteger(BatchReminderRows::BatchTemplateDialogId);
            dialogs.fieldByName(DialogCols::IndexNo).setAsLargeInt(i + 1);
            dialogs.post();
            // Works on the controls of the dialog row just posted, so it has to run before the
            // cursor moves on. Past the last row eof is set, and the next round appends.
            syncControls(batch.Reminders[std::size_t(i)], controls);
            dialogs.next();
        }
    }
    m_stored = Batches;
}

QList<QStringList> TBatchReminderList::ListRows() const
{
    QList<QStringList> rows;
    for (int i = 0; i < BatchCount(); ++i)
        rows.append({QString::number(i + 1), Batches[std::size_t(i)].BatchName, Batches[std::size_t(i)].Description});
    return rows;
}

QStringList BatchReminderColumns()
{
    return {batchTr("Selected"),  batchTr("Date of Reminder"), batchTr("Start Time"), batchTr("Reminder Type"),
            batchTr("Subject"),   batchTr("Duration"),         batchTr("Timeless"),   batchTr("Login Name"),
            batchTr("Priority"),  batchTr("Private"),          batchTr("Set Alarm"),  batchTr("Alarm Time"),
            batchTr("Completed"), batchTr("Completed Date"),   batchTr("Remarks")};
}

QStringList DesignerCells(const TReminderBuffer &r)
{
    // Indexed by the DateBase number. A further base needs an entry here and a higher limit both
    // in this clamp and in the one in readRow.
    static const char *const bases[] = {"Current Date", "Res Card Create Date", "Trip Start Date", "Trip Return Date"};
    // Base 2 with a non-zero DatePlusMinus and 3 days reads "Trip Start Date minus 3 days".
    const QString date = batchTr(bases[std::clamp(int(r.ResDateUsing), 0, 3)]) + u' '
        + (r.DatePlusMinus == 0 ? batchTr("plus") : batchTr("minus")) + u' ' + QString::number(r.NumDays) + u' '
        + batchTr("days");
    // A login name of "=" stands for whoever runs the batch; RunCells puts the actual login in its
    // place.
    const QString login = r.LoginName == QLatin1String("=") ? batchTr("<Current User>") : r.LoginName;
    QStringList cells = commonCells(r, date, login, yesNo(r.Completed));
    cells[0] = yesNo(r.Selected);
    return cells;
}

// Shows the reminder's own event date instead of the rule it is computed from, and leaves the
// "Selected" cell empty.
QStringList RunCells(const TReminderBuffer &r, const QString &loginname)
{
    const QString login = r.LoginName == QLatin1String("=") ? loginname : r.LoginName;
    return commonCells(r, dateText(r.EventDate, r.EventDateText), login,
                       r.Completed ? batchTr("yes") : batchTr("No"));
}
