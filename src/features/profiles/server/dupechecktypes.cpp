/*
 * Turns a TMergeSection into compact JSON text and back. Both directions walk the one table
 * SectionFlags, so a flag listed there is written and read under the same key, and AfterMerge
 * travels beside the flags as a number. Text that is no JSON object raises; a missing key falls
 * back to a default.
 */
#include "features/profiles/server/dupechecktypes.h"

#include "platform/exception.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

namespace dupesections {

struct SectionFlag
{
    const char *name;
    // Pointer to member, so one loop can reach each flag of a given section.
    bool TMergeSection::*member;
};

// The names are the JSON keys: renaming one makes text written earlier read as off for that flag.
constexpr SectionFlag SectionFlags[] = {
    {"Invoices", &TMergeSection::Invoices},
    {"Payments", &TMergeSection::Payments},
    {"MarketingCodes", &TMergeSection::MarketingCodes},
    {"Activities", &TMergeSection::Activities},
    {"ResCards", &TMergeSection::ResCards},
    {"Bookings", &TMergeSection::Bookings},
    {"UnappliedBalances", &TMergeSection::UnappliedBalances},
    {"Addresses", &TMergeSection::Addresses},
    {"Communications", &TMergeSection::Communications},
    {"TidewireProviders", &TMergeSection::TidewireProviders},
    {"SpecialDates", &TMergeSection::SpecialDates},
    {"Remarks", &TMergeSection::Remarks},
    {"Passengers", &TMergeSection::Passengers},
    {"Cards", &TMergeSection::Cards},
    {"PNREntries", &TMergeSection::PNREntries},
    {"Inventory", &TMergeSection::Inventory},
    {"LumrPub", &TMergeSection::LumrPub},
    {"Groups", &TMergeSection::Groups},
    {"Attachments", &TMergeSection::Attachments},
};

const QString AfterMergeKey = QStringLiteral("AfterMerge");

} // namespace dupesections

QString MergeSectionToJson(const TMergeSection &section)
{
    QJsonObject object;
    for (const dupesections::SectionFlag &flag : dupesections::SectionFlags)
        object.insert(QLatin1String(flag.name), section.*flag.member);
    object.insert(dupesections::AfterMergeKey, static_cast<int>(section.AfterMerge));
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

TMergeSection MergeSectionFromJson(const QString &json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    // Malformed text gives a null document, which fails this test too.
    if (!document.isObject())
        throw Exception(QCoreApplication::translate("TdmProfileDupeCheckServer", "The merge options cannot be read."));
    const QJsonObject object = document.object();
    TMergeSection section;
    // toBool gives false for a value that is no JSON boolean, such as 1 or "true".
    for (const dupesections::SectionFlag &flag : dupesections::SectionFlags)
        section.*flag.member = object.value(QLatin1String(flag.name)).toBool();
    // A missing or non-numeric value becomes amDelete; another number passes through the cast
    // unchecked.
    section.AfterMerge = static_cast<TAfterMerge>(object.value(dupesections::AfterMergeKey).toInt(static_cast<int>(amDelete)));
    return section;
}
