/*
 * Seeds CHANGELOG rows with SQL, opens the res card window on its edit history tab and compares
 * the listed rows as plain text. The rows must be in the table before the window opens, because
 * the first comparison reads what the tab loaded then. A later row is picked up through a save,
 * which makes the same tab object read again.
 */
#include "features/rescards/ui/tfrresedithistory.h"

#include "rescardwindowfixture.h"

#include "ui/cdslistview.h"
#include "util/stringfuncs.h"

#include <QAction>
#include <QLocale>
#include <QPushButton>

#include <gtest/gtest.h>

class ResEditHistoryTab : public RescardWindowFixture
{
protected:
    // The values go into the statement as plain text, so they must not hold a single quote. The
    // description is the last parameter but fills '%4', ahead of the field name in '%5'.
    static void logRow(qint64 agency, const char *table, qint64 recNo, const char *stamp, const char *field,
                       const char *oldValue, const char *newValue, const char *description)
    {
        run(QStringLiteral("insert into CHANGELOG (TABLENAME, TIME_STAMP, LOGACTION, RECNO, DESCRIPTION, FIELDNAME, "
                           "OLDVALUE, NEWVALUE, USERID, AGENCY_LINKNO) values ('%1', '%2', 'Update', %3, '%4', '%5', "
                           "'%6', '%7', 'AMY', %8)")
                .arg(QLatin1String(table), QLatin1String(stamp))
                .arg(recNo)
                .arg(QLatin1String(description), QLatin1String(field), QLatin1String(oldValue),
                     QLatin1String(newValue))
                .arg(agency));
    }

    /// Every listed row in list order, as "field | old | new | description".
    static QStringList rowsShown(TfrResEditHistory &tab)
    {
        // The field names drive the outer loop, so the cells come out in that order wherever the
        // list puts its columns. A field without a column adds no cell and makes the line shorter.
        QStringList lines;
        const TCDSListColumns &columns = tab.listview->QueryColFields();
        for (int row = 0; row < tab.listview->ItemCount(); ++row) {
            QStringList cells;
            for (const char *field : {"FIELDNAME", "OLDVALUE", "NEWVALUE", "DESCRIPTION"})
                for (int i = 0; i < columns.Count(); ++i)
                    if (columns.Items(i).FieldName() == QLatin1String(field))
                        cells << tab.listview->model()->index(row, i).data().toString();
            lines << cells.join(" | ");
        }
        return lines;
    }
};

TEST_F(ResEditHistoryTab, lists_the_res_cards_own_rows_of_the_agency_newest_first_in_words)
{
    const qint64 no = savedRescard();
    const QString start = QLocale().toString(QDate(2027, 3, 1), StringFuncs::ShortDateFormat());
    // Drops what was logged for this res card so far, so that the count of 5 below is the four
    // seeded rows plus the view logged at opening.
    run(QStringLiteral("delete from CHANGELOG where TABLENAME = 'RESCARD' and RECNO = %1").arg(no));
    logRow(1, "RESCARD", no, "2027-03-02 10:00:00", "CREATEAGENT_LINKNO", "", "300", "");
    logRow(1, "RESCARD", no, "2027-03-02 10:01:00", "STATUS", "0", "2", "");
    logRow(1, "RESCARD", no, "2027-03-02 10:02:00", "TRIPSTARTDATE", "", "2027-03-01", "");
    logRow(1, "RESCARD", no, "2027-03-02 10:03:00", "PAY1TAMT", "45000", "50000", "Passenger SMITH and Passenger JONES");
    // This row and the next two each miss by one key: record number, table or agency. Their stamps
    // are the newest, so a row let through by mistake would push the expected four down.
    logRow(1, "RESCARD", no + 1000, "2027-03-02 10:04:00", "STATUS", "0", "1", "another res card");
    logRow(1, "RESCARDRESERVATION", no, "2027-03-02 10:05:00", "STATUS", "0", "1", "a reservation");
    logRow(2, "RESCARD", no, "2027-03-02 10:06:00", "STATUS", "0", "1", "another agency");
    TfmRescard *form = open(no);
    form->pcRescard->setCurrentIndex(int(TfmRescard::Tab::EditHistory));
    TfrResEditHistory *tab = form->EditHistoryTab();
    ASSERT_NE(tab, nullptr);

    // Opening the res card logged a view too: it is older than the seeded entries and lists last.
    EXPECT_EQ(rowsShown(*tab).mid(0, 4), (QStringList{
                                   "DEPOSITAMT | 45000 | 50000 | Traveler SMITH and Traveler JONES",
                                   "TRIPSTARTDATE |  | " + start + " | ",
                                   "STATUS | Active | Cancelled | ",
                                   "CREATEAGENT_LINKNO |  | AGENT/AMY | ",
                               }));
    EXPECT_EQ(tab->listview->ItemCount(), 5) << "no other res card's, table's or agency's entries";
    EXPECT_FALSE(tab->miAdd->isVisible());
    EXPECT_FALSE(tab->miModify->isVisible());
    EXPECT_FALSE(tab->miDelete->isVisible());
    EXPECT_FALSE(tab->btnPrintHistory->isEnabled()) << "no report window registered";

    // A save logs again; the tab reads the history anew.
    logRow(1, "RESCARD", no, "2027-03-02 11:00:00", "STATUS", "2", "0", "");
    form->edTripName->setText("AUTUMN IN ROME");
    form->SetRecordChanged(true);
    ASSERT_TRUE(form->ApplyAndRefresh());
    // The new row's 11:00 stamp beats the seeded 10:03, so it lists first. With an empty list
    // value(0) yields an empty string, and the check fails without a crash.
    EXPECT_EQ(rowsShown(*tab).value(0), "STATUS | Cancelled | Active | ");
}
