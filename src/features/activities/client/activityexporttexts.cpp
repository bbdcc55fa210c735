/*
 * Turns stored activity values into the words an export writes. The registration at the end ties a
 * column to a function that receives an ExportCell, plus the name of a companion column where the
 * text depends on a second value. Codes that are not recognised come out as empty text rather than
 * as raw numbers.
 */
#include "features/activities/client/activityexporttexts.h"

#include "features/activities/model/activitiescolumns.h"
#include "features/query/client/resultexport.h"
#include "util/simpleongettextevents.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QVariant>

namespace {

QString tr(const char *text)
{
    // The context must stay ResultExportWriter, because translations are looked up by context and
    // source text together.
    return QCoreApplication::translate("ResultExportWriter", text);
}

// The text of position `value` in `texts`; empty for another value.
template <size_t N>
std::optional<const char *> positionText(const QVariant &value, const char *const (&texts)[N])
{
    // Text that is not a number fails the conversion and counts as no match. With three texts, 2
    // gives the last one, while 3 and -1 give nothing.
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok || number < 0 || number >= int(N))
        return std::nullopt;
    return texts[number];
}

QString activityTypeLetter(const ExportCell &cell)
{
    // The position is the stored type code: 0 is R, 1 is N and 2 is M. Reordering the array would
    // mislabel exports.
    static const char *const letters[] = {"R", "N", "M"};
    const auto letter = positionText(cell.value(), letters);
    return letter ? QLatin1String(*letter) : QString();
}

QString priorityText(const ExportCell &cell)
{
    static const char *const texts[] = {"High", "Medium", "Low"};
    const auto text = positionText(cell.value(), texts);
    return text ? tr(*text) : QString();
}

QString privateText(const ExportCell &cell)
{
    // Compared as text, so a numeric 1 and the string "1" both read as Yes.
    const QString flag = cell.value().toString();
    return flag == u"1" ? tr("Yes") : flag == u"0" ? tr("No") : QString();
}

} // namespace

void RegisterActivityExportTexts()
{
    namespace ActivityCols = ActivitiesTables::ActivityCols;
    namespace ActDateTimeCols = ActivitiesTables::ActDateTimeCols;
    // An empty first member means that the text needs no companion column.
    ResultExportTexts::Register(ActivityCols::ActType_LinkNo, {{}, activityTypeLetter});
    // A to-do's date is written as its own text.
    ResultExportTexts::Register(ActDateTimeCols::ActDateTime,
                                {ActivityCols::IsToDo.toString(), [](const ExportCell &cell) {
                                     return TSimpleOnGetTextEvents::ActionDateTimeGetText(cell.value().toDateTime(),
                                                                                          cell.companionText());
                                 }});
    // The alarm as the time before the activity's date.
    ResultExportTexts::Register(ActDateTimeCols::AlarmMinOffset,
                                {ActDateTimeCols::ActDateTime.toString(), [](const ExportCell &cell) {
                                     // The offset alone gives no moment, so the activity's date
                                     // comes along as the companion value.
                                     return TSimpleOnGetTextEvents::AlarmMinOffsetGetText(cell.shown(), cell.value(),
                                                                                          cell.companionValue());
                                 }});
    ResultExportTexts::Register(ActivityCols::Priority, {{}, priorityText});
    ResultExportTexts::Register(ActivityCols::Private, {{}, privateText});
}
