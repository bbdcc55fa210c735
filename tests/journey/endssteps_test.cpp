// The res card's loose ends as the agent meets them: the reservation editor asks before closing while a
// service provider is typed and not yet inserted, and keeps it on Yes; the res card's invoice print
// settings keep what the agent chose for the next re-print.

#include "agentsday.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabWidget>

using namespace journey;

namespace {

const QString ProviderName = QStringLiteral("HARBOUR VIEW TRANSFERS");


/// The shown invoice format page of the print settings dialog, as (language, condensed hotel line ticked).
std::pair<QString, bool> formatShown(QWidget *dialog)
{
    auto *page = child<QWidget>(dialog, QStringLiteral("frResInvSettings"));
    return {child<QComboBox>(page, QStringLiteral("cbLanguage"))->currentText(),
            child<QCheckBox>(page, QStringLiteral("cbPrintHotelLineItem"))->isChecked()};
}

} // namespace

TEST_F(Journey, closing_a_reservation_with_a_provider_typed_asks_and_yes_keeps_it)
{
    Day day(AgentLogin, AgentFirstPassword);
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    QWidget *rescard = openClientsFirstRescard(profile);
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();
    chooseTab(child<QTabWidget>(rescard, QStringLiteral("pcRescard")), QStringLiteral("Reservations"));
    auto *tab = child<QWidget>(rescard, QStringLiteral("frResReservations"));
    auto *reservations = tab->findChild<QAbstractItemView *>();
    ASSERT_TRUE(waitUntil([reservations] { return reservations->model()->rowCount() > 0; }));
    clickRow(reservations, 0);
    click(child<QAbstractButton>(tab, QStringLiteral("btnModify")));
    QWidget *reservation = waitForShown(QStringLiteral("fmReservation"));
    ASSERT_NE(reservation, nullptr) << day.messages.seen().join(u'\n').toStdString();

    // The provider is typed into the entry of the provider area and left there, not inserted.
    QWidget *providers = waitForShown(QStringLiteral("frReservationSP"));
    ASSERT_NE(providers, nullptr);
    typeInto(child<QLineEdit>(providers, QStringLiteral("vlProvider")), ProviderName);
    screenshot(reservation->window(), QStringLiteral("32_reservation_with_a_provider_typed"));
    day.messages.answerWith(QStringLiteral("Save"), QMessageBox::Yes);
    click(child<QAbstractButton>(reservation, QStringLiteral("bCancel")));
    EXPECT_TRUE(day.messages.waitFor(QStringLiteral("Save"))) << day.messages.seen().join(u'\n').toStdString();
    const QString asked = day.messages.seen().join(u'\n');
    EXPECT_TRUE(asked.contains(QLatin1String("Save changes before closing?"))
                || asked.contains(QLatin1String("Provider record has been changed. Save Changes?")))
        << asked.toStdString();
    ASSERT_TRUE(waitForGone(QStringLiteral("fmReservation")));

    // The res card comes back with the provider in its reservation; OK stores it.
    QWidget *back = waitForShown(QStringLiteral("fmRescard"));
    ASSERT_NE(back, nullptr) << day.messages.seen().join(u'\n').toStdString();
    click(child<QAbstractButton>(back, QStringLiteral("btnOk")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmRescard")));
    EXPECT_EQ(value(QStringLiteral("select count(*) from RESCARDPROVIDER where SERVICEPROVIDERNAME = :NAME"),
                    {{QStringLiteral("NAME"), ProviderName}})
                  .toInt(),
              1)
        << day.messages.seen().join(u'\n').toStdString();
}

TEST_F(Journey, the_res_cards_invoice_print_settings_keep_the_agents_choice)
{
    Day day(AgentLogin, AgentFirstPassword);
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    QWidget *rescard = openClientsFirstRescard(profile);
    ASSERT_NE(rescard, nullptr) << day.messages.seen().join(u'\n').toStdString();
    chooseTab(child<QTabWidget>(rescard, QStringLiteral("pcRescard")), QStringLiteral("Invoices"));
    auto *format = child<QAbstractButton>(child<QWidget>(rescard, QStringLiteral("frResInvoice")),
                                          QStringLiteral("bInvFormat"));
    ASSERT_TRUE(format->isEnabled()) << "the program installs the invoice windows at login";
    ASSERT_TRUE(waitUntil([format] { return format->isVisible(); }));

    std::pair<QString, bool> first;
    whenDialog(QStringLiteral("fmInvoiceSettings"), [&](QWidget *dialog) {
        first = formatShown(dialog);
        auto *page = child<QWidget>(dialog, QStringLiteral("frResInvSettings"));
        chooseItem(child<QComboBox>(page, QStringLiteral("cbLanguage")), QStringLiteral("French"));
        click(child<QCheckBox>(page, QStringLiteral("cbPrintHotelLineItem")));
        screenshot(dialog, QStringLiteral("32_invoice_print_settings"));
        click(child<QAbstractButton>(dialog, QStringLiteral("btnOK")));
    });
    click(format);
    ASSERT_TRUE(waitForGone(QStringLiteral("fmInvoiceSettings")));
    EXPECT_EQ(first, (std::pair<QString, bool>{QStringLiteral("English"), false}));

    // Opened again for the next re-print, the dialog shows the choice; Cancel keeps it as it is.
    std::pair<QString, bool> again;
    whenDialog(QStringLiteral("fmInvoiceSettings"), [&](QWidget *dialog) {
        again = formatShown(dialog);
        click(child<QAbstractButton>(dialog, QStringLiteral("btnCancel")));
    });
    click(format);
    ASSERT_TRUE(waitForGone(QStringLiteral("fmInvoiceSettings")));
    EXPECT_EQ(again, (std::pair<QString, bool>{QStringLiteral("French"), true}));
    EXPECT_EQ(day.messages.seen(), QStringList()) << day.messages.seen().join(u'\n').toStdString();
}
