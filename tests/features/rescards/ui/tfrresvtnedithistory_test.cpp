/*
 * Checks the edit-history tab of a reservation: which change-log rows it lists, how it words them,
 * how it prints and how it keeps its column widths. Tests write rows straight into CHANGELOG
 * before the window opens, and rowsShown() reads the list back as sorted text. For printing, a
 * recording opener takes the place of the report, and a timer answers the options dialog from
 * inside its own event loop.
 */
#include "reservationfixture.h"

#include "features/reference/client/tdmchangelogclient.h"
#include "features/rescards/ui/tfmedithistoption.h"
#include "features/rescards/ui/tfrresvtnedithistory.h"
#include "ui/cdslistview.h"
#include "ui/currentviewreport.h"
#include "util/ksenvironment.h"
#include "common/settingssandbox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Records each preview instead of showing a report window.
class RecordingReportOpener final : public CurrentViewReportOpener
{
public:
    // The opener that was registered before is kept and put back by the destructor, so the
    // replacement lasts as long as the object.
    RecordingReportOpener() : m_previous(SetInstance(this)) {}
    ~RecordingReportOpener() override { SetInstance(m_previous); }
    void PreviewList(QWidget *, TCDSListView *list, const CurrentViewReportOptions &options) override
    {
        // The options and the row count are turned into text at once. arg() writes a bool as 1 or
        // 0, which gives strings such as "landscape=1 fit=0 rows=1".
        previews << QStringLiteral("%1 landscape=%2 fit=%3 rows=%4")
                        .arg(options.title)
                        .arg(options.landscape)
                        .arg(options.fitToPageWidth)
                        .arg(list->ItemCount());
    }
    QStringList previews;

private:
    CurrentViewReportOpener *m_previous;
};

// Answers the next options dialog with act. It must be called before the click that opens the
// dialog, because that click does not return until the dialog is closed. Each call serves one
// dialog.
void onOptionsDialog(std::function<void(TfmEditHistOption *)> act)
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act = std::move(act)] {
        // Polls until the active modal widget is the options dialog and is visible. Any other
        // widget makes the cast return null, and the timer simply tries again.
        auto *dialog = qobject_cast<TfmEditHistOption *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped before act runs, so a further timeout cannot answer the dialog twice. The timer
        // is released with deleteLater() because this code is running from its own signal.
        timer->stop();
        timer->deleteLater();
        act(dialog);
    });
    timer->start();
}

} // namespace

class EditHistoryTest : public ReservationFixture
{
protected:
    // Writes one 'Update' entry by user ANNA. The texts are placed between single quotes in the
    // statement, so callers pass texts without an apostrophe.
    static void logRow(qint64 agency, const char *table, qint64 recNo, const char *stamp, const char *field,
                       const char *oldValue, const char *newValue, const char *description)
    {
        // Each arg() call fills the lowest markers still open: table and stamp take %1 and %2,
        // recNo %3, the four texts %4 to %7 and agency %8. The order of the texts therefore
        // follows the column list, description first.
        run(QStringLiteral("insert into CHANGELOG (TABLENAME, TIME_STAMP, LOGACTION, RECNO, DESCRIPTION, FIELDNAME, "
                           "OLDVALUE, NEWVALUE, USERID, AGENCY_LINKNO) values ('%1', '%2', 'Update', %3, '%4', '%5', "
                           "'%6', '%7', 'ANNA', %8)")
                .arg(QLatin1String(table), QLatin1String(stamp))
                .arg(recNo)
                .arg(QLatin1String(description), QLatin1String(field), QLatin1String(oldValue),
                     QLatin1String(newValue))
                .arg(agency));
    }

    /// The visible texts of every row, one line per row, cells joined by " | ".
    QStringList rowsShown(TfrResvtnEditHistory &frame)
    {
        QStringList lines;
        DataSet &rows = *frame.GetDataSet();
        for (int row = 0; row < frame.listview->ItemCount(); ++row) {
            // GetFieldText() is given a column but no row, so the dataset is moved to the row
            // first. Record numbers start at 1, list rows at 0.
            rows.setRecNo(row + 1);
            QStringList cells;
            for (const char *field : {"FIELDNAME", "OLDVALUE", "NEWVALUE", "DESCRIPTION"}) {
                const TCDSListColumns &columns = frame.listview->QueryColFields();
                // Columns are searched by field name, which keeps the cells in a fixed order
                // however the list arranges its columns.
                for (int i = 0; i < columns.Count(); ++i) {
                    if (columns.Items(i).FieldName() == QLatin1String(field)) {
                        QString text;
                        frame.GetFieldText(i, text);
                        cells << text;
                    }
                }
            }
            lines << cells.join(" | ");
        }
        // The entries in the first test share one time stamp, so the texts are sorted to make the
        // comparison independent of the order shown.
        lines.sort();
        return lines;
    }
};

TEST_F(EditHistoryTest, lists_only_the_own_reservations_rows_of_the_agency_made_readable)
{
    const char *stamp = "2027-03-02 10:00:00";
    // The first five entries belong to the reservation. The last three each differ in one respect,
    // the record number, the table or the agency, and must not be listed.
    logRow(1, "RESCARDRESERVATION", reservationNo, stamp, "PAY1TAMT", "45000", "50000", "Passenger SMITH; passenger");
    logRow(1, "RESCARDRESERVATION", reservationNo, stamp, "RESCONFSTATUS_LINKNO", "1", "2", "");
    logRow(1, "RESCARDRESERVATION", reservationNo, stamp, "VENDOR_LINKNO", "201", "200", "");
    logRow(1, "RESCARDRESERVATION", reservationNo, stamp, "PAY1PAYMETHOD_LINKNO", "1", "3", "");
    logRow(1, "RESCARDRESERVATION", reservationNo, stamp, "PAY1CHECKCCNO", "", "1234", "");
    logRow(1, "RESCARDRESERVATION", reservationNo + 1000, stamp, "PAY1TAMT", "1", "2", "another reservation");
    logRow(1, "RESCARD", reservationNo, stamp, "PAY1TAMT", "1", "2", "another table");
    logRow(2, "RESCARDRESERVATION", reservationNo, stamp, "PAY1TAMT", "1", "2", "another agency");
    openExisting();
    QTabWidget *tabs = window->pcReservation();
    const int tab = tabs->indexOf(tabs->findChild<QWidget *>("tsEditHist"));
    ASSERT_TRUE(tabs->isTabEnabled(tab));

    tabs->setCurrentIndex(tab);
    TfrResvtnEditHistory *frame = window->frEditHistory();

    // Amounts are stored in hundredths, so 45000 shows as 450.00, and link numbers show as names,
    // such as 201 as NORATE TOURS. The PAY1 fields get DEPOSIT names. In the description the
    // capitalised "Passenger" becomes "Traveler", while the lower-case word stays.
    EXPECT_EQ(rowsShown(*frame), (QStringList{
                                     "DEPOSITAMT | 450.00 | 500.00 | Traveler SMITH; passenger",
                                     "DEPOSITCHECKCCNO |  | 1234 | ",
                                     "DEPOSITFOP | Cash | Credit Card | ",
                                     "RESCONFSTATUS_LINKNO | Quoted | Confirmed | ",
                                     "VENDOR_LINKNO | NORATE TOURS | GRAND HOTEL | ",
                                 }));
    // No report opener is installed in this test, and the button is off although rows are listed.
    // The print test installs one and finds it on.
    EXPECT_FALSE(frame->btnPrintHistory->isEnabled());
    EXPECT_FALSE(frame->miAdd->isVisible());
}

TEST_F(EditHistoryTest, the_change_log_module_reads_res_card_histories_only)
{
    // A matching PROFILE entry exists, so the exception expected below comes from the table name
    // and not from an empty result.
    logRow(1, "PROFILE", 10, "2027-03-02 10:00:00", "NAME", "OLD", "NEW", "");
    logRow(1, "RESCARDRESERVATION", reservationNo, "2027-03-02 10:00:00", "PAY1TAMT", "1", "2", "");
    const auto module = CreateClientDM<TdmChangeLogClient>(m_factory->dmDBConnection());
    module->RunChangeLogQuery(reservationNo, QStringLiteral("RESCARDRESERVATION"));
    EXPECT_EQ(module->GetMainQueryDataset().recordCount(), 1);
    // A profile's history carries its data: it is read through the history query and the profile's right.
    EXPECT_THROW(module->RunChangeLogQuery(10, QStringLiteral("PROFILE")), std::exception);
}

TEST_F(EditHistoryTest, a_new_reservation_shows_an_empty_history)
{
    openNew();
    TfrResvtnEditHistory *frame = window->frEditHistory();
    EXPECT_EQ(frame->listview->ItemCount(), 0);
}

TEST_F(EditHistoryTest, print_asks_for_the_layout_and_hands_the_list_to_the_registered_report)
{
    logRow(1, "RESCARDRESERVATION", reservationNo, "2027-03-02 10:00:00", "PAY1TAMT", "1", "2", "");
    // Installed before the window opens, so that the print button is enabled on this page.
    RecordingReportOpener reports;
    openExisting();
    TfrResvtnEditHistory *frame = window->frEditHistory();
    ASSERT_TRUE(frame->btnPrintHistory->isEnabled());

    // The first round cancels the dialog, and no preview may follow.
    onOptionsDialog([](TfmEditHistOption *options) { options->bCancel->click(); });
    frame->btnPrintHistory->click();
    EXPECT_TRUE(reports.previews.isEmpty());

    QStringList orientations;
    // Registered anew, since the first handler ended with its dialog. Index 1 is Landscape, and
    // with the fit box cleared the preview must report landscape=1 and fit=0.
    onOptionsDialog([&](TfmEditHistOption *options) {
        for (int i = 0; i < options->cbOrientation->count(); ++i)
            orientations << options->cbOrientation->itemText(i);
        options->cbOrientation->setCurrentIndex(1);
        options->cbFitToPage->setChecked(false);
        options->bOK->click();
    });
    frame->btnPrintHistory->click();
    EXPECT_EQ(orientations, (QStringList{"Portrait", "Landscape"}));
    EXPECT_EQ(reports.previews, QStringList{"Reservation Edit History Report landscape=1 fit=0 rows=1"});
}

TEST_F(EditHistoryTest, the_column_layout_is_kept_per_login)
{
    SettingsSandbox sandbox;
    // Opens the window under a login, returns the width it finds and, for a positive newWidth,
    // leaves a new one behind. The width is read before it is changed, so the result is what an
    // earlier run stored.
    auto widthOfDateColumn = [this](const char *login, int newWidth) {
        TKSEnvironment environment;
        environment.SetLoginName(QString::fromLatin1(login));
        context.environment = &environment;
        openExisting();
        TfrResvtnEditHistory *frame = window->frEditHistory();
        const int width = frame->listview->VisibleColumnWidth(1);
        if (newWidth > 0)
            frame->listview->setColumnWidth(1, newWidth);
        window->close();
        // Deleted at once, because the window's context points at the local environment, which
        // ends with this call.
        delete window.data();
        context.environment = nullptr;
        return width;
    };

    // The order matters: ANNA starts at 208 and leaves 300, then finds 300 again. BOB still gets
    // 208, so the width did not leak to another login.
    EXPECT_EQ(widthOfDateColumn("ANNA", 300), 208);
    EXPECT_EQ(widthOfDateColumn("ANNA", 0), 300);
    EXPECT_EQ(widthOfDateColumn("BOB", 0), 208);
}
