#include "features/suppliers/session/modalanswer.h"
#include "features/suppliers/ui/tfrtidewrgeneral.h"
#include "features/suppliers/ui/tidewiredialogs.h"
#include "features/suppliers/ui/tidewiresessionsources.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

/// The grid row a widget of the frame's settings box sits on.
int settingsRow(TfrTidewrGeneral &frame, QWidget *widget)
{
    auto *grid = static_cast<QGridLayout *>(frame.GroupBox1->layout());
    int row = -1, column = -1, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(widget), &row, &column, &rows, &columns);
    return row;
}

} // namespace

TEST(TidewireSecureDialog, two_options_with_the_client_data_button_focused_and_answers_mapped)
{
    TfmTidewireSecure dialog;
    dialog.Show2Options();
    dialog.show();
    EXPECT_TRUE(dialog.bSendAll->isHidden());
    EXPECT_FALSE(dialog.bCancel->isHidden());
    EXPECT_EQ(dialog.bSendNoLogin->text(), QStringLiteral("Send Client Data without Login or Payment Info"));
    EXPECT_EQ(dialog.focusWidget(), dialog.bSendNoLogin);
    EXPECT_EQ(dialog.DoSend(), 0);
    dialog.bSendNoLogin->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.DoSend(), 1);

    TfmTidewireSecure all;
    EXPECT_FALSE(all.bSendAll->isHidden());
    all.bSendAll->click();
    EXPECT_EQ(all.DoSend(), 2);
}

TEST(TidewireSecureDialog, the_programs_question_maps_each_answer)
{
    const struct
    {
        bool offerPassAll;
        const char *button;
        int expected;
    } cases[] = {
        {false, "bSendNoLogin", 2},
        {false, "bCancel", 0},
        {true, "bSendAll", 1},
    };
    ProgramSecureSiteQuestion question;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        bool passAllShown = false;
        answerNextModal<TfmTidewireSecure>([&c, &passAllShown](TfmTidewireSecure &dialog) {
            passAllShown = !dialog.bSendAll->isHidden();
            dialog.findChild<QPushButton *>(QLatin1String(c.button))->click();
        });
        EXPECT_EQ(question.Ask(TWProviderRec(), c.offerPassAll), c.expected);
        EXPECT_EQ(passAllShown, c.offerPassAll);
    }
}

TEST(TidewireStatusDialog, cancel_and_the_close_button_both_cancel)
{
    TfmTidewireStatus byButton;
    EXPECT_TRUE(byButton.isVisible()) << "shown when made";
    EXPECT_FALSE(byButton.IsCancelled);
    byButton.bCancel->click();
    EXPECT_TRUE(byButton.IsCancelled);

    TfmTidewireStatus byClose;
    byClose.SetProgress(40, 100);
    EXPECT_EQ(byClose.pbWeb->value(), 40);
    byClose.close();
    EXPECT_TRUE(byClose.IsCancelled);
}

TEST(TidewireFileImportPrompt, lists_only_xml_files_and_selects_nothing_in_an_empty_folder)
{
    QTemporaryDir folder;
    for (const char *name : {"b-booking.XML", "a-booking.xml", "notes.txt"}) {
        QFile file(folder.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    TfmTidewireFileImportPrompt prompt;
    prompt.SetDirectory(folder.path());
    prompt.show();
    ASSERT_EQ(prompt.flConfNum->count(), 2);
    EXPECT_EQ(prompt.flConfNum->item(0)->text(), QStringLiteral("a-booking.xml"));
    EXPECT_EQ(prompt.SelectedFile(), folder.filePath(QStringLiteral("a-booking.xml")));

    QTemporaryDir empty;
    TfmTidewireFileImportPrompt none;
    none.SetDirectory(empty.path());
    none.show();
    EXPECT_EQ(none.flConfNum->count(), 0);
    EXPECT_TRUE(none.SelectedFile().isEmpty());
}

TEST(TidewireGeneralFrame, boxes_follow_the_provider_and_its_login)
{
    TidewireSessionSources sources;
    sources.loginDefaults = [](TidewireUserRec &login, qint64 providerNo) {
        if (providerNo == 7) {
            login.LoginName = QStringLiteral("cruiser");
            login.Misc = QStringLiteral("DUTY9");
        } else if (providerNo == 20) {
            login.LoginName = QStringLiteral("global-login");
            login.Password = QStringLiteral("global-pw");
            login.AccountNo = QStringLiteral("ACC-1");
            login.Misc = QStringLiteral("AG-1");
        }
    };
    TidewireSessionSources::SetProvider([sources] { return sources; });

    TfrTidewrGeneral frame;
    frame.AddProvider(QStringLiteral("Amadeus Cruise"), 7);
    frame.AddProvider(QStringLiteral("Island Tours"), 20);
    frame.AddProvider(QStringLiteral("Provider Four"), 4);
    frame.AddProvider(QStringLiteral("Walt Disney Parks and Resorts"), 30);
    frame.AddProvider(QStringLiteral("Nobody's"), 40);
    frame.show();

    frame.cbProviders->setCurrentIndex(0);
    frame.GetTWUserForProvider();
    EXPECT_EQ(frame.lAccountNo->text(), QStringLiteral("Duty Code:"));
    EXPECT_EQ(frame.eAcctNo->text(), QStringLiteral("DUTY9"));
    EXPECT_TRUE(frame.ePassword->isHidden());
    EXPECT_TRUE(frame.eAgencyCode->isHidden());
    EXPECT_EQ(settingsRow(frame, frame.eAcctNo), settingsRow(frame, frame.ePassword)) << "on the password row";

    frame.cbProviders->setCurrentIndex(1);
    frame.GetTWUserForProvider();
    EXPECT_EQ(frame.lAccountNo->text(), QStringLiteral("Account Number:"));
    EXPECT_FALSE(frame.ePassword->isHidden());
    EXPECT_FALSE(frame.eAgencyCode->isHidden());
    EXPECT_GT(settingsRow(frame, frame.eAcctNo), settingsRow(frame, frame.ePassword)) << "below the password again";
    EXPECT_EQ(frame.eUserName->text(), QStringLiteral("global-login"));
    EXPECT_EQ(frame.ePassword->text(), QStringLiteral("global-pw"));
    EXPECT_EQ(frame.eAcctNo->text(), QStringLiteral("ACC-1"));
    EXPECT_EQ(frame.eAgencyCode->text(), QStringLiteral("AG-1"));

    for (int index : {2, 3}) {
        SCOPED_TRACE(index);
        frame.cbProviders->setCurrentIndex(index);
        frame.GetTWUserForProvider();
        EXPECT_TRUE(frame.eAgencyCode->isHidden());
        EXPECT_TRUE(frame.lAgencyCode->isHidden());
    }
    EXPECT_TRUE(TfrTidewrGeneral::HidesAgencyCode(QStringLiteral("Any name"), 11));

    frame.cbProviders->setCurrentIndex(4);
    frame.GetTWUserForProvider();
    for (QLineEdit *box : {frame.eUserName, frame.ePassword, frame.eAcctNo, frame.eAgencyCode})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
    TidewireSessionSources::SetProvider({});
}

TEST(TidewireNewSessionDialog, confirmed_untouched_it_returns_the_first_provider_and_an_empty_login)
{
    TfmTidewireNewSession dialog;
    dialog.frGeneral()->AddProvider(QStringLiteral("Island Tours"), 20);
    dialog.frGeneral()->AddProvider(QStringLiteral("Sunny Tours"), 31);
    EXPECT_TRUE(dialog.frGeneral()->sbImportExistingRes->isHidden());
    EXPECT_TRUE(dialog.frGeneral()->sbCreateReservation->isHidden());
    dialog.show();
    dialog.btnOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ProviderNo(), 20);
    EXPECT_TRUE(dialog.TWUser().LoginName.isEmpty());
    EXPECT_TRUE(dialog.TWUser().Password.isEmpty());
}
