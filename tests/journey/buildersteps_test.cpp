// The PNR builder in an agent's day: from the client found in the Profile Manager, Merge To > PNR builds
// her entries for Apollo, shows the preview and sends it to the terminal, which this workstation lacks:
// the dialog says so and keeps the entries until the agent cancels.

#include "agentsday.h"

#include "util/ksenvironment.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeView>

using namespace journey;

namespace {

// Apollo's name format, entry order and rules, as the administrator keeps them in the rule editor.
void setUpApolloRules()
{
    execute(QStringLiteral("update PNRSETTING set PASSNAMEFORMAT = :FORMAT, ONETRANSMISSION = 'F' where CRS = 'Apollo'"),
            {{QStringLiteral("FORMAT"), QStringLiteral("N:\u00ABLast Name\u00BB/\u00ABFirst Name\u00BB")}});
    // Clearing the two numbers first lets the setup run again on a database that still holds them
    // from an earlier run.
    execute(QStringLiteral("delete from PNRRULE where PNRRULENO in (9901, 9902)"));
    const std::tuple<int, const char *, const char *, const char *> rules[] = {
        {9901, "Traveler Miscellaneous Rules", "Traveler remark", "SI.\u00ABFirst Name\u00BB(NAME FIELD POS)"},
        {9902, "Profile Mixed Fields", "Client name", "NP.CLIENT \u00ABLast Name\u00BB"},
    };
    // The bindings follow the tuple's order. The rule texts are narrow strings with guillemets in
    // them, hence fromUtf8 below: read as Latin-1, each guillemet would become two characters.
    for (const auto &[number, group, description, rule] : rules) {
        execute(QStringLiteral("insert into PNRRULE (PNRRULENO, CRS, FIELDGROUP, DESCRIPTION, ALWAYSMOVE, DISPLAYONSCREEN, "
                               "TRANSLATEFORMAT, RULE) values (:NO, 'Apollo', :GRP, :DESCR, 'T', 'T', 'N', :RULE)"),
                {{QStringLiteral("NO"), number},
                 {QStringLiteral("GRP"), QString::fromUtf8(group)},
                 {QStringLiteral("DESCR"), QString::fromUtf8(description)},
                 {QStringLiteral("RULE"), QString::fromUtf8(rule)}});
    }
}

// The root of `tree` showing `text`.
QModelIndex rootShowing(const QTreeView *tree, const QString &text)
{
    // Only top-level rows are searched, by the exact text of column 0, and the first match wins.
    const QAbstractItemModel *model = tree->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toString() == text)
            return model->index(row, 0);
    }
    // An invalid index reads as empty data, so a missing row shows up as a failed comparison in
    // the test.
    return {};
}

// A click on the check box of `index`, where the tree draws it.
void clickCheckBox(QTreeView *tree, const QModelIndex &index)
{
    // The check box is no widget of its own, so the style is asked where it draws one within the
    // row's rectangle. Without HasCheckIndicator the style would reserve no place for it.
    QStyleOptionViewItem option;
    option.initFrom(tree);
    option.rect = tree->visualRect(index);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    const QRect box = tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree);
    // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
    // tree.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, box.center());
}

} // namespace

TEST_F(Journey, the_agent_builds_the_clients_pnr_and_sends_it_to_apollo)
{
    setUpApolloRules();
    Day day(AgentLogin, AgentFirstPassword);
    QWidget *manager = profileManager();
    ASSERT_NE(manager, nullptr);
    const int row = findClientInLevel1(manager);
    ASSERT_GE(row, 0);
    clickRow(child<QAbstractItemView>(manager, QStringLiteral("gResults")), row);

    // This text both finds the traveler's row and, after "N:", forms the first preview line. A
    // client Nora Smith would give SMITH/NORA.
    const QString traveler = Client.lastName.toUpper() + u'/' + Client.firstName.toUpper();
    QStringList captions;
    QString preview;
    bool travelerChecked = false;
    bool stayedOpen = false;
    // The handler is registered before the menu opens the dialog. It only records what it sees,
    // and the expectations after the dialog has gone judge it.
    whenDialog(QStringLiteral("fmMergePNR"), [&](QWidget *dialog) {
        captions << dialog->windowTitle();
        chooseItem(child<QComboBox>(dialog, QStringLiteral("cbCRS")), QStringLiteral("Apollo"));
        auto *travelers = child<QTreeView>(dialog, QStringLiteral("tvPNRPassenger"));
        auto *profile = child<QTreeView>(dialog, QStringLiteral("tvPNRProfile"));
        if (!travelers || !profile) {
            // The dialog is cancelled before the early return, as it would otherwise stay open and
            // hold up the rest of the test.
            ADD_FAILURE() << "no traveler or profile tree";
            click(button(dialog, QStringLiteral("Cancel")));
            return;
        }
        captions << rootShowing(profile, QStringLiteral("Client name")).data().toString();
        const QModelIndex nora = rootShowing(travelers, traveler);
        clickCheckBox(travelers, nora);
        // The state is read back from the model, so it proves that the click hit the box. An
        // invalid index would read as 0, which is Unchecked.
        travelerChecked = nora.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        screenshot(dialog, QStringLiteral("pnr_builder_trees"));
        click(button(dialog, QStringLiteral("Preview")));
        preview = child<QPlainTextEdit>(dialog, QStringLiteral("mPreview"))->toPlainText();
        screenshot(dialog, QStringLiteral("pnr_builder_preview"));
        click(button(dialog, QStringLiteral("Send To PNR")));
        // Read between Send and Cancel, because Cancel closes the dialog in either case.
        stayedOpen = dialog->isVisible();
        click(button(dialog, QStringLiteral("Cancel")));
    });
    choose(*day.main, {QStringLiteral("Merge To"), QStringLiteral("PNR")});
    EXPECT_TRUE(day.messages.waitFor(QStringLiteral("Apollo/Galileo desktop is not available on this platform.")))
        << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(waitForGone(QStringLiteral("fmMergePNR")));
    EXPECT_TRUE(stayedOpen);

    EXPECT_EQ(captions, QStringList({QStringLiteral("PNR Builder"), QStringLiteral("Client name")}));
    EXPECT_TRUE(travelerChecked);
    // The name entry comes first, then the traveler rule, then the profile rule. "(NAME FIELD
    // POS)" has become N1-1 for the one traveler. The split must give exactly three lines, so even
    // a trailing line break would fail.
    EXPECT_EQ(preview.split(u'\n'),
              QStringList({QStringLiteral("N:") + traveler, QStringLiteral("SI.") + Client.firstName.toUpper() + "N1-1",
                           QStringLiteral("NP.CLIENT ") + Client.lastName.toUpper()}));
    // The system chosen is the one the builder offers first next time.
    TKSEnvironment environment;
    environment.SetLoginName(AgentLogin);
    EXPECT_EQ(environment.Options().ReadRegistryCRS(), QStringLiteral("Apollo"));
}
