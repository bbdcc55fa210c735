#pragma once

#include <QJsonObject>
#include <QString>

/**
 * The parameters of a duplicate profile search: the profile types searched,
 * the nine match lengths (a positive N compares the first N characters, a
 * negative one the last |N|, 0 leaves the field out), and the row limits.
 */
class TDupeCheckParams
{
public:
    /// The most profiles one search may return.
    static constexpr int HardMaxLimit = 5000;

    TDupeCheckParams() { Reset(); }

    /// No type and no field chosen; active profiles only, I/C grouped, filters on, blanks skipped, the most rows.
    void Reset();

    bool IndvType() const { return m_indvType; }
    void SetIndvType(bool value) { m_indvType = value; }
    bool CommType() const { return m_commType; }
    void SetCommType(bool value) { m_commType = value; }
    bool VendType() const { return m_vendType; }
    void SetVendType(bool value) { m_vendType = value; }
    bool OtherType() const { return m_otherType; }
    void SetOtherType(bool value) { m_otherType = value; }

    int FullNameLen() const { return m_fullNameLen; }
    void SetFullNameLen(int value) { m_fullNameLen = value; }
    int LastNameLen() const { return m_lastNameLen; }
    void SetLastNameLen(int value) { m_lastNameLen = value; }
    int FirstNameLen() const { return m_firstNameLen; }
    void SetFirstNameLen(int value) { m_firstNameLen = value; }
    int InterfaceIDLen() const { return m_interfaceIDLen; }
    void SetInterfaceIDLen(int value) { m_interfaceIDLen = value; }
    int AddrLine1Len() const { return m_addrLine1Len; }
    void SetAddrLine1Len(int value) { m_addrLine1Len = value; }
    int CityLen() const { return m_cityLen; }
    void SetCityLen(int value) { m_cityLen = value; }
    int ZipLen() const { return m_zipLen; }
    void SetZipLen(int value) { m_zipLen = value; }
    int PhoneLen() const { return m_phoneLen; }
    void SetPhoneLen(int value) { m_phoneLen = value; }
    int EmailLen() const { return m_emailLen; }
    void SetEmailLen(int value) { m_emailLen = value; }

    bool ActiveProfOnly() const { return m_activeProfOnly; }
    void SetActiveProfOnly(bool value) { m_activeProfOnly = value; }
    bool GroupICTypes() const { return m_groupICTypes; }
    void SetGroupICTypes(bool value) { m_groupICTypes = value; }
    bool DoNotFilter() const { return m_doNotFilter; }
    void SetDoNotFilter(bool value) { m_doNotFilter = value; }
    bool IgnoreBlanks() const { return m_ignoreBlanks; }
    void SetIgnoreBlanks(bool value) { m_ignoreBlanks = value; }

    int MaxRecords() const { return m_maxRecords; }
    /// Raises "<value> Exceeds Max Allowed Value of 5000" above HardMaxLimit; a negative value is kept as 0.
    void SetMaxRecords(int value);

    /// Leisure and Corporate profiles searched and allowed to form one group.
    bool ICTypesGrouped() const { return m_indvType && m_commType && m_groupICTypes; }

    /// The match length of field `index` in the fixed field order (full name .. e-mail).
    int LengthOf(int index) const;
    void SetLengthOf(int index, int value);

    /// The parameters as the wire carries them, and back (an absent member keeps its Reset value).
    QJsonObject ToJson() const;
    static TDupeCheckParams FromJson(const QJsonObject &json);

private:
    bool m_indvType = false;
    bool m_commType = false;
    bool m_vendType = false;
    bool m_otherType = false;
    int m_fullNameLen = 0;
    int m_lastNameLen = 0;
    int m_firstNameLen = 0;
    int m_interfaceIDLen = 0;
    int m_addrLine1Len = 0;
    int m_cityLen = 0;
    int m_zipLen = 0;
    int m_phoneLen = 0;
    int m_emailLen = 0;
    bool m_activeProfOnly = true;
    bool m_groupICTypes = true;
    bool m_doNotFilter = true;
    bool m_ignoreBlanks = true;
    int m_maxRecords = HardMaxLimit;
};
