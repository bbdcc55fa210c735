// The label layouts are every agency's, the default is each agency's own: the administrator makes her own
// layout the agency's default in Global Defaults > General Setup > Labels, the next opening shows it as the
// default while the layout the database marks for every agency stays the stock sheet, and she makes the stock
// sheet the agency's default again.

#include "agentsday.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

using namespace journey;

namespace {

const QStringList LabelSetupMenu{QStringLiteral("Global Defaults"), QStringLiteral("General Setup"),
                                 QStringLiteral("Labels")};
const QString OwnLayout = QStringLiteral("Whitaker mailing");
const QString StockLayout = QStringLiteral("Avery 5160");

/// Opens the label set-up, makes `layout` the agency's default and closes with OK; false when it never showed.
bool makeDefault(Day &day, const QString &layout)
{
    bool shown = false;
    whenDialog(QStringLiteral("fmLabelSetup"), [&shown, &layout](QWidget *setup) {
        shown = true;
        chooseItem(child<QComboBox>(setup, QStringLiteral("cbLabelName")), layout);
        chooseTab(child<QTabWidget>(setup, QStringLiteral("pcLabel")), QStringLiteral("Options"));
        auto *isDefault = child<QCheckBox>(setup, QStringLiteral("cbSetAsDefault"));
        EXPECT_FALSE(isDefault->isChecked()) << layout.toStdString();
        click(isDefault);
        click(child<QPushButton>(setup, QStringLiteral("bSave")));
        EXPECT_FALSE(isDefault->isEnabled()) << layout.toStdString();
        click(child<QPushButton>(setup, QStringLiteral("bOK")));
    });
    choose(*day.main, LabelSetupMenu);
    return waitUntil([&shown] { return shown; }) && waitForGone(QStringLiteral("fmLabelSetup"));
}

/// The layout the next opening of the label set-up shows first, marked and fixed as the default.
QString shownDefault(Day &day)
{
    QString name;
    whenDialog(QStringLiteral("fmLabelSetup"), [&name](QWidget *setup) {
        chooseTab(child<QTabWidget>(setup, QStringLiteral("pcLabel")), QStringLiteral("Options"));
        auto *isDefault = child<QCheckBox>(setup, QStringLiteral("cbSetAsDefault"));
        if (isDefault->isChecked() && !isDefault->isEnabled())
            name = child<QComboBox>(setup, QStringLiteral("cbLabelName"))->currentText();
        click(child<QPushButton>(setup, QStringLiteral("bCancel")));
    });
    choose(*day.main, LabelSetupMenu);
    EXPECT_TRUE(waitForGone(QStringLiteral("fmLabelSetup")));
    return name;
}

} // namespace

TEST_F(Journey, an_agencys_default_label_is_its_own_choice_and_leaves_the_layouts_every_agency_shares_alone)
{
    Day day;
    ASSERT_TRUE(makeDefault(day, OwnLayout));
    EXPECT_EQ(day.messages.seen(), QStringList());
    EXPECT_EQ(shownDefault(day), OwnLayout);
    // The agency's choice is kept for the agency; the database's default for every other agency is unchanged.
    EXPECT_EQ(value(QStringLiteral("select L.LBLNAME from AGENCYDEFAULTLABEL D join LABELS L on L.LABELNO = "
                                   "D.LABEL_LINKNO where D.AGENCY_LINKNO = 1"))
                  .toString(),
              OwnLayout);
    EXPECT_EQ(value(QStringLiteral("select list(LBLNAME) from LABELS where DEFAULTLBL = 'T'")).toString(), StockLayout);

    ASSERT_TRUE(makeDefault(day, StockLayout));
    EXPECT_EQ(shownDefault(day), StockLayout);
    EXPECT_EQ(value(QStringLiteral("select list(LBLNAME) from LABELS where DEFAULTLBL = 'T'")).toString(), StockLayout);
    EXPECT_EQ(day.messages.seen(), QStringList());
}
