/*
 * Checks how the format pages of the branch settings window map their controls to the columns of
 * ITININVDEFAULTS for branch 3. A test usually prepares the row with SQL, opens the window,
 * fetches a page with pageOf(), changes a few controls, saves, and compares several columns joined
 * into one string. The pages of one window share a single OK, so edits made on different pages are
 * stored together. Columns whose controls are hidden or disabled are included, to show that a save
 * keeps them.
 */
#include "branchsettingsfixture.h"

#include "features/settings/ui/tfrbranchformatsettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

class TfrBranchFormatSettingsTest : public BranchSettingsFixture
{
protected:
    // The argument is spliced into the statement as SQL, so callers may pass an expression joining
    // columns with ||. A null in one of them would make the whole result null, so such an
    // expression also shows that its columns were filled.
    static QString settingsColumns(const char *columns)
    {
        return text(QStringLiteral("select %1 from ITININVDEFAULTS where BRANCH_LINKNO = 3").arg(QLatin1String(columns)));
    }

    // frSettings holds the pages under a common base type. The dynamic_cast yields null if the
    // page for this kind is not of the class the test expects, and the expectation reports that.
    template<class Page>
    Page &pageOf(TfmBranchSettings &window, int code, TdmBranchClient::DocumentKind kind)
    {
        choose(window, code);
        auto *page = dynamic_cast<Page *>(window.frSettings[kind]);
        EXPECT_NE(page, nullptr);
        return *page;
    }

    /// Saves the window with OK and answers whether it closed.
    bool save(QPointer<TfmBranchSettings> &window)
    {
        window->btnOK->click();
        return closedAndFreed(window);
    }
};

TEST_F(TfrBranchFormatSettingsTest, TheInvoicePageReadsAndWritesItsListsAndFlags)
{
    QPointer<TfmBranchSettings> window = &open(3);
    auto &invoice = pageOf<TfrBranchInvSetting>(*window, TfmBranchSettings::InvSetting, TdmBranchClient::Invoice);
    EXPECT_EQ(invoice.cbDefInvFormat->currentText(), "Invoice Only");
    EXPECT_EQ(invoice.cbLanguage->currentText(), "French");
    EXPECT_EQ(invoice.edServFeeLabel->text(), "Fee Harbour");
    EXPECT_EQ(invoice.edServFeeLabel->maxLength(), 25);
    invoice.cbDefInvFormat->setCurrentIndex(1);
    invoice.cbLanguage->setCurrentIndex(2);
    invoice.condensed[6]->setChecked(true);
    invoice.ckHideVendorName->setChecked(true);
    ASSERT_TRUE(save(window));
    // In order: format index 1 stores N, language index 2 stores 3 because the column counts from
    // one, condensed[6] and the vendor-name box store Y, and the untouched airline and global
    // flags stay N.
    EXPECT_EQ(settingsColumns("INVPRINTINVONLY || INVLANGUAGE || INVPRINTRAILASLINE || INVHIDEVENNAME || "
                              "INVPRINTAIRASLINE || INVUSEGLOBALSETTINGS"),
              "N3YYNN");
}

TEST_F(TfrBranchFormatSettingsTest, ALanguageOutsideTheListShowsNoneAndSavesZero)
{
    // Zero, null and 7 all fall outside the language list. Each must show as no selection and be
    // stored as 0 after a save, even where the column held something else before.
    for (const char *stored : {"0", "null", "7"}) {
        run(QStringLiteral("update ITININVDEFAULTS set INVLANGUAGE = %1 where BRANCH_LINKNO = 3").arg(QLatin1String(stored)));
        QPointer<TfmBranchSettings> window = &open(3);
        auto &invoice = pageOf<TfrBranchInvSetting>(*window, TfmBranchSettings::InvSetting, TdmBranchClient::Invoice);
        EXPECT_EQ(invoice.cbLanguage->currentIndex(), -1) << stored;
        // Flipping an unrelated box gives the save a change to write while the language stays
        // untouched.
        invoice.ckPreviewInv->setChecked(!invoice.ckPreviewInv->isChecked());
        ASSERT_TRUE(save(window)) << stored;
        EXPECT_EQ(settingsColumns("INVLANGUAGE"), "0") << stored;
    }
}

TEST_F(TfrBranchFormatSettingsTest, TheCurrencyFlagsSurviveASaveWhateverTheAgencysMultiCurrencySetting)
{
    for (const bool multiCurrency : {false, true}) {
        setAgencySetting(2017, QLatin1String(multiCurrency ? "Y" : "N"));
        // The windows and the cache are dropped after the setting changes, so the next open()
        // starts from the new value and not from one already loaded.
        m_windows.reset();
        m_opened.clear();
        m_cache.reset();
        QPointer<TfmBranchSettings> window = &open(3);
        auto &invoice = pageOf<TfrBranchInvSetting>(*window, TfmBranchSettings::InvSetting, TdmBranchClient::Invoice);
        // The group box follows the agency setting, but the three currency columns must read YNY
        // in both rounds, so hiding the boxes may not reset their flags.
        EXPECT_EQ(invoice.gbMultiCurr->isVisible(), multiCurrency);
        invoice.ckGraphics->setChecked(!invoice.ckGraphics->isChecked());
        ASSERT_TRUE(save(window));
        EXPECT_EQ(settingsColumns("INVSHOWAGENCYCURR || INVSHOWVENDORCURR || INVSHOWCLIENTCURR"), "YNY")
            << multiCurrency;
    }
}

TEST_F(TfrBranchFormatSettingsTest, AClientQuoteProposalSavesItsDisabledInvoiceStyleDefaults)
{
    run("update ITININVDEFAULTS set TRIPPROPFORMAT = 1, ITINPRINTGRAPHICS = 'Y', ITINPRINTCARASLINE = 'Y', "
        "ITINSERVICEFEELABEL = 'Trip fee', TRIPPROPUSEGLOBALSETTINGS = null where BRANCH_LINKNO = 3");
    QPointer<TfmBranchSettings> window = &open(3);
    auto &proposal = pageOf<TfrBranchPropSetting>(*window, TfmBranchSettings::PropSetting, TdmBranchClient::Proposal);
    EXPECT_EQ(proposal.cbDefItinFormat->currentText(), "Client Quote");
    for (QWidget *control : {static_cast<QWidget *>(proposal.ckGraphics), static_cast<QWidget *>(proposal.edServFeeLabel),
                             static_cast<QWidget *>(proposal.condensed[2])})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_TRUE(proposal.ckIncItinInvRem->isEnabled());
    // Moving to another format and back shows that the enabled state follows the list at once, and
    // leaves the format at its stored value for the save.
    proposal.cbDefItinFormat->setCurrentIndex(1);
    EXPECT_TRUE(proposal.ckGraphics->isEnabled());
    proposal.cbDefItinFormat->setCurrentIndex(0);
    EXPECT_FALSE(proposal.ckGraphics->isEnabled());
    ASSERT_TRUE(save(window));
    // Format index 0 is stored as 1. The disabled graphics, condensed and label controls still
    // write Y, Y and "Trip fee", and the global flag, null before, becomes N.
    EXPECT_EQ(settingsColumns("TRIPPROPFORMAT || ITINPRINTGRAPHICS || ITINPRINTCARASLINE || ITINSERVICEFEELABEL || "
                              "TRIPPROPUSEGLOBALSETTINGS"),
              "1YYTrip feeN");
}

TEST_F(TfrBranchFormatSettingsTest, TheOtherDocumentsPagesWriteTheirOwnColumnsAndKeepTheHiddenOnes)
{
    run("update ITININVDEFAULTS set ITINUSEGLOBALSETTINGS = 'Y', TRIPSTMTINCREMARKS = 'Y', RCPTINCREMINPAYMENT = 'Y' "
        "where BRANCH_LINKNO = 3");
    QPointer<TfmBranchSettings> window = &open(3);
    auto &itinerary =
        pageOf<TfrBranchItinSetting>(*window, TfmBranchSettings::ItinSetting, TdmBranchClient::Itinerary);
    EXPECT_EQ(itinerary.cbDefItinFormat->currentText(), "Day-by-day Sorted by Depart Only");
    // isHidden() tells whether the widget itself was hidden, whereas isVisible() would also be
    // false merely because its page or window is not showing.
    EXPECT_TRUE(itinerary.cbFormatUseGlobal->isHidden());
    itinerary.cbDefItinFormat->setCurrentIndex(0);
    itinerary.ckIncItinInvRem->setChecked(true);
    auto &statement =
        pageOf<TfrBranchTripStmtSetting>(*window, TfmBranchSettings::TripSetting, TdmBranchClient::TripStatement);
    EXPECT_TRUE(statement.cIncRemarks->isHidden());
    statement.cIncSPDetails->setChecked(true);
    auto &receipt = pageOf<TfrBranchRecptSetting>(*window, TfmBranchSettings::RecSetting, TdmBranchClient::Receipt);
    EXPECT_TRUE(receipt.IncPayment->isChecked());
    receipt.IncVoucher->setChecked(true);
    ASSERT_TRUE(save(window));
    // The leading 1 is itinerary format index 0. Three of the Ys come from boxes ticked here; the
    // other three were set by the SQL above and must survive, two of them behind hidden controls.
    EXPECT_EQ(settingsColumns("ITINFORMAT || ITININCREMARKS || ITINUSEGLOBALSETTINGS || TRIPSTMTINCSPDETAILS || "
                              "TRIPSTMTINCREMARKS || RCPTINCREMINVOUCH || RCPTINCREMINPAYMENT"),
              "1YYYYYY");
}

TEST_F(TfrBranchFormatSettingsTest, OnASyncCopyTheFormatPagesCanOnlyBeLookedAt)
{
    m_syncCopy = true;
    QPointer<TfmBranchSettings> window = &open(3);
    auto &proposal = pageOf<TfrBranchPropSetting>(*window, TfmBranchSettings::PropSetting, TdmBranchClient::Proposal);
    EXPECT_FALSE(proposal.cbDefItinFormat->isEnabled());
    EXPECT_FALSE(proposal.ckIncItinInvRem->isEnabled());
    EXPECT_TRUE(proposal.edServFeeLabel->isReadOnly());
    // A disabled combo box still accepts a change from code. That runs the page's reaction to a
    // new format, which must neither enable the graphics box nor mark the record as changed.
    proposal.cbDefItinFormat->setCurrentIndex(0);
    EXPECT_FALSE(proposal.ckGraphics->isEnabled());
    EXPECT_FALSE(window->RecordChanged());
}
