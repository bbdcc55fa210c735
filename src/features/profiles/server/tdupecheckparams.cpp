/*
 * Gives the duplicate search parameters their defaults, enforces the row limit and converts them
 * to and from JSON. The name table and the two pointer tables in LengthOf and SetLengthOf share
 * one field order, and the loops pair a wire name with its member by index alone. A new length
 * must therefore go into the same position in all three. Reading JSON starts from the Reset values
 * and overwrites only members of the expected type.
 */
#include "features/profiles/server/tdupecheckparams.h"

#include "platform/exception.h"

#include <array>

namespace {

// The wire names of the nine lengths, in the fixed field order.
constexpr std::array<const char *, 9> LengthNames = {"FullNameLen",  "LastNameLen", "FirstNameLen",
                                                     "InterfaceIDLen", "AddrLine1Len", "CityLen",
                                                     "ZipLen",       "PhoneLen",    "EmailLen"};

} // namespace

void TDupeCheckParams::Reset()
{
    m_indvType = m_commType = m_vendType = m_otherType = false;
    for (int i = 0; i < int(LengthNames.size()); ++i)
        SetLengthOf(i, 0);
    m_activeProfOnly = true;
    m_groupICTypes = true;
    m_doNotFilter = true;
    m_ignoreBlanks = true;
    m_maxRecords = HardMaxLimit;
}

void TDupeCheckParams::SetMaxRecords(int value)
{
    if (value == m_maxRecords)
        return;
    // The check comes before the assignment, so a rejected value leaves the old limit in place.
    // For example, 5000 is accepted, 5001 raises and -3 is stored as 0.
    if (value > HardMaxLimit)
        throw Exception(QString::number(value) + QStringLiteral(" Exceeds Max Allowed Value of ")
                        + QString::number(HardMaxLimit));
    m_maxRecords = value < 0 ? 0 : value;
}

// The index is not checked: it must be 0 to 8, where 0 is the full name and 8 the e-mail.
int TDupeCheckParams::LengthOf(int index) const
{
    const int *lengths[] = {&m_fullNameLen,    &m_lastNameLen, &m_firstNameLen, &m_interfaceIDLen, &m_addrLine1Len,
                            &m_cityLen,        &m_zipLen,      &m_phoneLen,     &m_emailLen};
    return *lengths[index];
}

void TDupeCheckParams::SetLengthOf(int index, int value)
{
    int *lengths[] = {&m_fullNameLen,    &m_lastNameLen, &m_firstNameLen, &m_interfaceIDLen, &m_addrLine1Len,
                      &m_cityLen,        &m_zipLen,      &m_phoneLen,     &m_emailLen};
    *lengths[index] = value;
}

QJsonObject TDupeCheckParams::ToJson() const
{
    QJsonObject json{{QStringLiteral("IndvType"), m_indvType},
                     {QStringLiteral("CommType"), m_commType},
                     {QStringLiteral("VendType"), m_vendType},
                     {QStringLiteral("OtherType"), m_otherType},
                     {QStringLiteral("ActiveProfOnly"), m_activeProfOnly},
                     {QStringLiteral("GroupICTypes"), m_groupICTypes},
                     {QStringLiteral("DoNotFilter"), m_doNotFilter},
                     {QStringLiteral("IgnoreBlanks"), m_ignoreBlanks},
                     {QStringLiteral("MaxRecords"), m_maxRecords}};
    for (int i = 0; i < int(LengthNames.size()); ++i)
        json.insert(QLatin1String(LengthNames[size_t(i)]), LengthOf(i));
    return json;
}

TDupeCheckParams TDupeCheckParams::FromJson(const QJsonObject &json)
{
    TDupeCheckParams p;
    // Only a real JSON boolean is taken. The number 1 or the string "true" leaves the default
    // standing.
    const auto flag = [&json](const char *name, bool &target) {
        const QJsonValue value = json.value(QLatin1String(name));
        if (value.isBool())
            target = value.toBool();
    };
    flag("IndvType", p.m_indvType);
    flag("CommType", p.m_commType);
    flag("VendType", p.m_vendType);
    flag("OtherType", p.m_otherType);
    flag("ActiveProfOnly", p.m_activeProfOnly);
    flag("GroupICTypes", p.m_groupICTypes);
    flag("DoNotFilter", p.m_doNotFilter);
    flag("IgnoreBlanks", p.m_ignoreBlanks);
    for (int i = 0; i < int(LengthNames.size()); ++i) {
        const QJsonValue value = json.value(QLatin1String(LengthNames[size_t(i)]));
        // toInt gives 0 for a number that is not whole, so 2.5 switches the field off, while a
        // string is ignored.
        if (value.isDouble())
            p.SetLengthOf(i, value.toInt());
    }
    // This goes through the setter, so a limit above the maximum raises out of FromJson and no
    // object is returned.
    const QJsonValue max = json.value(QStringLiteral("MaxRecords"));
    if (max.isDouble())
        p.SetMaxRecords(max.toInt());
    return p;
}
