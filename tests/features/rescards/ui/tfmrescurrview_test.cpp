/*
 * Checks the dialog that converts a reservation's amounts into the agency currency: the figures it
 * shows, its refusal of a zero rate and its question before changes are lost. The fixture supplies
 * the currency code through a settings object, and a recording presenter answers questions and
 * collects messages. The fill helper sets the amounts and the rate, then has the dialog calculate.
 * Tests that need a running dialog queue their input with a zero timer before calling exec(),
 * because exec() returns only after the dialog has closed.
 */
#include "features/rescards/ui/tfmrescurrview.h"

#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/velorsettingssource.h"
#include "ui/velorctl.h"

#include "ui/recordingmessagepresenter.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

/// The agency currency the dialog shows.
class ResCurrViewSettings : public VelorSettingsSource
{
public:
    // Hands out a reference to the member, so values set by a test are visible through the
    // settings at once.
    const VelorSettingsValues &velorSettingsValues() const override { return values; }
    VelorSettingsValues values;
};

namespace {

// Pairs the object name of a line edit with the text it should show.
struct Shown
{
    const char *edit;
    const char *text;
};

// A missing edit ends the check, since its pointer could not be used; a wrong text is reported and
// the remaining edits are still compared.
void expectShown(TfmResCurrView &dialog, std::initializer_list<Shown> expected)
{
    for (const Shown &e : expected) {
        auto *edit = dialog.findChild<QLineEdit *>(QLatin1String(e.edit));
        ASSERT_NE(edit, nullptr) << e.edit;
        EXPECT_EQ(edit->text(), QLatin1String(e.text)) << e.edit;
    }
}

} // namespace

class ResCurrViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings.values.agencyCurrCode = QStringLiteral("CAD");
        // globalSettings keeps a pointer, so settings must live longer; being declared first, it
        // is destroyed last.
        globalSettings.dmVelorSettings = &settings;
    }

    // All values are scaled integers: amounts and percentages by 100, the conversion rate by
    // 10000. So 3000 is 30.00, 1250 is 12.50 percent and 15000 is a rate of 1.5. The calculation
    // comes last because it works on the values set before it.
    void fill(TfmResCurrView &dialog, qint64 base, int chargedAs, const QString &chargedAsType)
    {
        dialog.ResBase = base;
        dialog.ResTax = 3000;
        dialog.ResComm = 2000;
        dialog.ResTaxRate = 1250;
        dialog.ResCommRate = 800;
        dialog.SetChargedAs(chargedAs);
        dialog.SetChargedAsType(chargedAsType);
        dialog.SetConvRate(15000);
        dialog.CalculateAmountsFromRes();
    }

    ResCurrViewSettings settings;
    TKSGlobalSettings globalSettings;
    RecordingMessagePresenter messages;
};

TEST_F(ResCurrViewTest, AmountsAreConvertedWithTheirPercentagesAndMultipliedByTheCount)
{
    TfmResCurrView dialog(&globalSettings);
    EXPECT_EQ(dialog.windowTitle(), "Agency Currency");
    EXPECT_EQ(dialog.eAgencyCurrency->text(), "CAD");
    fill(dialog, 20000, 3, QStringLiteral("No. of Nights"));
    // Traced: 200.00 x 1.5 = 300.00, with tax 45.00 and commission 30.00. The percentages follow
    // from these amounts (45 / 300 = 15.00) and not from the 12.50 and 8.00 passed in. The count
    // of 3 then gives 900.00 + 135.00 = 1,035.00.
    expectShown(dialog, {{"eABase", "300.00"},
                         {"eATax", "45.00"},
                         {"eAComm", "30.00"},
                         {"eATotFare", "345.00"},
                         {"eATaxPer", "15.00"},
                         {"eACommPer", "10.00"},
                         {"eTotBase", "900.00"},
                         {"eTotTax", "135.00"},
                         {"eTotComm", "90.00"},
                         {"eTotTotalFare", "1,035.00"},
                         {"eTotTaxPer", "15.00"},
                         {"eTotCommPer", "10.00"},
                         {"dChargedAs", "3"}});
    EXPECT_FALSE(dialog.pChargedAs->isHidden());
    EXPECT_EQ(dialog.lChargedAs->text(), "x No. of Nights");
}

TEST_F(ResCurrViewTest, AZeroBaseShowsTheReservationsRatesAndNoNameHidesTheCount)
{
    TfmResCurrView dialog(&globalSettings);
    fill(dialog, 0, 1, QString());
    // With a base of 0 no percentage can be worked out by division, so the given rates appear:
    // 1250 as 12.50 and 800 as 8.00.
    expectShown(dialog, {{"eABase", "0.00"}, {"eATaxPer", "12.50"}, {"eACommPer", "8.00"}, {"eTotTaxPer", "12.50"},
                         {"eTotCommPer", "8.00"}});
    EXPECT_TRUE(dialog.pChargedAs->isHidden());
    dialog.show();
    // Measured while the panel is hidden; naming the count afterwards has to make the dialog
    // taller.
    const int withoutPanel = dialog.height();
    dialog.SetChargedAsType(QStringLiteral("No. of Rooms"));
    dialog.adjustSize();
    EXPECT_GT(dialog.height(), withoutPanel);
}

TEST_F(ResCurrViewTest, AZeroRateIsRefusedWhenTypedAndOnOk)
{
    TfmResCurrView dialog(&globalSettings);
    fill(dialog, 20000, 1, QString());
    // Runs once exec() has started its event loop. The zero is refused twice, on entry and on OK,
    // which gives the two equal errors below; the valid rate then lets OK close the dialog.
    QTimer::singleShot(0, &dialog, [&] {
        dialog.eConvRate->SetEditText(QStringLiteral("0"));
        dialog.bOK->click();
        EXPECT_TRUE(dialog.isVisible());
        dialog.eConvRate->SetEditText(QStringLiteral("2.0000"));
        dialog.bOK->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(messages.errors,
              (QStringList{"Conversion Rate cannot be zero.", "Conversion Rate cannot be zero."}));
    EXPECT_EQ(dialog.ConvRate(), 20000);
    EXPECT_TRUE(dialog.RecordChanged());
    // The new rate is applied to the shown amounts too: 200.00 x 2 = 400.00.
    EXPECT_EQ(dialog.eABase->text(), "400.00");
}

TEST_F(ResCurrViewTest, EveryWayOfClosingAfterAChangeAsksToSave)
{
    struct Path
    {
        const char *name;
        std::function<void(TfmResCurrView &)> close;
    };
    const Path paths[] = {
        {"Cancel", [](TfmResCurrView &dialog) { dialog.bCancel->click(); }},
        {"the window's close button", [](TfmResCurrView &dialog) { dialog.close(); }},
        {"Escape", [](TfmResCurrView &dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }},
    };
    for (const Path &path : paths) {
        // Three ways of closing with two answers each make six runs, each with a fresh dialog.
        for (auto [answer, result] : {std::pair{QMessageBox::Yes, int(QDialog::Accepted)},
                                      std::pair{QMessageBox::No, int(QDialog::Rejected)}}) {
            SCOPED_TRACE(std::string(path.name) + (answer == QMessageBox::Yes ? " Yes" : " No"));
            TfmResCurrView dialog(&globalSettings);
            fill(dialog, 20000, 1, QString());
            messages.answer = answer;
            // The presenter is shared by all runs, so earlier questions are dropped before the
            // list is compared.
            messages.questions.clear();
            QTimer::singleShot(0, &dialog, [&] {
                dialog.eConvRate->SetEditText(QStringLiteral("1.2500"));
                path.close(dialog);
            });
            EXPECT_EQ(dialog.exec(), result);
            EXPECT_EQ(messages.questions, QStringList{"Save changes before closing?"});
            // With Yes the typed rate has to be kept: 1.2500 is stored as 12500.
            if (answer == QMessageBox::Yes) {
                EXPECT_EQ(dialog.ConvRate(), 12500);
            }
        }
    }
}

// Adds the third answer, Cancel, which has to leave the dialog open with its change.
TEST_F(ResCurrViewTest, CancelAfterAChangeAsksToSave)
{
    struct Case
    {
        QMessageBox::StandardButton answer;
        bool staysOpen;
        int result;
    };
    const Case cases[] = {{QMessageBox::Yes, false, QDialog::Accepted},
                          {QMessageBox::No, false, QDialog::Rejected},
                          {QMessageBox::Cancel, true, QDialog::Rejected}};
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.answer));
        TfmResCurrView dialog(&globalSettings);
        fill(dialog, 20000, 1, QString());
        messages.answer = c.answer;
        messages.questions.clear();
        bool openAfterCancel = false;
        QTimer::singleShot(0, &dialog, [&] {
            dialog.eConvRate->SetEditText(QStringLiteral("1.2500"));
            dialog.bCancel->click();
            // Recorded inside the callback, because after exec() the dialog is closed in every
            // case.
            openAfterCancel = dialog.isVisible();
            // Without this, exec() would not return for the Cancel answer. Clearing the changed
            // mark first keeps reject() from asking again, which would add a second question to
            // the list checked below.
            if (openAfterCancel) {
                // Every close asks while the change stands: give it up to end the dialog.
                dialog.SetRecordChanged(false);
                dialog.reject();
            }
        });
        const int result = dialog.exec();
        EXPECT_EQ(messages.questions, QStringList{"Save changes before closing?"});
        EXPECT_EQ(openAfterCancel, c.staysOpen);
        // When the dialog stayed open, its result comes from the test's own reject() and says
        // nothing about the answer, so it is not compared.
        if (!c.staysOpen) {
            EXPECT_EQ(result, c.result);
        }
    }
}
