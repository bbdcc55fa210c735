/*
 * Maps profile type codes to captions and back through one ordered table, and manager values to
 * their captions through three separate switches. The table holds functions rather than texts, so
 * a lookup asks SharedCaptions for the wording each time. Input that matches nothing gives an
 * empty string in both directions and in the switches, so callers test for emptiness instead of
 * handling an error.
 */
#include "features/query/client/managerview.h"

#include "features/query/sql/sharedcaptions.h"

#include <array>

namespace ManagerView {
namespace {

// The caption is a function pointer, so its text is fetched at lookup time and not while the
// static table is being set up.
struct ProfileType
{
    QChar code;
    QString (*caption)();
};

// The order every profile-type list shows.
const std::array<ProfileType, 6> kProfileTypes{{
    {QLatin1Char('I'), &SharedCaptions::TextIndividual},
    {QLatin1Char('C'), &SharedCaptions::TextCommercial},
    {QLatin1Char('V'), &SharedCaptions::TextVendor},
    {QLatin1Char('S'), &SharedCaptions::TextServiceProvider},
    {QLatin1Char('A'), &SharedCaptions::TextAgent},
    {QLatin1Char('O'), &SharedCaptions::TextOther},
}};

} // namespace

QString ProfileTypeCaption(const QString &code)
{
    if (code.size() != 1)
        return {};
    QChar c = code.at(0).toUpper();
    // L is a second code for I: "l" becomes L, then I, and finds the same caption as "I".
    // ProfileTypeCode searches the table alone, so it never gives L back.
    if (c == QLatin1Char('L'))
        c = QLatin1Char('I');
    for (const ProfileType &type : kProfileTypes)
        if (type.code == c)
            return type.caption();
    return {};
}

QString ProfileTypeCode(const QString &caption)
{
    if (caption.isEmpty())
        return {};
    for (const ProfileType &type : kProfileTypes)
        if (type.caption().compare(caption, Qt::CaseInsensitive) == 0)
            return QString(type.code);
    return {};
}

QString ManagerCaption(TManager manager)
{
    switch (manager) {
    case TManager::mProfile:
        return SharedCaptions::TextProfileMan();
    case TManager::mActivity:
        return SharedCaptions::TextActivityMan();
    case TManager::mResCard:
        return QStringLiteral("Res Card Manager");
    case TManager::mInternet:
        return QStringLiteral("Internet Manager");
    case TManager::mInventory:
        return QStringLiteral("Inventory Manager");
    case TManager::mDashboard:
        return QStringLiteral("Dashboard");
    default:
        return {};
    }
}

// The Internet and dashboard managers have no plural here and fall to the default, which gives an
// empty string.
QString ManagerPluralCaption(TManager manager)
{
    switch (manager) {
    case TManager::mProfile:
        return SharedCaptions::TextProfiles();
    case TManager::mActivity:
        return SharedCaptions::TextActivities();
    case TManager::mResCard:
        return QStringLiteral("Res Cards");
    case TManager::mInventory:
        return QStringLiteral("Inventory");
    default:
        return {};
    }
}

QString ManagerItemCaption(TManager manager)
{
    switch (manager) {
    case TManager::mProfile:
        return QStringLiteral("Profile");
    case TManager::mActivity:
        return QStringLiteral("Activity");
    case TManager::mResCard:
        return QStringLiteral("Res Card");
    case TManager::mInventory:
        return QStringLiteral("Inventory");
    default:
        return {};
    }
}

} // namespace ManagerView
