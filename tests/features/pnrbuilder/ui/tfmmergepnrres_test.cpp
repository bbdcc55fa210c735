/*
 * Checks the dialog variant that adds the reservations of an invoice to the PNR entries. Each test
 * calls open() with an invoice number, which builds and shows a dialog whose loaders return seeded
 * rules and three bookings. The tests then tick reservations in the main tree, look at the
 * additional tree beside it, and go on to the preview and the clipboard. The list of loaded
 * invoice numbers, shared with the loader, shows how often the invoice was read.
 */
#include "features/pnrbuilder/ui/pnrchecktreemodel.h"
#include "features/pnrbuilder/ui/tfmmergepnrres.h"

#include "pnrbuilderseed.h"
#include "recordingmessagepresenter.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace PnrBuilderSeed;

class TfmMergePNRResTest : public testing::Test
{
protected:
    // Opens a dialog for one invoice; zero stands for a res card without one. The tests call this
    // themselves, and not through SetUp, because each needs another number. A second call replaces
    // the dialog, while the recorded messages and loaded numbers carry over.
    void open(qint64 invoiceNo)
    {
        m_dialog = std::make_unique<TfmMergePNRRes>(nullptr, false);
        m_dialog->SetGdsList({"Amadeus", "Apollo", "Galileo", "Teskar", "Worldspan"}, QStringLiteral("Worldspan"));
        m_dialog->SetCurrentInvoiceNo(invoiceNo);
        m_dialog->SetDataLoader([] {
            PnrBuilderEngine::Inputs inputs = Profile();
            // RM CAT has false as its first flag and lands in the additional tree, already checked
            // by the second. RM BASE is in the main tree but comes unchecked. Teskar has a single
            // rule, so a change of system gives visibly different trees.
            inputs.rules = {
                Rule("Worldspan", "Rescard Invoice", "RM S«SEGMENT NUMBER» «Invoice No.» «Vendor Name»", true, true,
                     "Segment"),
                Rule("Worldspan", "Rescard Invoice", "RM BASE «Reservation Base»", true, false, "Base"),
                Rule("Worldspan", "Rescard Invoice", "RM CAT «Res Travel Category»", false, true, "Category"),
                Rule("Teskar", "Rescard Invoice", "RM TESKAR «Invoice No.»", true, true, "Teskar only"),
            };
            inputs.settings = SettingsOf({{"Worldspan", Settings("WORLDSPAN", "-«Last Name»/«First Name»", false)}});
            inputs.workstationClipboard = [](int) { return QStringLiteral("1"); };
            return inputs;
        });
        m_dialog->SetInvoiceLoader([this](qint64 number, const std::vector<PnrRow> &) {
            // Recording the number before anything else lets a test prove both a single read and
            // no read at all.
            m_loaded << number;
            std::vector<PnrInvoiceBooking> bookings(3);
            const char *vendors[] = {"Sky air", "Harbour hotel", "Quay tours"};
            for (int i = 0; i < 3; ++i) {
                bookings[size_t(i)].invoiceNumber = QStringLiteral("1007");
                bookings[size_t(i)].vendorName = QString::fromLatin1(vendors[i]);
                // The preview shows category 1 as AIR and 10 as MISCELLANEOUS, so the first
                // booking can be told from the other two by its category line.
                bookings[size_t(i)].travelCategory = i == 0 ? 1 : 10;
                bookings[size_t(i)].chargedAs = 2;
                bookings[size_t(i)].noOfPax = 3;
                // Amounts are in hundredths: 10000 is 100.00, and with chargedAs 2 and three
                // passengers the base entry reads 300.00.
                bookings[size_t(i)].totalBase = 10000;
            }
            return bookings;
        });
        m_dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog.get()));
    }

    template<typename T>
    T *child(const char *name) const
    {
        return m_dialog->findChild<T *>(QLatin1String(name));
    }

    PnrCheckTreeModel &tree(const char *name) const
    {
        return *static_cast<PnrCheckTreeModel *>(child<QTreeView>(name)->model());
    }

    // Takes the model as well as the index because these tests work with two trees at once.
    void click(PnrCheckTreeModel &model, const QModelIndex &index) const
    {
        const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        model.setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }

    RecordingMessagePresenter m_messages;
    std::unique_ptr<TfmMergePNRRes> m_dialog;
    QList<qint64> m_loaded;
};

TEST_F(TfmMergePNRResTest, ChecksReservationsAndSendsTheirEntriesNumbered)
{
    open(77);
    QStringList captions;
    for (const QLabel *label : child<QTabWidget>("pcEntries")->findChildren<QLabel *>())
        captions << label->text();
    // Only the two captions this dialog adds are looked for, so the labels of the other trees may
    // change freely.
    EXPECT_TRUE(captions.contains(QStringLiteral("Res Card Invoice Entries")));
    EXPECT_TRUE(captions.contains(QStringLiteral("Additional Res Card Invoice Entries")));

    PnrCheckTreeModel &visible = tree("tvPNRRescard");
    PnrCheckTreeModel &hidden = tree("tvHidRescard");
    ASSERT_EQ(visible.rowCount(), 3);
    // Both trees have a row for each booking, whichever of them its rules fall into. That lets row
    // n stand for the same reservation in both.
    ASSERT_EQ(hidden.rowCount(), 3);
    const QModelIndex first = visible.index(0, 0);
    EXPECT_EQ(first.data().toString(), QStringLiteral("Reservation 1"));
    ASSERT_EQ(visible.rowCount(first), 2);
    // The levels are reservation, rule header and finished entry. Row 1 under the reservation is
    // Base, and the entry is its only child.
    EXPECT_EQ(visible.index(0, 0, visible.index(1, 0, first)).data().toString(), QStringLiteral("RM BASE 300.00"));

    // Reservations 1 and 3: the additional tree follows, the entries that always move come checked.
    click(visible, visible.index(0, 0));
    click(visible, visible.index(2, 0));
    EXPECT_EQ(hidden.index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(hidden.index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(hidden.index(2, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);

    QTest::mouseClick(child<QPushButton>("btnNext"), Qt::LeftButton);
    // Segment numbers count the ticked reservations, not the rows: reservation 3 becomes S2
    // because 2 was left out. RM BASE is missing since it came unchecked. Each reservation's main
    // and additional entries stay together, and vendor names are put in capitals.
    EXPECT_EQ(child<QPlainTextEdit>("mPreview")->toPlainText().split(QLatin1Char('\n')),
              QStringList({"RM S1 1007 SKY AIR#", "RM CAT AIR#", "RM S2 1007 QUAY TOURS#", "RM CAT MISCELLANEOUS"}));
    QDir().mkpath(QStringLiteral(KV_SHOTS_DIR));
    m_dialog->grab().save(QStringLiteral(KV_SHOTS_DIR "/merge_pnr_res_preview.png"));
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Cleared before the watch is connected, so the first text recorded comes from the send and
    // not from this call.
    clipboard->clear();
    QStringList held;
    const QMetaObject::Connection watch =
        QObject::connect(clipboard, &QClipboard::dataChanged, [&held, clipboard] { held << clipboard->text(); });
    QTest::mouseClick(child<QPushButton>("btnSendToPNR"), Qt::LeftButton);
    // The watch writes into a local list, so it must be gone before the test ends.
    QObject::disconnect(watch);
    EXPECT_EQ(m_messages.informations, QStringList({"PNR Information is ready for pasting."}));
    // Held for pasting while the agent reads the message, off the clipboard once she answers.
    ASSERT_FALSE(held.isEmpty());
    // The first change must already hold the entries. Looking at the clipboard only after the
    // click would miss them, as it is empty again by then.
    EXPECT_TRUE(held.first().startsWith(QStringLiteral("RM S1 1007 SKY AIR#"))) << held.first().toStdString();
    EXPECT_EQ(clipboard->text(), QString());
    EXPECT_TRUE(m_dialog->PNRSent());
    EXPECT_EQ(m_loaded, QList<qint64>({77}));
}

TEST_F(TfmMergePNRResTest, AResCardWithoutInvoiceShowsEmptyInvoiceTreesOnEverySystem)
{
    open(0);
    EXPECT_EQ(tree("tvPNRRescard").rowCount(), 0);
    EXPECT_EQ(tree("tvHidRescard").rowCount(), 0);
    child<QComboBox>("cbCRS")->setCurrentText(QStringLiteral("Teskar"));
    EXPECT_EQ(tree("tvPNRRescard").rowCount(), 0);
    // Without an invoice number the loader is not called, neither on opening nor on the change of
    // system.
    EXPECT_TRUE(m_loaded.isEmpty());
}

TEST_F(TfmMergePNRResTest, AChangeOfSystemRebuildsTheInvoiceTreesFromItsRules)
{
    open(5);
    child<QComboBox>("cbCRS")->setCurrentText(QStringLiteral("Teskar"));
    PnrCheckTreeModel &visible = tree("tvPNRRescard");
    ASSERT_EQ(visible.rowCount(), 3);
    const QModelIndex rule = visible.index(0, 0, visible.index(0, 0));
    EXPECT_EQ(rule.data().toString(), QStringLiteral("Teskar only"));
    EXPECT_EQ(visible.index(0, 0, rule).data().toString(), QStringLiteral("RM TESKAR 1007"));
    PnrCheckTreeModel &hidden = tree("tvHidRescard");
    ASSERT_EQ(hidden.rowCount(), 3);
    // The Teskar rule belongs to the main tree, so the additional tree keeps its three
    // reservations with nothing under them.
    EXPECT_EQ(hidden.rowCount(hidden.index(0, 0)), 0);
    // The invoice is read once for the dialog.
    EXPECT_EQ(m_loaded, QList<qint64>({5}));
}

TEST_F(TfmMergePNRResTest, LongWorldspanEntriesGoInPortionsUntilTheAgentCancels)
{
    // Each line is padded to 97 characters and closed with #, which makes 98. The 25 lines come to
    // 2450 characters plus 24 line breaks, enough for three portions.
    QStringList lines;
    for (int i = 0; i < 25; ++i)
        lines << QStringLiteral("RM %1").arg(i, 2, 10, QLatin1Char('0')).leftJustified(97, QLatin1Char('X')) + u'#';
    // Yes to each question leads through all three portions; No to the first ends the sending
    // after one question.
    const struct
    {
        QMessageBox::StandardButton answer;
        QStringList questions;
    } cases[] = {
        {QMessageBox::Yes,
         {"1 of 3 of the PNR Information is ready for pasting.", "2 of 3 of the PNR Information is ready for pasting.",
          "3 of 3 of the PNR Information is ready for pasting."}},
        {QMessageBox::No, {"1 of 3 of the PNR Information is ready for pasting."}},
    };
    for (const auto &c : cases) {
        open(9);
        // The recorder serves both rounds, so the questions of the first must go before the second
        // is compared.
        m_messages.questions.clear();
        m_messages.answer = c.answer;
        // The preview page is opened first because going there fills the edit field; text typed
        // earlier would be lost.
        QTest::mouseClick(child<QPushButton>("btnNext"), Qt::LeftButton);
        // The agent's preview as she typed it goes out.
        child<QPlainTextEdit>("mPreview")->setPlainText(lines.join(QLatin1Char('\n')));
        QTest::mouseClick(child<QPushButton>("btnSendToPNR"), Qt::LeftButton);
        EXPECT_EQ(m_messages.questions, c.questions);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString()) << "the portions leave the clipboard";
        // Holds for the round answered No too: stopping after the first portion still counts as
        // sent.
        EXPECT_TRUE(m_dialog->PNRSent());
    }
}
