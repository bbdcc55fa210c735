/*
 * Runs the PNR builder dialog through its real widgets and compares what it shows and hands over.
 * The fixture gives the dialog a list of systems, a loader that returns seeded rules and settings,
 * and a lookup for full card numbers, and then shows it. The tests tick tree nodes through the
 * models, press the buttons that lead from the entry page to the preview, and read the preview
 * text. One test follows ticks, reordering and a change of system; the other edits the preview and
 * sends it, first without a terminal and then with one.
 */
#include "features/pnrbuilder/ui/pnrchecktreemodel.h"
#include "features/pnrbuilder/ui/tfmmergepnr.h"

#include "mergepnrtestsupport.h"
#include "pnrbuilderseed.h"
#include "recordingmessagepresenter.h"

#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace PnrBuilderSeed;

class TfmMergePNRTest : public testing::Test
{
protected:
    using Engine = PnrBuilderEngine;

    void SetUp() override
    {
        // The lists and loaders are set before show(), so the dialog has its data sources by the
        // time it is on screen. If the ASSERT below fails, gtest skips the test body.
        m_dialog = std::make_unique<TfmMergePNR>(nullptr, false);
        m_dialog->SetGdsList({"Amadeus", "Apollo", "Galileo", "Teskar", "Worldspan"}, QStringLiteral("Teskar"));
        m_dialog->SetDataLoader([this] {
            Engine::Inputs inputs = Profile();
            // The first flag picks the tree: true puts a rule under the main entries, false under
            // the additional ones. The second decides whether the rule arrives checked. Docs has
            // true, true and comes checked under a ticked traveler; Remark has true, false and
            // comes unchecked.
            inputs.rules = {
                Rule("Teskar", "Traveler Miscellaneous Rules", "SSR DOCS «Passport No.»(NAME FIELD POS)", true, true, "Docs"),
                Rule("Teskar", "Traveler Miscellaneous Rules", "RM TRV «First Name»", true, false, "Remark"),
                Rule("Teskar", "Miscellaneous", "RM*«Group»", true, true, "Marketing"),
                Rule("Teskar", "Credit Card", "FP«Code»«Number»/«Expiration»", true, true, "Cards"),
                Rule("Teskar", "Phone", "9«Country Code»«Area Code»«Prefix/Suffix»", false, false, "Phones"),
                Rule("Amadeus", "Credit Card", "FP CC«Code»«Number»/«Expiration»", true, true, "Cards"),
                Rule("Amadeus", "Miscellaneous", "RM «Group»", true, true, "Marketing"),
                Rule("Apollo", "Credit Card", "FOP:«Code»«Number»/D«Expiration»", true, true, "Cards"),
                Rule("Apollo", "Miscellaneous", "NP.«Group»", true, true, "Marketing"),
            };
            inputs.settings = SettingsOf({{"Teskar", Settings("TESKAR", "-«Last Name»/«First Name»", true)},
                                          {"Amadeus", Settings("AMADEUS", "NM1«Last Name»/«First Name»", false)}});
            // Apollo goes to its terminal, the others through the clipboard.
            inputs.workstationClipboard = [](int code) { return code == 1 ? QStringLiteral("0") : QStringLiteral("1"); };
            return inputs;
        });
        // Both numbers shorten to the same 54-XXXX-1111, so only the digits after 54 tell whether
        // a card line got its own number: 12 for record 501, 99 for the other. Each request is
        // recorded in m_asked to count the lookups.
        m_dialog->SetFullCardNumber([this](const CreditCardInfo &card) {
            m_asked << card.cardRecNo;
            return card.cardRecNo == 501 ? QStringLiteral("5412000000001111") : QStringLiteral("5499000000001111");
        });
        m_dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog.get()));
    }

    template<typename T>
    T *child(const char *name) const
    {
        // Qt returns null unless a child has both this type and this object name. Callers use the
        // result at once, so a widget renamed in the dialog has to be renamed in the tests too.
        return m_dialog->findChild<T *>(QLatin1String(name));
    }

    PnrCheckTreeModel &model(Engine::TreeId id) const
    {
        // The cast is unchecked and holds as long as the view works directly on a
        // PnrCheckTreeModel, with no proxy model between them.
        return *static_cast<PnrCheckTreeModel *>(m_dialog->TreeView(id)->model());
    }

    // Finds the first top-level row with this text, or an invalid index if there is none. Nodes
    // are looked up again by text after a reorder because a kept row number may then mean another
    // traveler.
    QModelIndex root(Engine::TreeId id, const char *text) const
    {
        PnrCheckTreeModel &tree = model(id);
        for (int row = 0; row < tree.rowCount(); ++row) {
            if (tree.index(row, 0).data().toString() == QLatin1String(text))
                return tree.index(row, 0);
        }
        return {};
    }

    /// A click on a node's check box, as the view passes it on.
    void click(Engine::TreeId id, const QModelIndex &index) const
    {
        // Anything other than Checked, a partial check included, turns into Checked.
        const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        model(id).setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }

    void shot(const char *name) const
    {
        // The folder has to exist before save() can write into it. KV_SHOTS_DIR must be a string
        // literal, as it is joined to another literal below. Neither result is tested, so a
        // missing picture fails no test.
        QDir().mkpath(QStringLiteral(KV_SHOTS_DIR));
        m_dialog->grab().save(QStringLiteral(KV_SHOTS_DIR "/%1.png").arg(QLatin1String(name)));
    }

    // Declared ahead of the dialog and therefore destroyed after it.
    RecordingMessagePresenter m_messages;
    std::unique_ptr<TfmMergePNR> m_dialog;
    QList<qint64> m_asked;
};

TEST_F(TfmMergePNRTest, TheBuilderShowsItsTreesChecksTravelersAndPreviews)
{
    EXPECT_EQ(m_dialog->windowTitle(), QStringLiteral("PNR Builder"));
    EXPECT_EQ(child<QLabel>("lblConnectTo")->text(), QStringLiteral("Connect To:"));
    auto *pages = child<QTabWidget>("pcEntries");
    EXPECT_EQ(pages->tabText(0), QStringLiteral("PNR Entries"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("Additional Entries"));
    QStringList captions;
    for (const QLabel *label : pages->findChildren<QLabel *>())
        captions << label->text();
    // Sorting makes the comparison independent of the order in which the labels were created.
    captions.sort();
    EXPECT_EQ(captions, QStringList({"Additional Agent Entries", "Additional Branch Entries", "Additional Profile Entries",
                                     "Additional Traveler Entries", "Agent Entries", "Branch Entries", "Profile Entries",
                                     "Traveler Entries"}));
    EXPECT_FALSE(child<QPushButton>("btnPrev")->isVisible());

    // Checking a traveler adds its entries with those that always move checked.
    const QModelIndex tom = root(Engine::PNRPassenger, "SMITH/TOM");
    ASSERT_TRUE(tom.isValid());
    click(Engine::PNRPassenger, tom);
    PnrCheckTreeModel &travelers = model(Engine::PNRPassenger);
    // The traveler's rule headers appear when it is ticked; an unticked traveler has no children,
    // as the end of this test shows.
    ASSERT_EQ(travelers.rowCount(tom), 2);
    const QModelIndex docs = travelers.index(0, 0, tom);
    const QModelIndex remark = travelers.index(1, 0, tom);
    EXPECT_EQ(docs.data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(remark.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_TRUE(m_dialog->TreeView(Engine::PNRPassenger)->isExpanded(tom));
    // Unchecking the last entry under a header unchecks the header.
    click(Engine::PNRPassenger, travelers.index(0, 0, docs));
    EXPECT_EQ(docs.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // Docs and Remark are now both unchecked, yet the traveler stays checked: the rule that clears
    // a header does not climb to the traveler above it.
    EXPECT_EQ(tom.data(Qt::CheckStateRole).toInt(), Qt::Checked);
    // Docs is ticked again because the preview below expects an SSR DOCS line for each of the
    // three travelers.
    click(Engine::PNRPassenger, docs);
    click(Engine::PNRPassenger, root(Engine::PNRPassenger, "OBRIEN/SEAN"));
    click(Engine::PNRPassenger, root(Engine::PNRPassenger, "OBRIEN/MAEVE"));
    shot("pnr_builder_entries");

    // Dragging the third traveler onto the first reorders the names.
    QTreeView *view = m_dialog->TreeView(Engine::PNRPassenger);
    // The events built below carry only the byte x, which names no row. The current index is what
    // marks SMITH/TOM as the traveler being dragged.
    view->setCurrentIndex(root(Engine::PNRPassenger, "SMITH/TOM"));
    const QPoint target = view->visualRect(root(Engine::PNRPassenger, "OBRIEN/MAEVE")).center();
    QMimeData data;
    data.setData(travelers.mimeTypes().value(0), QByteArray("x"));
    // Enter, move and drop are sent in the order of a real drag, since the view settles the drop
    // position while the drag moves. They go to the viewport because visualRect() gives viewport
    // coordinates. The events only point to the mime data, so it has to outlive them.
    QDragEnterEvent enter(target, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &enter);
    QDragMoveEvent move(target, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &move);
    QDropEvent drop(target, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &drop);
    EXPECT_EQ(travelers.index(0, 0).data().toString(), QStringLiteral("SMITH/TOM"));
    // Moving the row must not collapse it: the entries ticked under the traveler stay in view.
    EXPECT_TRUE(view->isExpanded(root(Engine::PNRPassenger, "SMITH/TOM")));

    QTest::mouseClick(child<QPushButton>("btnNext"), Qt::LeftButton);
    EXPECT_EQ(child<QStackedWidget>("pcMain")->currentWidget()->objectName(), QStringLiteral("tabStep2"));
    EXPECT_EQ(child<QLabel>("lblPreview")->text(), QStringLiteral("PNR Preview"));
    // Teskar through the clipboard: one line joined by the end-item character.
    EXPECT_EQ(child<QPlainTextEdit>("mPreview")->toPlainText().split(QLatin1Char('\n')),
              QStringList({"-SMITH/TOM§", "-OBRIEN/MAEVE/SEAN§", "SSR DOCS P13-1.1§", "SSR DOCS P11-2.2§",
                           "SSR DOCS P12-2.1§", "FPCA54-XXXX-1111/01/27§", "FPVI54-XXXX-1111/06/28(CARD 2)§",
                           "RM*GOLF§", "RM*SKI§", "RM*WINE"}));
    EXPECT_TRUE(child<QPushButton>("btnPrev")->isVisible());
    EXPECT_FALSE(child<QPushButton>("btnNext")->isVisible());
    shot("pnr_builder_preview");
    QTest::mouseClick(child<QPushButton>("btnPrev"), Qt::LeftButton);
    EXPECT_EQ(child<QStackedWidget>("pcMain")->currentWidget()->objectName(), QStringLiteral("tabStep1"));

    // Another system rebuilds every tree without the checks.
    child<QComboBox>("cbCRS")->setCurrentText(QStringLiteral("Amadeus"));
    // The reference taken before the change is still used here, so the dialog must refill the same
    // model object and not put a new one in the view.
    EXPECT_EQ(travelers.index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(travelers.rowCount(travelers.index(0, 0)), 0);
    EXPECT_EQ(model(Engine::PNRProfile).index(0, 0).data().toString(), QStringLiteral("Cards"));
}

TEST_F(TfmMergePNRTest, SendToPNRHandsOverTheEditedPreviewWithFullCardNumbers)
{
    child<QComboBox>("cbCRS")->setCurrentText(QStringLiteral("Apollo"));
    QTest::mouseClick(child<QPushButton>("btnNext"), Qt::LeftButton);
    auto *preview = child<QPlainTextEdit>("mPreview");
    // Apollo goes to the terminal, so its lines have no joining character. The expiration follows
    // the system as well: 0127 here, 01/27 in the Teskar preview.
    EXPECT_EQ(preview->toPlainText(), QStringLiteral("FOP:CA54-XXXX-1111/D0127\nFOP:VI54-XXXX-1111/D0628(CARD 2)\n"
                                                     "NP.GOLF\nNP.SKI\nNP.WINE"));
    // Changing one line shows that sending takes the text from the edit field and does not build
    // the entries anew.
    preview->setPlainText(preview->toPlainText().replace(QStringLiteral("NP.SKI"), QStringLiteral("NP.SNOW")));
    QTest::mouseClick(child<QPushButton>("btnSendToPNR"), Qt::LeftButton);
    // This platform has no Apollo/Galileo desktop: the dialog stays open with the entries for another try.
    EXPECT_FALSE(m_dialog->PNRSent());
    EXPECT_EQ(m_messages.shown, QStringList({"Apollo/Galileo desktop is not available on this platform."}));
    // The kept lines still have the shortened card numbers, but the (CARD 2) note, which is only
    // for the agent's eyes, is gone from the second card line.
    EXPECT_EQ(m_dialog->SentLines(), QStringList({"FOP:CA54-XXXX-1111/D0127", "FOP:VI54-XXXX-1111/D0628",
                                                  "NP.GOLF", "NP.SNOW", "NP.WINE"}));
    // A failed try must not leave full card numbers behind in the dialog.
    EXPECT_EQ(HeldFullCardNumbers(*m_dialog), QStringList());

    // With a terminal each card line gets its own number, once per card; the agent's edit goes as typed.
    QStringList pokes;
    // The factory is shared by the whole process and captures the local list by reference. It is
    // therefore reset right after the click, before the list goes out of scope or another test
    // runs.
    TerminalDde::Current() = [&pokes] { return std::make_unique<AcceptingTerminal>(pokes); };
    // Requests made during the first try are dropped, so the list checked below counts the second
    // try alone.
    m_asked.clear();
    QTest::mouseClick(child<QPushButton>("btnSendToPNR"), Qt::LeftButton);
    TerminalDde::Current() = {};
    // The pokes are joined because the test checks which entries arrive, not how they are divided
    // among pokes.
    const QString handed = pokes.join(u'|');
    for (const char *entry : {"FOP:CA5412000000001111/D0127", "FOP:VI5499000000001111/D0628", "NP.SNOW"}) {
        EXPECT_TRUE(handed.contains(QLatin1String(entry))) << entry << " in " << handed.toStdString();
    }
    EXPECT_EQ(m_asked, QList<qint64>({501, 502}));
    EXPECT_TRUE(m_dialog->PNRSent());
    EXPECT_EQ(HeldFullCardNumbers(*m_dialog), QStringList());
}
