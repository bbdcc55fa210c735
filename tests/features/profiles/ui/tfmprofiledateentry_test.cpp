/*
 * Drives the special date list of a profile tab and the entry dialog it opens, from typed month,
 * day and year to the stored columns and back to the displayed text. Dates may be incomplete, with
 * question marks written for a missing part. The list opens the dialog from within AddRecord or
 * ModifyRecord, so a test hands its steps to onNextDialog before making that call. Additions and
 * deletions are checked in the table after the form has been saved.
 */
#include "features/profiles/ui/tfmprofiledateentry.h"

#include "profiletabfixture.h"
#include "ui/recordingmessagepresenter.h"

#include "ui/cdslistview.h"
#include "util/lookuplist.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

class SpecialDateDialog : public ProfileTabsFixture
{
protected:
    void SetUp() override
    {
        ProfileTabsFixture::SetUp();
        startTabs({"SPECIALDATE", "PROFILE"});
        seedProfile(400, "I", "JONES/AMY");
        // The types are added so that position and number agree (blank 0, Birthday 1, Anniversary
        // 2). The cases rely on this: one value serves as combo index and as expected
        // SPECIALDATETYPE_LINKNO.
        types.add(QString(), 0);
        types.add(QStringLiteral("Birthday"), 1);
        types.add(QStringLiteral("Anniversary"), 2);
    }

    RecordingMessagePresenter messages;
    LookupList types;
};

TEST_F(SpecialDateDialog, the_dialog_refuses_blank_and_impossible_dates_and_writes_partial_ones)
{
    auto *list = openTab<TfrProfileSpecialDates>(form, 400, "I");
    list->SetTypes(&types);
    const QString century = QString::number(QDate::currentDate().year()).left(2);
    struct Case
    {
        const char *name;
        int month;
        const char *day;
        const char *year;
        int type;
        const char *message; ///< the refusal, or nullptr when the date is saved
        QString monthDay;
        QString yearMonthDay;
    };
    const Case cases[] = {
        {"29 February without a year", 2, "29", "", 1, "Invalid special date.", {}, {}},
        {"all blank with a type", 0, "", "", 2, "Special date cannot be blank.", {}, {}},
        {"29 February 2024", 2, "29", "2024", 1, nullptr, "0229", "20240229"},
        {"June of 87", 6, "", "87", 0, nullptr, "06??", century + "8706??"},
        {"a year alone", 0, "", "1999", 2, nullptr, "", "1999"},
        {"a day and year without month", 0, "5", "2001", 0, nullptr, "??05", "2001??05"},
    };
    int saved = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        // Leaving a refused date: "Save changes before closing?" answered No.
        messages.answer = QMessageBox::No;
        bool stayedOpen = false;
        // The steps run inside AddRecord below, which returns once the dialog has closed;
        // stayedOpen therefore has its value by the time it is checked.
        onNextDialog([&](QWidget *shown) {
            auto &dialog = *static_cast<TfmSpecialDateEntry *>(shown);
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Special Date"));
            dialog.cbMonth->setCurrentIndex(c.month);
            dialog.edDay->setText(QLatin1String(c.day));
            dialog.edYear->setText(QLatin1String(c.year));
            dialog.cbType->setCurrentIndex(c.type);
            // The case name goes into the comments because it becomes DESCRIPTION, the key by
            // which the saved row is found later.
            dialog.edComments->setText(QLatin1String(c.name));
            dialog.btnOk->click();
            // A dialog still visible after OK has refused the date. It must then be rejected, or
            // AddRecord would not return.
            stayedOpen = dialog.isVisible();
            if (stayedOpen)
                dialog.reject();
        });
        const bool added = list->AddRecord();
        EXPECT_EQ(added, c.message == nullptr);
        EXPECT_EQ(stayedOpen, c.message != nullptr);
        // The refusal comes before the closing question, so it is the first message. With nothing
        // shown, value(0) yields an empty string.
        EXPECT_EQ(messages.shown.value(0), c.message ? QLatin1String(c.message) : QLatin1String());
        saved += added ? 1 : 0;
    }
    ASSERT_TRUE(form->SaveProfile()) << messages.shown.join(u'|').toStdString();
    for (const Case &c : cases) {
        if (c.message)
            continue;
        SCOPED_TRACE(c.name);
        const QString row = value(QStringLiteral("select coalesce(MONTHDAY, '') || '|' || coalesce(YEARMONTHDAY, '') || "
                                                 "'|' || coalesce(SPECIALDATETYPE_LINKNO, 0) from SPECIALDATE where "
                                                 "PROFILE_LINKNO = 400 and DESCRIPTION = '%1'")
                                      .arg(QLatin1String(c.name)))
                                .toString();
        EXPECT_EQ(row, c.monthDay + u'|' + c.yearMonthDay + u'|' + QString::number(c.type));
    }
    // Counting the rows shows that the refused dates left nothing behind.
    EXPECT_EQ(value("select count(*) from SPECIALDATE where PROFILE_LINKNO = 400").toInt(), saved);
}

TEST_F(SpecialDateDialog, the_list_shows_partial_dates_and_deletes_only_on_yes)
{
    run("insert into SPECIALDATE (SPECIALDATENO, PROFILE_LINKNO, SPECIALDATETYPE_LINKNO, MONTHDAY, YEARMONTHDAY, "
        "DESCRIPTION, AGENCY_LINKNO) values (4001, 400, 2, '??15', '1987??15', 'half known', 1)");
    run("insert into SPECIALDATE (SPECIALDATENO, PROFILE_LINKNO, SPECIALDATETYPE_LINKNO, MONTHDAY, YEARMONTHDAY, "
        "DESCRIPTION, AGENCY_LINKNO) values (4002, 400, 1, '0605', null, 'june', 1)");
    auto *list = openTab<TfrProfileSpecialDates>(form, 400, "I");
    list->SetTypes(&types);
    DataSet &dates = *list->GetDataSet();
    ASSERT_EQ(dates.recordCount(), 2);
    ASSERT_TRUE(dates.locate(QStringLiteral("SPECIALDATENO"), {QVariant(4001)}));
    QString text;
    // GetFieldText reads the current record, hence the locate before it. Column 1 is month and
    // day, column 2 the year; an unknown month leaves just the space before the 15.
    list->GetFieldText(1, text);
    EXPECT_EQ(text, QStringLiteral(" 15"));
    list->GetFieldText(2, text);
    EXPECT_EQ(text, QStringLiteral("1987"));
    ASSERT_TRUE(dates.locate(QStringLiteral("SPECIALDATENO"), {QVariant(4002)}));
    list->GetFieldText(1, text);
    EXPECT_EQ(text, QLocale().monthName(6, QLocale::LongFormat) + QStringLiteral(" 05"));
    list->GetFieldText(2, text);
    EXPECT_TRUE(text.isEmpty());

    // Opening the row shows its parts; a read-only list opens it with Close only.
    list->SetReadOnlyMode(true);
    // Record numbers start at 1 and list rows at 0. The current record is still 4002, the one in
    // June.
    list->listview->SelectRow(dates.recNo() - 1);
    onNextDialog([](QWidget *shown) {
        auto &dialog = *static_cast<TfmSpecialDateEntry *>(shown);
        EXPECT_EQ(dialog.cbMonth->currentIndex(), 6);
        EXPECT_EQ(dialog.edDay->text(), QStringLiteral("05"));
        EXPECT_EQ(dialog.cbType->currentText(), QStringLiteral("Birthday"));
        EXPECT_FALSE(dialog.btnOk->isEnabled());
        EXPECT_EQ(dialog.btnCancel->text(), QStringLiteral("Close"));
        dialog.btnCancel->click();
    });
    // Looking at a row without saving counts as no modification.
    EXPECT_FALSE(list->ModifyRecord());
    list->SetReadOnlyMode(false);

    list->listview->SelectRow(dates.recNo() - 1);
    messages.answer = QMessageBox::No;
    list->DeleteRecord();
    EXPECT_EQ(messages.shown.last(), QStringLiteral("Delete special date entry?"));
    EXPECT_EQ(dates.recordCount(), 2);
    messages.answer = QMessageBox::Yes;
    // The row is selected again so that the second delete meets the same record as the refused
    // one.
    list->listview->SelectRow(dates.recNo() - 1);
    list->DeleteRecord();
    ASSERT_TRUE(form->SaveProfile()) << messages.shown.join(u'|').toStdString();
    EXPECT_EQ(value("select list(SPECIALDATENO) from SPECIALDATE where PROFILE_LINKNO = 400").toString(),
              QStringLiteral("4001"));
}
