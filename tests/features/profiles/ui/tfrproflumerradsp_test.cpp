/*
 * Checks the tab that shows a profile's two segments: SEG_LINKNO1 for display only and SEG_LINKNO2
 * as a choice in two linked combo boxes. Names and descriptions are looked up in a codes module
 * loaded for one edition. The tests open the tab on a seeded profile, change the combos, write the
 * frame back and read the fields from the form's main dataset.
 */
#include "features/profiles/ui/tfrproflumerradsp.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/reference/client/tdmprivlabelsegcodesclient.h"
#include "profiletabhost.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

class SegmentationTab : public ProfileTabFixture
{
protected:
    void SetUp() override
    {
        ProfileTabFixture::SetUp();
        clear({"PRIVLABELSEGCODES", "PROFILE"});
        // The segments of the database's edition, and one of another edition.
        edition = TLoginSecurity::MyPrivateLabelNo();
        run(QStringLiteral("insert into PRIVLABELSEGCODES (PRIVLABELNO, SEGNUMBER, SEGNAME, SEGNOTES) "
                           "values (%1, 4, 'Luxury', 'Top end')").arg(edition));
        run(QStringLiteral("insert into PRIVLABELSEGCODES (PRIVLABELNO, SEGNUMBER, SEGNAME, SEGNOTES) "
                           "values (%1, 7, 'Family', 'Kids')").arg(edition));
        // Stored under edition + 1, so segment 9 exists in the table but is not among the codes
        // loaded below. Profile 901 points to it.
        run(QStringLiteral("insert into PRIVLABELSEGCODES (PRIVLABELNO, SEGNUMBER, SEGNAME) values (%1, 9, 'Elsewhere')")
                .arg(edition + 1));
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, SEG_LINKNO1, SEG_LINKNO2, PRIVLABEL_LINKNO2, "
            "AGENCY_LINKNO) values (900, 'I', 'SEG/ONE', 4, 7, " + QString::number(edition) + ", 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, SEG_LINKNO1, AGENCY_LINKNO) "
            "values (901, 'I', 'SEG/TWO', 9, 1)");
        codes = CreateClientDM<TdmPrivLabelSegCodesClient>(m_manager.get());
        codes->PrepareQuery();
        // The edition must be set before loading, because it limits the codes to segments 4 and 7.
        codes->SetPrivLabelNo(edition);
        codes->LoadPrivLabelSegCodes();
    }

    void TearDown() override
    {
        // The form goes first because its frame was given a plain pointer to the codes module.
        form.reset();
        codes.reset();
        ProfileTabFixture::TearDown();
    }

    // Builds a form and a loaded tab for one profile. A second call replaces the form, so a tab
    // pointer from an earlier call must not be used afterwards.
    TfrProfLumerraDSP *openTab(qint64 profileNo)
    {
        form = hostFor("I", profileNo);
        auto *frame = new TfrProfLumerraDSP(form.get());
        // Handed over before the frame is created and loaded, since the combos and the name
        // lookups draw on these codes.
        frame->SetSegmentCodes(codes.get());
        frame->DoOnCreateFrame(form.get());
        frame->LoadFrameFromData();
        return frame;
    }

    // Reads the form's dataset and not the table, so a test sees what WriteFrameToData wrote
    // without saving the profile.
    QVariant stored(const char *column) const
    {
        return form->dmProfile()->GetMainQueryDataset().fieldByName(QLatin1String(column)).value();
    }

    std::unique_ptr<TdmPrivLabelSegCodesClient> codes;
    std::unique_ptr<TabHostForm> form;
    int edition = 0;
};

TEST_F(SegmentationTab, loading_shows_both_segments_without_marking_the_profile_changed)
{
    // Profile 900 has segments 4 and 7, which must resolve to Luxury and Family.
    TfrProfLumerraDSP *tab = openTab(900);
    EXPECT_EQ(tab->lbReadOnlySegNo->text(), "4");
    EXPECT_EQ(tab->lbReadOnlySegName->text(), "Luxury");
    EXPECT_EQ(tab->mmReadOnlyDesc->toPlainText(), "Top end");
    EXPECT_EQ(tab->cbSegNum->currentText(), "7");
    EXPECT_EQ(tab->cbMarkAsSegName->currentText(), "Family");
    EXPECT_EQ(tab->mmMarkAsDesc->toPlainText(), "Kids");
    EXPECT_TRUE(tab->gbReadOnly->title().endsWith(" Segment"));
    // Loading sets the combos from code, and that must not count as an edit by the user.
    EXPECT_FALSE(form->RecordChanged());

    // A partner segment outside the current catalogue shows no name or description.
    tab = openTab(901);
    EXPECT_EQ(tab->lbReadOnlySegName->text(), "");
    EXPECT_EQ(tab->mmReadOnlyDesc->toPlainText(), "");
    EXPECT_EQ(tab->cbSegNum->currentIndex(), 0) << "no Market As segment: the blank entry";
}

TEST_F(SegmentationTab, market_as_writes_the_segment_with_the_edition_or_clears_both)
{
    // Profile 901 starts without a second segment, so the values checked below come from the
    // selection made here.
    TfrProfLumerraDSP *tab = openTab(901);
    tab->cbMarkAsSegName->setCurrentIndex(tab->cbMarkAsSegName->findText("Luxury"));
    EXPECT_EQ(tab->cbSegNum->currentText(), "4") << "the number follows the name";
    EXPECT_EQ(tab->mmMarkAsDesc->toPlainText(), "Top end");
    EXPECT_TRUE(form->RecordChanged());
    tab->WriteFrameToData();
    EXPECT_EQ(stored("SEG_LINKNO2").toLongLong(), 4);
    EXPECT_EQ(stored("PRIVLABEL_LINKNO2").toLongLong(), edition);

    // Entry 0 is the blank one. Choosing it must blank the name combo as well and write null to
    // both columns, so no edition is left without its segment.
    tab->cbSegNum->setCurrentIndex(0);
    EXPECT_EQ(tab->cbMarkAsSegName->currentIndex(), 0);
    tab->WriteFrameToData();
    EXPECT_TRUE(stored("SEG_LINKNO2").isNull());
    EXPECT_TRUE(stored("PRIVLABEL_LINKNO2").isNull());

    tab->SetReadOnlyMode(true);
    EXPECT_FALSE(tab->cbSegNum->isEnabled());
    EXPECT_FALSE(tab->cbMarkAsSegName->isEnabled());
}
