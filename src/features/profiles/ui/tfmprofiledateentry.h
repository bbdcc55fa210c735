#pragma once

#include "features/profiles/ui/tfrprofilelistview.h"
#include "ui/tfmrecordbase.h"

class LookupList;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

/**
 * Edits one special date of a profile: a date that may lack its year, its
 * day or its month, a type and a comment. The date is stored as MONTHDAY
 * ("MMDD", "??" for a missing month or day, empty without both) and
 * YEARMONTHDAY (the four-digit year followed by MONTHDAY, or the year alone).
 */
class TfmSpecialDateEntry : public TfmRecordBase
{
    Q_OBJECT

public:
    explicit TfmSpecialDateEntry(QWidget *parent = nullptr);

    /// The special-date types (texts with type numbers; the first entry is a placeholder).
    void SetTypes(const LookupList *types);
    /// Treats an empty dataset as a new date.
    bool LoadFromDataSet(DataSet *dataSet, bool recIsNew) override;

    /// MONTHDAY of a month (0: none) and a typed day (empty: none).
    static QString MonthDayOf(int month, const QString &day);

    void btnOkClick();

    QLabel *hlType = nullptr;
    QComboBox *cbType = nullptr;
    QComboBox *cbMonth = nullptr;
    QLineEdit *edDay = nullptr;
    QLineEdit *edYear = nullptr;
    QLineEdit *edComments = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    void SetColors(const QColor &color) override;
    void SetControlsEnabled(bool enabled) override;
    void ReadDataSetToForm() override;
    void WriteFormToDataSet() override;

private:
    const LookupList *m_types = nullptr;
};

/// The special dates of a profile, in the profile window's list dialog.
class TfrProfileSpecialDates : public TfrProfileListView
{
    Q_OBJECT

public:
    explicit TfrProfileSpecialDates(QWidget *parent = nullptr);

    void SetTypes(const LookupList *types) { m_types = types; }
    /// "June 05" for "0605", " 15" for "??15": the long month and the day, a part that is no number left out.
    static QString MonthDayText(const QString &monthDay);

    void GetFieldText(int columnIndex, QString &text) override;
    DataSet *GetDataSet() override;
    bool DoAddRecord() override;
    bool DoModifyRecord() override;
    bool DoDeleteRecord() override;

private:
    const LookupList *m_types = nullptr;
};
