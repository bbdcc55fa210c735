// The administrator sets the res cards' default service fee (Global Defaults > Res Card Defaults > Service Fee):
// the journey's vendor and an amount; and, in a partner's edition, the home page of the web manager (Global
// Defaults > Manager Defaults > Home Page URL). Both show again what they stored; the step then puts them back
// as it found them, and the agency goes back to its own edition.

#include "agentsday.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace journey;

namespace {

const QStringList ServiceFeeItem = resCardDefaults(QStringLiteral("Service Fee"));
const QStringList HomePageURLItem{QStringLiteral("Global Defaults"), QStringLiteral("Manager Defaults"),
                              QStringLiteral("Home Page URL")};
// The partner edition whose home page the step sets (its row is in every database).
const QString HomePageEdition = QStringLiteral("18");

QString serviceFeeSetting(int number)
{
    return value(QStringLiteral("select FIELDSTRVALUE from VELOR_SETTINGS where FIELDNO = :NO and AGENCY_LINKNO = 1"),
                 {{QStringLiteral("NO"), number}})
        .toString();
}

QString partnerHomePage()
{
    return value(QStringLiteral("select HOMEPAGELABEL || '|' || HOMEPAGEURL || '|' || SENDLOGINPARAMS "
                                "from PRIVLABELSETTINGS where PRIVATELABEL_LINKNO = :NO"),
                 {{QStringLiteral("NO"), HomePageEdition.toInt()}})
        .toString();
}

} // namespace

TEST_F(Journey, the_service_fee_and_the_home_page_url_store_the_vendor_the_amount_and_the_editions_home_page)
{
    const QString ownEdition = storedEditionSetting();
    QString homePageBefore;
    {
        HomeInUse home;
        homePageBefore = partnerHomePage();
    }
    const QStringList before = homePageBefore.split(u'|');
    ASSERT_EQ(before.size(), 3) << homePageBefore.toStdString();
    storeEditionSetting(HomePageEdition);
    {
        Day day;
        // Opens the dialog `name` from `path`, lets `act` work in it and waits until it is gone.
        const auto inDialog = [&](const QStringList &path, const QString &name, const std::function<void(QWidget *)> &act) {
            bool seen = false;
            whenDialog(name, [&](QWidget *dialog) {
                seen = true;
                act(dialog);
            });
            choose(*day.main, path);
            return waitUntil([&] { return seen; }) && waitForGone(name);
        };

        ASSERT_TRUE(inDialog(ServiceFeeItem, QStringLiteral("fmServiceFee"), [](QWidget *dialog) {
            pickProfile(child<QLineEdit>(dialog, QStringLiteral("peVendor")), VendorName.left(6));
            typeInto(child<QLineEdit>(dialog, QStringLiteral("eAmount")), QStringLiteral("12.50"));
            screenshot(dialog, QStringLiteral("service_fee"));
            click(child<QAbstractButton>(dialog, QStringLiteral("bOK")));
        })) << day.messages.seen().join(u'\n').toStdString();
        EXPECT_EQ(value(QStringLiteral("select PROFILETYPE_LINKCODE || ':' || NAME from PROFILE where PROFILENO = :NO"),
                        {{QStringLiteral("NO"), serviceFeeSetting(2014).toLongLong()}})
                      .toString(),
                  QStringLiteral("V:") + VendorName);
        EXPECT_EQ(serviceFeeSetting(2015), QStringLiteral("1250"));

        ASSERT_TRUE(inDialog(HomePageURLItem, QStringLiteral("fmPrivLabelHomePage"), [](QWidget *dialog) {
            EXPECT_EQ(child<QComboBox>(dialog, QStringLiteral("cbPrivLabel"))->currentText(), QStringLiteral("Lumerra"));
            typeInto(child<QLineEdit>(dialog, QStringLiteral("edtLabel")), QStringLiteral("Harbour Travel Home"));
            typeInto(child<QLineEdit>(dialog, QStringLiteral("edtURL")), QStringLiteral("https://harbour.example/home"));
            click(child<QCheckBox>(dialog, QStringLiteral("ckSendLogin")));
            screenshot(dialog, QStringLiteral("home_page_url"));
            click(child<QAbstractButton>(dialog, QStringLiteral("btnOK")));
        })) << day.messages.seen().join(u'\n').toStdString();
        const QString flipped = before.at(2) == QLatin1String("Y") ? QStringLiteral("N") : QStringLiteral("Y");
        EXPECT_EQ(partnerHomePage(), QStringLiteral("Harbour Travel Home|https://harbour.example/home|") + flipped);

        // Shown again as stored, then put back.
        QString vendorShown;
        QString amountShown;
        ASSERT_TRUE(inDialog(ServiceFeeItem, QStringLiteral("fmServiceFee"), [&](QWidget *dialog) {
            vendorShown = child<QLineEdit>(dialog, QStringLiteral("peVendor"))->text();
            amountShown = child<QLineEdit>(dialog, QStringLiteral("eAmount"))->text();
            typeInto(child<QLineEdit>(dialog, QStringLiteral("peVendor")), QString());
            typeInto(child<QLineEdit>(dialog, QStringLiteral("eAmount")), QStringLiteral("0"));
            click(child<QAbstractButton>(dialog, QStringLiteral("bOK")));
        }));
        EXPECT_EQ(vendorShown, VendorName);
        EXPECT_EQ(amountShown, QStringLiteral("12.50"));
        EXPECT_EQ(serviceFeeSetting(2014), QString());
        EXPECT_EQ(serviceFeeSetting(2015), QStringLiteral("0"));

        QString labelShown;
        ASSERT_TRUE(inDialog(HomePageURLItem, QStringLiteral("fmPrivLabelHomePage"), [&](QWidget *dialog) {
            labelShown = child<QLineEdit>(dialog, QStringLiteral("edtLabel"))->text();
            typeInto(child<QLineEdit>(dialog, QStringLiteral("edtLabel")), before.at(0));
            typeInto(child<QLineEdit>(dialog, QStringLiteral("edtURL")), before.at(1));
            click(child<QCheckBox>(dialog, QStringLiteral("ckSendLogin")));
            click(child<QAbstractButton>(dialog, QStringLiteral("btnOK")));
        }));
        EXPECT_EQ(labelShown, QStringLiteral("Harbour Travel Home"));
        EXPECT_EQ(partnerHomePage(), homePageBefore);
        EXPECT_EQ(day.messages.seen(), QStringList());
    }
    storeEditionSetting(ownEdition);
}
