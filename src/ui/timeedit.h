#pragma once

#include <QComboBox>
#include <QTime>

/**
 * A time-of-day field: an editable combo box whose list offers the times of
 * the day at a fixed step in minutes and whose text is a free time the user
 * may type; a typed time joins the list in its place.
 *
 * Times are fractions of a day (0.5 is noon), as the program's date-times
 * carry them; -1 stands for no time. Formats are Qt time formats; "t" is the
 * user's short time format.
 */
class TTimeEdit : public QComboBox
{
    Q_OBJECT

public:
    explicit TTimeEdit(QWidget *parent = nullptr);

    int MinuteIntervals() const { return m_minuteIntervals; }
    /// 1 to 60; any other step is ignored.
    void SetMinuteIntervals(int minutes);
    bool Military() const { return m_military; }
    void SetMilitary(bool military);
    QString FormatMilitaryTime() const { return m_formatMilitaryTime; }
    void SetFormatMilitaryTime(const QString &format) { m_formatMilitaryTime = format; }
    QString FormatNormalTime() const { return m_formatNormalTime; }
    void SetFormatNormalTime(const QString &format) { m_formatNormalTime = format; }
    double StartTime() const { return m_startTime; }
    void SetStartTime(double time);
    bool AutoUpdateList() const { return m_autoUpdateList; }
    void SetAutoUpdateList(bool autoUpdate);

    /// The time of day of the text; -1 when it is empty or no time.
    double Value() const;
    /// A negative time empties the text; otherwise shows its time of day.
    void SetValue(double time);

    /// Refills the list, keeping the text and caret; a typed time is added again.
    void UpdateList();
    /// Selects the first listed time at most half a step earlier than the
    /// time of day of `time`, else the first item.
    void GotoClosestTime(double time);

    static double timeToFraction(const QTime &time);
    static QTime fractionToTime(double time);

signals:
    void OnDropDown();

protected:
    void showPopup() override;

private:
    QString activeFormat() const;
    /// The time a text reads as; invalid when it is none.
    QTime parseTime(const QString &text) const;
    void addTypedTime();

    int m_minuteIntervals = 30;
    bool m_military = false;
    QString m_formatMilitaryTime = QStringLiteral("hh:mm");
    QString m_formatNormalTime = QStringLiteral("h:mm AP");
    double m_startTime = 0;
    bool m_autoUpdateList = false;
};
