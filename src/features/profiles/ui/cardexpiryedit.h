#pragma once

#include "ui/veloredits.h"

#include <QDate>
#include <QString>

#include <optional>

/**
 * The expiry a user types for a card: a month and year as printed on cards
 * (12/2028, 12/28, 12-2028, 1228 with two digits each, 2028-12), which is the
 * last day of that month, or a whole date in ISO form (2028-12-31) or in any
 * form the date edits read in entry order `order` (see TextToDate). Two-digit
 * years keep the date edits' window (80-99 1980-1999, 00-79 2000-2079). A null
 * date for empty text, nothing for text that is no date.
 */
std::optional<QDate> CardExpiryFromText(const QString &text, int order);

/** The card dialog's Expiration: a date edit that also reads a card's month and year. */
class CardExpiryEdit : public TVlDateEdit
{
    Q_OBJECT

public:
    explicit CardExpiryEdit(QWidget *parent = nullptr);

    /// "MM/YYYY or " and the form of a whole date ("MM/YYYY or MM/DD/YYYY").
    QString ExpectedForm() const override;

protected:
    std::optional<QDate> DateOfText(const QString &text) const override;
};
