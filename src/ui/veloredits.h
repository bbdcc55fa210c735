#pragma once

#include "ui/velorctl.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QFrame>
#include <QDate>
#include <QElapsedTimer>
#include <QPointer>

class DataSet;
class LookupList;
class QAction;

/**
 * `date` moved by `amount` units: unit 0 days, 1 months, 2 years. Months and
 * years keep the day of the month but never pass the last day of the target
 * month (31 January + 1 month is the last day of February).
 */
QDate StepDate(int amount, int unit, const QDate &date);

/**
 * The date field of the editors and filters: the validating date edit with a
 * button that drops down a calendar. Leaving the edit checks its text; a
 * typed "=" expression stays as typed unless ResolveDateExpr is set.
 *
 * Unlike the plain date edit, moving to a cancel button checks the text too.
 *
 * A click on a day of the open calendar takes that date. Keys in the open
 * calendar: Enter takes the date, Escape closes, Left and Right move a day, Up
 * and Down a week, Page Up and Page Down a month (a year with Ctrl). A click
 * on the button within half a second of the calendar closing is the click
 * that closed it and is ignored.
 */
class TVlDateEdit : public TDateEdit
{
    Q_OBJECT

public:
    explicit TVlDateEdit(QWidget *parent = nullptr);
    ~TVlDateEdit() override;

    /// Reads the text in the current short date order; a null date when blank. Throws for bad text.
    QDate Date();
    /// Keeps the date only (an 18:00 time is dropped); an unshowable date empties the edit.
    void SetDate(const QDateTime &dateTime);
    void SetDate(const QDate &date);

    bool ReadOnly() const { return isReadOnly(); }
    /// The calendar button is visible exactly while the edit is editable.
    void SetReadOnly(bool readOnly);

    /// Opens the calendar (or ignores a request right after it closed).
    void DropDown();
    /// The open calendar, nullptr while closed.
    QCalendarWidget *Calendar() const { return m_calendar; }
    QWidget *CalendarWindow() const;
    QAction *Button() const { return m_button; }

protected:
    /// The date is checked whenever the edit is left, for a cancel button too.
    bool cancelSkipsCheck() const override { return false; }

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void takeCalendarDate();
    void closeCalendar();

    QAction *m_button = nullptr;
    QPointer<QFrame> m_window;
    QPointer<QCalendarWidget> m_calendar;
    QElapsedTimer m_closedAt;
};

/**
 * The program's combo box: its drop-down widens to the longest item (plus the
 * scroll bar when the list scrolls), never past MaxDropDownWidth when that is
 * set. Its tool tip follows the selected item or the typed text.
 */
class TVlComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit TVlComboBox(QWidget *parent = nullptr);

    bool AutoAdjustDropDownWidth() const { return m_autoAdjust; }
    void SetAutoAdjustDropDownWidth(bool adjust) { m_autoAdjust = adjust; }
    int MaxDropDownWidth() const { return m_maxDropDownWidth; }
    /// A width below the combo's own is stored as 0 (no limit).
    void SetMaxDropDownWidth(int width);
    /// The width the drop-down list gets when it opens.
    int DropDownWidth() const;

    void showPopup() override;

private:
    void updateHint();

    bool m_autoAdjust = true;
    int m_maxDropDownWidth = 0;
};

/**
 * A combo whose items carry record numbers. In the drop-down-list style (not
 * editable) the first item is the blank entry while FirstIsBlank is set.
 */
class TLookupComboBox : public TVlComboBox
{
    Q_OBJECT

public:
    explicit TLookupComboBox(QWidget *parent = nullptr);

    void addLookupItem(const QString &text, qint64 recordNo);
    qint64 RecordNoAt(int index) const;

    bool FirstIsBlank() const { return m_firstIsBlank; }
    void SetFirstIsBlank(bool blank) { m_firstIsBlank = blank; }
    QString LookupFieldName() const { return m_lookupFieldName; }
    void SetLookupFieldName(const QString &name) { m_lookupFieldName = name; }
    QString LookupRecordNoName() const { return m_lookupRecordNoName; }
    void SetLookupRecordNoName(const QString &name) { m_lookupRecordNoName = name; }

    /// Record number of the selected item; -1 for none or the blank first entry.
    qint64 ObjectNo() const;
    qint64 DesiredNo() const { return m_desiredNo; }
    /// Selects the first item carrying `recordNo` (past the blank entry in the list style).
    void SetDesiredNo(qint64 recordNo);

    /// One item per row of `dataset` from its first row.
    void LoadFromDataSet(DataSet &dataset);
    void LoadFromList(const LookupList &list);
    /// Loads a section written by TCacheFile; throws "CACHE FILE ERROR" leaving the items as they were.
    void LoadFromCache(const QString &fileName, const QString &sectionName);

private:
    bool m_firstIsBlank = true;
    qint64 m_desiredNo = -1;
    QString m_lookupFieldName;
    QString m_lookupRecordNoName;
};

/**
 * Item lists kept in an ini-style file, one section per list: "COUNT", then
 * "ITEM<i>" and "RECORDNO<i>" for i from 1.
 */
class TCacheFile
{
public:
    explicit TCacheFile(QString fileName);

    /// Replaces the section by the entries of `list`.
    void SaveToCache(const LookupList &list, const QString &sectionName);
    /// Replaces `list` by the section's entries; an entry lacking its record
    /// number throws Exception "CACHE FILE ERROR" and leaves `list` unchanged.
    void LoadFromCache(LookupList &list, const QString &sectionName) const;

private:
    QString m_fileName;
};
