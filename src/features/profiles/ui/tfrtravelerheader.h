#pragma once

#include "features/profiles/client/mailinglabelfuncs.h"

#include <QWidget>

#include <array>

class DataSet;
class QLabel;
class QToolButton;

/**
 * The summary above the traveler window's tabs: the address label, the
 * first communications, the details, the associated profiles and the
 * birthday and expired-document indicators. A click on a line or an
 * indicator is heard through ItemClicked.
 */
class TfrTravelerHeader : public QWidget
{
    Q_OBJECT

public:
    explicit TfrTravelerHeader(QWidget *parent);

    /// Salutation, relationship or position, department, primary and age.
    void ShowDetails(const std::array<QString, 5> &values);
    /// The first five communications: their description (else their kind) and value.
    void ShowCommunications(DataSet &comms);
    /**
     * The first five profiles the traveler is associated with (none when
     * `rows` is null). The address of the traveler's own profile among them,
     * else `profileAddress`, stands in for a traveler without an address.
     */
    void ShowAssociatedProfiles(DataSet *rows, qint64 profileNo, const MailingLabelFuncs::TAddressItem &profileAddress);
    /// The mailing label of the names with `own` address, else the profile's; the panel hides when only the name
    /// line has text.
    void ShowAddress(const MailingLabelFuncs::TAddressItem *own, const QString &title, const QString &first,
                     const QString &middle, const QString &last);
    void ShowBirthday(bool shown);
    void ShowExpired(bool shown);
    /// The captions that follow the profile type.
    void SetCaptions(const QString &primary, const QString &relationship, bool department);
    /// The colour of the values: the profile window's header colour.
    void SetValueColour(const QColor &colour);
    /// Gives the panels their natural widths, the widest giving way until all fit.
    void Arrange();

    QWidget *pnlAddressHeader = nullptr;
    std::array<QLabel *, 5> lbAddressLines{};
    QWidget *pnlCommunications = nullptr;
    std::array<QLabel *, 5> lbCommLines{};
    QWidget *pnlPassDetails = nullptr;
    std::array<QLabel *, 5> lbDetailTitles{};
    std::array<QLabel *, 5> lbDetailValues{};
    QWidget *pnlAP = nullptr;
    QLabel *lbAPTitle = nullptr;
    std::array<QLabel *, 5> lbAPLines{};
    QWidget *pnlIndicators = nullptr;
    QToolButton *imgBirthday = nullptr;
    QToolButton *imgExpired = nullptr;

signals:
    /// `group` "comm", "ap", "aptitle", "details", "address", "expire" or "birthday"; `line` from 0.
    void ItemClicked(const QString &group, int line);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *addGroup(const char *name, std::array<QLabel *, 5> *titles, std::array<QLabel *, 5> &values);
    void buildIndicators();
    void makeClickable(QLabel *label, const QString &group, int line);
    void updateIndicators();

    MailingLabelFuncs::TAddressItem m_profileAddress;
};
