/*
 * Turns raw change-log values into readable texts and sends the list to the print preview.
 * ColumnText() resolves a column index to a field name and hands it to CellText(), which chooses
 * the rule by that name; profile numbers go through profileName(), which remembers its answers. A
 * nullopt means "show the stored value", whereas an empty string is a finished, blank text.
 */
#include "features/rescards/ui/edithistorytexts.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/reference/client/changelogvalueformat.h"
#include "features/rescards/ui/tfmedithistoption.h"
#include "ui/cdslistview.h"
#include "ui/currentviewreport.h"
#include "util/displaytexts.h"
#include "util/lookupstring.h"

EditHistoryTexts::EditHistoryTexts(ProfileModule profiles)
    : m_profiles(std::move(profiles))
{
}

std::optional<QString> EditHistoryTexts::ColumnText(DataSet *rows, TCDSListView *list, int columnIndex)
{
    if (!rows || !rows->isActive() || columnIndex < 0 || columnIndex >= list->QueryColFields().Count())
        return QString();
    // CellText() compares with upper-case names, so "OldValue" has to arrive as "OLDVALUE".
    return CellText(*rows, list->QueryColFields().Items(columnIndex).FieldName().toUpper());
}

std::optional<QString> EditHistoryTexts::CellText(DataSet &rows, const QString &upperName)
{
    if (upperName == QLatin1String("FIELDNAME"))
        return Display_Rescardreservation::DepositFieldCaption(rows.fieldByName(upperName).asString());
    if (upperName == QLatin1String("OLDVALUE") || upperName == QLatin1String("NEWVALUE")) {
        ChangeLogValueNames names;
        // FormatChangeLogValue() gets the look-up as a callback, so that names come from this
        // object's cache.
        names.profileName = [this](qint64 profileNo) { return profileName(profileNo); };
        return FormatChangeLogValue(rows.fieldByName(QStringLiteral("TABLENAME")).asString(),
                                    rows.fieldByName(QStringLiteral("FIELDNAME")).asString(),
                                    rows.fieldByName(upperName).asString(), names);
    }
    if (upperName == QLatin1String("DESCRIPTION")) {
        // Case-sensitive: "Passenger" is replaced by the looked-up word, "passenger" stays.
        QString text = rows.fieldByName(upperName).asString();
        text.replace(QStringLiteral("Passenger"), LookupString(QStringLiteral("Traveler"), QStringLiteral("Traveler")),
                     Qt::CaseSensitive);
        return text;
    }
    return std::nullopt;
}

// An empty answer is remembered too, so a number without a name is not looked up again.
QString EditHistoryTexts::profileName(qint64 profileNo)
{
    if (const auto known = m_profileNames.constFind(profileNo); known != m_profileNames.cend())
        return *known;
    TdmSelectProfileClient *profiles = m_profiles ? m_profiles() : nullptr;
    const QString name = profiles ? profiles->FindProfileName(profileNo).value_or(QString()) : QString();
    m_profileNames.insert(profileNo, name);
    return name;
}

void EditHistoryTexts::PrintList(QWidget *owner, TCDSListView *list, const QString &title)
{
    CurrentViewReportOpener *opener = CurrentViewReportOpener::Instance();
    if (!opener)
        return;
    // Cancelling the layout dialog ends the command before a preview opens.
    TfmEditHistOption options(owner);
    if (options.exec() != QDialog::Accepted)
        return;
    opener->PreviewList(owner, list,
                        {.title = title, .landscape = options.Landscape(), .fitToPageWidth = options.FitToPageWidth()});
}
