/*
 * Ties each switch's setting number and name to the member that holds it, so that code can walk
 * the switches without naming them. The constructor's defaults also go through this table, so a
 * member without an entry would keep an empty text instead of "T" or "F".
 */
#include "features/settings/client/tautocaseconvert.h"

const std::array<TAutoCaseConvert::Setting, 15> &TAutoCaseConvert::Settings()
{
    static const std::array<Setting, 15> settings{{
        {2500, "ACC_PROFFNAME", &TAutoCaseConvert::FProfFirstName},
        {2501, "ACC_PROFLNAME", &TAutoCaseConvert::FProfLastName},
        {2502, "ACC_PROFCTITLE", &TAutoCaseConvert::FProfCourtestyTitle},
        {2512, "ACC_PROFCOMPNAME", &TAutoCaseConvert::FProfCompanyName},
        {2514, "ACC_PROFADDITIONALNAME", &TAutoCaseConvert::FProfAdditionalName},
        {2503, "ACC_ADDRLINE1", &TAutoCaseConvert::FAddrLine1},
        {2504, "ACC_ADDRLINE2", &TAutoCaseConvert::FAddrLine2},
        {2505, "ACC_ADDRSUITE", &TAutoCaseConvert::FAddrAptSuite},
        {2506, "ACC_ADDRCITY", &TAutoCaseConvert::FAddrCity},
        {2511, "ACC_ADDRCOUNTRY", &TAutoCaseConvert::FAddrCountry},
        {2507, "ACC_PASSFNAME", &TAutoCaseConvert::FPassFirstName},
        {2513, "ACC_PASSMNAME", &TAutoCaseConvert::FPassMiddleName},
        {2508, "ACC_PASSLNAME", &TAutoCaseConvert::FPassLastName},
        {2509, "ACC_PASSCTITLE", &TAutoCaseConvert::FPassCourtesyTitle},
        {2510, "ACC_PASSRELATION", &TAutoCaseConvert::FPassRelationship},
    }};
    return settings;
}

QString TAutoCaseConvert::normalised(const QString &text)
{
    // The comparison is exact: "T" is kept, while "t", "True" and an empty text become "F".
    return text == QLatin1String("T") ? text : QStringLiteral("F");
}

// Stores the text without normalising it; its callers pass only "T" or "F".
void TAutoCaseConvert::setAll(const QString &text)
{
    for (const Setting &setting : Settings())
        this->*setting.member = text;
}
