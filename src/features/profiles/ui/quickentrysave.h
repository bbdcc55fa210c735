#pragma once

#include <QList>
#include <QString>

class DataSet;
class QLineEdit;
class QuickEntryTravelerLink;
class TfmProfQuickEntryDSP;

/**
 * The save of the quick entry: the write steps TfmBaseProfile::SaveProfile
 * runs, each filling the new profile's datasets from the form's sections, the
 * interface ID check, and what follows a save (the profile opened).
 */
class QuickEntrySave
{
public:
    QuickEntrySave(TfmProfQuickEntryDSP &form, QuickEntryTravelerLink &travelerLink);

    /// The whole save of OK; true when the profile was saved.
    bool Save();
    /// Each text edit the save writes holds as much as its field of the profile, address or traveler row.
    void FitEditsToFields();
    /// The profile number of the last successful save; 0 before.
    qint64 SavedProfileNo() const { return m_savedProfileNo; }
    bool SaveOccurred() const { return m_saveOccurred; }

    // The steps of TfmBaseProfile::SaveProfile.
    bool CheckInterfaceID();
    void SaveGeneralInfo();
    void SaveCurrentAddress();
    void SaveSpecialDates();
    void SaveVendorInfo();
    void SaveMarketing();
    void SaveMoreFields();
    void SaveNewTravelers();

private:
    void SaveCommunications();
    void SaveProfileFields();
    bool travelerPageBlank() const;
    bool TravelerPhoneIsBlank() const;
    bool TravelerEmailIsBlank() const;
    QString normalisedPhone(QLineEdit *cc, QLineEdit *ac, QLineEdit *number) const;
    void appendComm(DataSet &comms, int type, const QString &value, const QString &description, bool permitMarket);

    TfmProfQuickEntryDSP &m_form;
    QuickEntryTravelerLink &m_travelerLink;
    qint64 m_specialDateNo[2] = {-1, -1};
    qint64 m_savedProfileNo = 0;
    bool m_saveOccurred = false;
    /// Rows the last save attempt appended, replaced by the next attempt.
    QList<qint64> m_appendedCommNos;
};
