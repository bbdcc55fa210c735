#pragma once

#include <QComboBox>

/**
 * A length of time picked from 19 fixed choices or typed ("15 minutes",
 * "2 hours", "1 day"). The text is the authority: reading Interval parses
 * it; a value set that is not among the items is appended once.
 */
class TIntervalComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit TIntervalComboBox(QWidget *parent = nullptr);

    /// Day fraction of the text; 0 for empty text. Throws for text that is no interval.
    double Interval() const;
    void SetInterval(double interval);
    double AsDays() const { return Interval(); }
    void SetAsDays(double days) { SetInterval(days); }
    double AsHours() const;
    void SetAsHours(double hours) { SetInterval(hours / 24); }
    double AsMinutes() const;
    void SetAsMinutes(double minutes) { SetInterval(minutes / 24 / 60); }

private:
    void FillItems();

    double m_interval = 0;
};
