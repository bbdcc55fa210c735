/*
 * Checks two small dialogs that edit agency settings kept as text in VELOR_SETTINGS, one row per
 * field number. setting() and stored() go to the table by SQL, while the dialogs work through the
 * shared settings module. The address dialog stores the position of a combo entry under field
 * 2047; the list dialog parses a semicolon-separated text under field 2070 and writes it back.
 * Both also take a flag for a synchronised copy, which locks their editing.
 */
#include "features/pnrbuilder/ui/tfmaddrdefs.h"
#include "features/pnrbuilder/ui/tfrmteskarprofilepccs.h"

#include "features/settings/client/tdmvelorsettingsclient.h"
#include "platform/exception.h"

#include "client/clientmodulefixture.h"
#include "ui/recordingmessagepresenter.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

/// The agency-setting windows of the PNR maintenance: address defaults and the Teskar pseudo-cities.
class PnrSettingWindowsTest : public ClientModuleFixture
{
protected:
    static constexpr qint64 Agency = 41;

    // Removes both fields for this agency, so the first dialog meets a setting that was never
    // stored. That has to happen before LoadVelorSettings reads the values.
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        run(QStringLiteral("delete from VELOR_SETTINGS where AGENCY_LINKNO = %1 and FIELDNO in (2047, 2070)").arg(Agency));
        connectClient(Agency);
        m_settings = CreateClientDM<TdmVelorSettingsClient>(m_manager.get());
        m_settings->LoadVelorSettings();
    }

    void TearDown() override
    {
        m_settings.reset();
        disconnectClient();
        ClientModuleFixture::TearDown();
    }

    // Inserts the row or replaces its text, matched on agency and field number, so the loop over
    // the list cases can call it repeatedly for field 2070. It does not touch values already
    // loaded in the module.
    static void setting(int fieldNo, const QString &text)
    {
        run(QStringLiteral("update or insert into VELOR_SETTINGS (FIELDNO, FIELDSTRVALUE, AGENCY_LINKNO) values "
                           "(%1, '%2', %3) matching (AGENCY_LINKNO, FIELDNO)")
                .arg(fieldNo)
                .arg(text)
                .arg(Agency));
    }

    static QVariant stored(int fieldNo)
    {
        return value(QStringLiteral("select FIELDSTRVALUE from VELOR_SETTINGS where FIELDNO = %1 and AGENCY_LINKNO = %2")
                         .arg(fieldNo)
                         .arg(Agency));
    }

    // Joins the two columns of each grid row as 'code/flag', for example 'ABC1/Yes', in the order
    // shown.
    static QStringList shownRows(const TfrmTeskarProfilePCCs &form)
    {
        QStringList rows;
        const QAbstractItemModel *model = form.grdLookup()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            rows << model->index(row, 0).data().toString() + u'/' + model->index(row, 1).data().toString();
        return rows;
    }

    std::unique_ptr<TdmVelorSettingsClient> m_settings;
};

TEST_F(PnrSettingWindowsTest, TheAddressDefaultIsStoredByItsPositionAndReadByTheProfileEditors)
{
    RecordingMessagePresenter messages;
    {
        // Nothing stored yet: new addresses start with permission.
        TfmAddrDefs form(*m_settings, false);
        EXPECT_EQ(form.cbMarketPerm()->currentText(), "Allow Marketing Permission (checked)");
        EXPECT_TRUE(form.cbMarketPerm()->isEnabled());
        // This entry is at position 0 and the permission entry at 1, so saving writes '0'. The
        // loaded value is checked too, because OK has to update the module along with the table.
        form.cbMarketPerm()->setCurrentIndex(form.cbMarketPerm()->findText("Not allow Marketing Permission (unchecked)"));
        form.btnOK()->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    EXPECT_EQ(stored(2047).toString(), "0");
    EXPECT_EQ(m_settings->velorSettingsValues().defAddrMarkPerm, 0);
    {
        // A synchronised copy shows the value and cannot change it; OK stores what is shown.
        setting(2047, QStringLiteral("1"));
        // The row was changed by SQL, so the module must read it again before the dialog can show
        // position 1.
        m_settings->LoadVelorSettings();
        TfmAddrDefs form(*m_settings, true);
        EXPECT_FALSE(form.cbMarketPerm()->isEnabled());
        EXPECT_EQ(form.cbMarketPerm()->currentIndex(), 1);
        form.btnCancel()->click();
        EXPECT_EQ(form.result(), QDialog::Rejected);
    }
    EXPECT_EQ(stored(2047).toString(), "1");
    EXPECT_EQ(messages.errors, QStringList());
}

TEST_F(PnrSettingWindowsTest, ThePccListShowsTheValidEntriesAndWritesEveryEntryBack)
{
    struct Case
    {
        const char *stored;
        QStringList shown;
        const char *error;
        const char *written;
    };
    // An entry has three parts: code, a flag shown as Yes or No, and a flag that decides whether
    // it is listed. 'XYZ2,Y,N' is therefore hidden but still written back. 'ABC,Y' has two parts
    // and ',Y,Y' an empty code, so each of them raises its own error.
    const Case cases[] = {
        {"ABC1,Y,Y;XYZ2,N,N", {QStringLiteral("ABC1/Yes")}, nullptr, "ABC1,Y,Y;XYZ2,N,N"},
        // Written back in the list's own form: blank parts are gone, the invalid entry keeps its place.
        {"ABC1,N,Y;;XYZ2,Y,N;QRS3,Y,Y;", {QStringLiteral("ABC1/No"), QStringLiteral("QRS3/Yes")}, nullptr,
         "ABC1,N,Y;XYZ2,Y,N;QRS3,Y,Y"},
        {"", {}, nullptr, ""},
        {"ABC,Y", {}, "Item not in valid format.", "ABC,Y"},
        {",Y,Y", {}, "PCC cannot be blank", ",Y,Y"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        setting(2070, QString::fromLatin1(c.stored));
        // A changed setting is read again when the window opens.
        TfrmTeskarProfilePCCs form(*m_settings, false);
        if (c.error) {
            try {
                form.Load();
                // Reached just when Load does not throw, so a bad text that is accepted fails the
                // test.
                ADD_FAILURE() << "no error";
            } catch (const Exception &error) {
                EXPECT_EQ(error.message(), QString::fromLatin1(c.error));
            }
            // A text that cannot be parsed must stay in the table exactly as it was.
            EXPECT_EQ(stored(2070).toString(), QString::fromLatin1(c.written));
            continue;
        }
        form.Load();
        EXPECT_EQ(shownRows(form), c.shown);
        EXPECT_FALSE(form.btnAdd()->isEnabled());
        EXPECT_FALSE(form.btnModify()->isEnabled());
        EXPECT_FALSE(form.btnDelete()->isEnabled());
        // Nothing is changed yet: OK waits for the change mark.
        EXPECT_FALSE(form.btnOK()->isEnabled());
        // Sets the mark without editing an entry, so that OK writes the parsed list back and the
        // result shows how it is put together. Saving clears the mark again.
        form.SetDataChanged(true);
        EXPECT_TRUE(form.btnOK()->isEnabled());
        form.btnOK()->click();
        EXPECT_FALSE(form.DataChanged());
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(stored(2070).toString(), QString::fromLatin1(c.written));
    }
}

TEST_F(PnrSettingWindowsTest, OnASynchronisedCopyThePccListCannotBeWritten)
{
    setting(2070, QStringLiteral("ABC1,Y,Y"));
    // The flag outranks the change mark: the list still loads and shows its entries, but OK stays
    // disabled before and after the mark is set.
    TfrmTeskarProfilePCCs form(*m_settings, true);
    form.Load();
    EXPECT_EQ(shownRows(form), QStringList{QStringLiteral("ABC1/Yes")});
    EXPECT_FALSE(form.btnOK()->isEnabled());
    // A change marked anyway still cannot be saved here.
    form.SetDataChanged(true);
    EXPECT_FALSE(form.btnOK()->isEnabled());
}
