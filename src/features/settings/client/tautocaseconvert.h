#pragma once

#include <QString>

#include <array>

/**
 * The agency's switches saying, per name and address field agents type,
 * whether the editors fix its capitalisation ("T") or leave it as typed
 * ("F"). Prof* are the profile's fields, Addr* an address's, Pass* a
 * traveler's. Stored in agency settings 2500 to 2514.
 */
class TAutoCaseConvert
{
public:
    /// One switch: its agency setting and the member holding it.
    struct Setting
    {
        int settingNo;
        const char *settingName;
        QString TAutoCaseConvert::*member;
    };
    /// The fifteen switches in the order the settings are written (2500, 2501, 2502, 2512, ...).
    static const std::array<Setting, 15> &Settings();

    TAutoCaseConvert() { SetAllTrue(); }

    void SetAllTrue() { setAll(QStringLiteral("T")); }
    void SetAllFalse() { setAll(QStringLiteral("F")); }

    /// The switch of `setting`; the writer stores "T" or "F" as given and "F" for any other text.
    QString value(const Setting &setting) const { return this->*setting.member; }
    void setValue(const Setting &setting, const QString &text) { this->*setting.member = normalised(text); }

    QString ProfFirstName() const { return FProfFirstName; }
    void SetProfFirstName(const QString &v) { FProfFirstName = normalised(v); }
    QString ProfLastName() const { return FProfLastName; }
    void SetProfLastName(const QString &v) { FProfLastName = normalised(v); }
    QString ProfCourtestyTitle() const { return FProfCourtestyTitle; }
    void SetProfCourtestyTitle(const QString &v) { FProfCourtestyTitle = normalised(v); }
    QString ProfCompanyName() const { return FProfCompanyName; }
    void SetProfCompanyName(const QString &v) { FProfCompanyName = normalised(v); }
    QString ProfAdditionalName() const { return FProfAdditionalName; }
    void SetProfAdditionalName(const QString &v) { FProfAdditionalName = normalised(v); }
    QString AddrLine1() const { return FAddrLine1; }
    void SetAddrLine1(const QString &v) { FAddrLine1 = normalised(v); }
    QString AddrLine2() const { return FAddrLine2; }
    void SetAddrLine2(const QString &v) { FAddrLine2 = normalised(v); }
    QString AddrAptSuite() const { return FAddrAptSuite; }
    void SetAddrAptSuite(const QString &v) { FAddrAptSuite = normalised(v); }
    QString AddrCity() const { return FAddrCity; }
    void SetAddrCity(const QString &v) { FAddrCity = normalised(v); }
    QString AddrCountry() const { return FAddrCountry; }
    void SetAddrCountry(const QString &v) { FAddrCountry = normalised(v); }
    QString PassFirstName() const { return FPassFirstName; }
    void SetPassFirstName(const QString &v) { FPassFirstName = normalised(v); }
    QString PassMiddleName() const { return FPassMiddleName; }
    void SetPassMiddleName(const QString &v) { FPassMiddleName = normalised(v); }
    QString PassLastName() const { return FPassLastName; }
    void SetPassLastName(const QString &v) { FPassLastName = normalised(v); }
    QString PassCourtesyTitle() const { return FPassCourtesyTitle; }
    void SetPassCourtesyTitle(const QString &v) { FPassCourtesyTitle = normalised(v); }
    QString PassRelationship() const { return FPassRelationship; }
    void SetPassRelationship(const QString &v) { FPassRelationship = normalised(v); }
    /// A traveler's department is never converted.
    QString PassDepartment() const { return QStringLiteral("F"); }

private:
    static QString normalised(const QString &text);
    void setAll(const QString &text);

    QString FPassRelationship;
    QString FProfCourtestyTitle;
    QString FProfLastName;
    QString FPassMiddleName;
    QString FAddrLine2;
    QString FProfCompanyName;
    QString FPassFirstName;
    QString FAddrLine1;
    QString FAddrCountry;
    QString FAddrCity;
    QString FPassCourtesyTitle;
    QString FPassLastName;
    QString FProfFirstName;
    QString FProfAdditionalName;
    QString FAddrAptSuite;
};
