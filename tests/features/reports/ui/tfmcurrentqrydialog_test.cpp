/*
 * Drives the dialog over a grid whose data set starts closed, so showing the dialog and pressing
 * OK are both answered with the refusal message. Opening the data set lets the same OK through,
 * and the options are then read back from the dialog.
 */
#include "features/reports/ui/tfmcurrentqrydialog.h"

#include "data/dataset/dataset.h"
#include "data/dataset/fielddefs.h"
#include "features/query/ui/topdbgrid.h"
#include "ui/recordingmessagepresenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

TEST(CurrentQueryDialogTest, a_grid_without_an_open_query_is_refused_and_the_options_are_read_on_ok)
{
    RecordingMessagePresenter messages;
    DataSet rows;
    FieldDefs defs;
    defs.add("NAME", ftString, 40);
    rows.setFieldDefs(defs);
    TOPDBGrid grid;
    grid.SetDataSource(&rows);

    TfmCurrentQryDialog dialog;
    dialog.SetCurrentGrid(&grid);
    dialog.SetCurrentManager(QStringLiteral("Profile Manager"));
    dialog.show();
    const QString refusal = QStringLiteral("Profile Manager has no active query. Go to manager or run re-query.");
    EXPECT_EQ(messages.informations, QStringList{refusal});
    EXPECT_TRUE(dialog.rbReQuery->isChecked());
    EXPECT_EQ(dialog.cbOrientation->count(), 2);
    EXPECT_EQ(dialog.POrientation(), 0);

    dialog.rbCurrentView->setChecked(true);
    dialog.bOKClick();
    // The message raised by show() is still in the list, so two entries mean that OK added one
    // more.
    EXPECT_EQ(messages.informations.size(), 2) << "OK stays refused";
    EXPECT_TRUE(dialog.isVisible());

    // Opens the data set. The dialog stayed visible after the refused OK, so the same instance is
    // used again.
    rows.createDataSet();
    dialog.cbOrientation->setCurrentIndex(1);
    dialog.cbFitToPage->setChecked(false);
    dialog.bOKClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.POrientation(), 1);
    EXPECT_FALSE(dialog.FitToPage());
    EXPECT_TRUE(dialog.IsCurrentView());
}
