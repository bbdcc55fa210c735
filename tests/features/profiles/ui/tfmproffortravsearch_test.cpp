/*
 * Runs the traveler link dialog against a seeded database over a client connection and checks its
 * search criteria and its Link button. The fixture seeds three profiles and one traveler, then
 * sets the dialog up for profile 10 and traveler 500. Tests fill the criteria, click Search and
 * read the result grid back as strings. Messages are collected by one helper, while another takes
 * the place of the global profile opener and keeps the requests it receives.
 */
#include "features/profiles/ui/tfmproffortravsearch.h"

#include "features/profiles/client/profileopener.h"
#include "features/query/sql/sharedcaptions.h"
#include "ui/velorctl.h"

#include "client/clientmodulefixture.h"
#include "ui/recordingmessagepresenter.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

/// Notes what the dialog asks the profile windows to do.
class LinkRecordingOpener final : public ProfileOpener
{
public:
    // SetInstance hands back the opener it replaces and the destructor puts that one back, so
    // recorders have to be destroyed in the reverse order of their creation.
    LinkRecordingOpener() : m_previous(SetInstance(this)) {}
    ~LinkRecordingOpener() override { SetInstance(m_previous); }
    QWidget *ShowProfileForm(const Request &request) override
    {
        requests << request;
        return nullptr;
    }
    bool ProfileHasUnsavedChanges(qint64, QWidget **) override { return false; }

    QList<Request> requests;

private:
    ProfileOpener *m_previous;
};

/// Leisure 10 (with traveler 500), vendor 11 that only provides services, inactive Other 12.
class LinkTravelerSearchTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        for (const char *table : {"PROFILEPASSENGER", "PASSENGER", "PROFILE"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, LASTNAME, FIRSTNAME, ISACTIVE, AGENCY_LINKNO) "
            "values (10, 'I', 'SMITH/ANN', 'Smith', 'Ann', 'Y', 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, SERVICEPROVIDERONLY, ISACTIVE, AGENCY_LINKNO) "
            "values (11, 'V', 'Smith Limos', 'Y', 'Y', 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, ISACTIVE, AGENCY_LINKNO) "
            "values (12, 'O', 'Smithers', 'N', 1)");
        run("insert into PASSENGER (PASSENGERNO, NAME, AGENCY_LINKNO) values (500, 'SMITH/ANN', 1)");
        run("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, SORTNO, AGENCY_LINKNO) "
            "values (10, 500, 'Y', 0, 1)");
        connectClient(1);
        dialog = std::make_unique<TfmProfForTravSearch>(m_manager.get());
        dialog->SetProfileNo(10);
        dialog->SetPassengerNo(500);
    }

    void TearDown() override
    {
        // The dialog was built on the connection's manager and has to be gone before the
        // connection is closed.
        dialog.reset();
        disconnectClient();
    }

    /// Each result row as "type|name".
    QStringList results() const
    {
        QStringList rows;
        const QAbstractItemModel *model = dialog->gResults->model();
        for (int row = 0; row < model->rowCount(); ++row)
            rows << model->index(row, 0).data().toString() + u'|' + model->index(row, 1).data().toString();
        // Sorting frees the expected lists from the order in which the search returns rows.
        rows.sort();
        return rows;
    }

    std::unique_ptr<TfmProfForTravSearch> dialog;
    RecordingMessagePresenter messages;
    LinkRecordingOpener opener;
};

TEST_F(LinkTravelerSearchTest, criteria_narrow_the_profiles_found)
{
    struct Case
    {
        const char *name;
        const char *typeCaption;
        int status;
        const char *profileNo;
        QStringList expected;
    };
    const Case cases[] = {
        {"nothing but Active", "", 1, "", {"L|SMITH/ANN", "S|Smith Limos"}},
        {"service providers among vendors", "Service Provider", 1, "", {"S|Smith Limos"}},
        {"inactive others", "Other", 2, "", {"O|Smithers"}},
        {"one number", "", 0, "11", {"S|Smith Limos"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialog->cboProfType->setCurrentIndex(dialog->cboProfType->findText(QLatin1String(c.typeCaption)));
        dialog->cboProfStatus->setCurrentIndex(c.status);
        dialog->edtProfileNo->setText(QLatin1String(c.profileNo));
        dialog->btnSearch->click();
        EXPECT_EQ(results(), c.expected);
        EXPECT_TRUE(dialog->btnLink->isEnabled());
    }
    EXPECT_EQ(dialog->gResults->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Interface ID"));

    // The number 11 from the last case is still in its field, so the name narrows that search down
    // to nothing.
    dialog->edtName->setText(QStringLiteral("nobody"));
    dialog->btnSearch->click();
    EXPECT_EQ(messages.informations, QStringList{QStringLiteral("No Matching Profiles Found.")});
    EXPECT_FALSE(dialog->btnLink->isEnabled());
}

TEST_F(LinkTravelerSearchTest, link_hands_the_traveler_to_the_chosen_profile_unless_linked_already)
{
    dialog->edtName->setText(QStringLiteral("smith/"));
    dialog->btnSearch->click();
    ASSERT_EQ(results(), QStringList{QStringLiteral("L|SMITH/ANN")});
    // Profile 10 already has a PROFILEPASSENGER row for traveler 500, so the click must end in the
    // error before the opener is reached.
    dialog->btnLink->click();
    EXPECT_EQ(messages.errors, QStringList{QStringLiteral("Traveler is already linked to this profile.")});
    EXPECT_TRUE(opener.requests.isEmpty());

    // The space and the l rule out SMITH/ANN and Smithers, so the single hit is vendor 11. No row
    // is picked by hand: Link works on the one the dialog made current.
    dialog->edtName->setText(QStringLiteral("smith l"));
    dialog->btnSearch->click();
    dialog->btnLink->click();
    ASSERT_EQ(opener.requests.size(), 1);
    EXPECT_EQ(opener.requests.first().profileNo, 11);
    EXPECT_EQ(opener.requests.first().linkPassengerNo, 500);
    EXPECT_EQ(dialog->result(), int(QDialog::Accepted));
}
