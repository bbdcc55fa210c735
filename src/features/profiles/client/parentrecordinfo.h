#pragma once

#include <QString>

/**
 * What a dialog editing one child row (a card, a communication) is told
 * about the record that row belongs to: its key and whether it is still
 * unsaved (its key is then a temporary negative number). The class says the
 * kind: a TProfileInfo for a profile, a TPassengerInfo for one traveler.
 * The opener keeps the object alive while the dialog is open; a dialog never
 * frees one it was given.
 */
class TParentRecordInfo
{
public:
    TParentRecordInfo() = default;
    virtual ~TParentRecordInfo() = default;
    TParentRecordInfo(const TParentRecordInfo &) = default;
    TParentRecordInfo &operator=(const TParentRecordInfo &) = default;

    qint64 RecordNo() const { return m_recordNo; }
    void SetRecordNo(qint64 value) { m_recordNo = value; }
    bool IsNew() const { return m_isNew; }
    void SetIsNew(bool value) { m_isNew = value; }

private:
    qint64 m_recordNo = -1;
    bool m_isNew = false;
};

/// The parent is a profile; RecordNo is its PROFILENO.
class TProfileInfo : public TParentRecordInfo
{
};

/**
 * The parent is a traveler; RecordNo is its PASSENGERNO. The names are those
 * typed in the opener when the dialog opened (a new traveler's row has none
 * yet), stored without leading or trailing blanks.
 */
class TPassengerInfo : public TParentRecordInfo
{
public:
    QString FirstName() const { return m_firstName; }
    void SetFirstName(const QString &value) { m_firstName = value.trimmed(); }
    QString MiddleName() const { return m_middleName; }
    void SetMiddleName(const QString &value) { m_middleName = value.trimmed(); }
    QString LastName() const { return m_lastName; }
    void SetLastName(const QString &value) { m_lastName = value.trimmed(); }

    /// "First Middle Last", or "First Last" without a middle name; a single blank without names.
    QString FullName() const;
    /// "Last/First", the form of PASSENGER.NAME; exactly "/" when no name was typed.
    QString DBFullName() const;

private:
    QString m_firstName;
    QString m_middleName;
    QString m_lastName;
};
