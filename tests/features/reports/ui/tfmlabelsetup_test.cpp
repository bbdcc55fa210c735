/*
 * Works the label setup window against two stored layouts, one pre-defined and default, one
 * custom, and compares its controls, its messages and the rows in LABELS after each step. The
 * tests open the form through administration(), switch layouts through choose(), press the real
 * buttons and then read the database directly, so a value that merely looks saved is noticed. What
 * a save may write depends on the layout's kind, on the right handed to the form and on the
 * server's own check. The recorded messages pile up during a test, so several checks count on
 * earlier entries still being there.
 */
#include "features/reports/ui/tfmlabelpos.h"
#include "features/reports/ui/tfmlabelsetup.h"

#include "client/clientmodulefixture.h"
#include "shell/modaldriver.h"
#include "ui/recordingmessagepresenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextCursor>

#include <gtest/gtest.h>

class LabelSetupTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        run("delete from LABELS");
        // The two flags are custom, then default: layout 1 is pre-defined and the default, layout
        // 2 is custom and unmarked. The tests rely on this pairing.
        addLayout(1, "Avery 5160", "F", "T");
        addLayout(2, "Clients", "T", "F");
        connectClient(1);
    }
    void TearDown() override { disconnectClient(); }

    // Derives LBLRPPNAME from the custom flag: 'T' gives lbCustom, anything else lbAV5160. The
    // width of 2.625 has one decimal more than the window shows, which lets the tests detect a
    // rounded value being written back.
    static void addLayout(qint64 no, const char *name, const char *custom, const char *isDefault)
    {
        run(QStringLiteral("insert into LABELS (LABELNO, LBLNAME, LBLRPPNAME, LBLCUSTOM, DEFAULTLBL, ISLANDSCAPE, "
                           "FONTBOLD, FONTITALIC, FONTUNDERLINE, USEUPPER, PRINTZIPBC, PRINTBLNKFLDS, LBLFIELDS, "
                           "LBLACROSS, LBLDOWN, HORIZGAP, VERTGAP, LBLWIDTH, LBLHEIGHT, SPACINGLEFT, SPACINGTOP, "
                           "TEXTLEFT, TEXTTOP, LBLSHAPE, FONTNAME, FONTSIZE, FONTCOLOR, USEADDRESS, STARTCOL, STARTROW, "
                           "NOOFCOPIES, AGENCY_LINKNO) values (%1, '%2', '%3', '%4', '%5', 'F', 'F', 'F', 'F', 'F', "
                           "'F', 'F', '{Name}' || ascii_char(10) || '{City}, {State} {Zip Code}', 3, 10, 0.125, 0, "
                           "2.625, 1, 0.188, 0.5, 0.25, 0.15, 0, 'Arial', 10, 'clNavy', 2, 1, 1, 1, 0)")
                .arg(no)
                .arg(QLatin1String(name))
                .arg(QLatin1String(custom[0] == 'T' ? "lbCustom" : "lbAV5160"))
                .arg(QLatin1String(custom))
                .arg(QLatin1String(isDefault)));
    }
    // The form is switched to its global-defaults mode before it is shown. Showing it matters,
    // because a child control counts as visible only when its window is. The caller owns the form.
    std::unique_ptr<TfmLabelSetup> administration(bool mayChange = true)
    {
        auto form = std::make_unique<TfmLabelSetup>(*m_manager, mayChange);
        form->SetFrmGlobalDef(true);
        form->show();
        return form;
    }
    static void choose(TfmLabelSetup &form, const QString &name)
    {
        const int index = form.cbLabelName->findText(name);
        form.cbLabelName->setCurrentIndex(index);
        // Qt emits activated() for a choice made by the user, not for setCurrentIndex(), so the
        // signal is sent by hand to make the form load the layout.
        emit form.cbLabelName->activated(index);
    }

    RecordingMessagePresenter messages;
};

// Goes through three saves of a pre-defined layout: text changes alone are written without a
// question, sheet changes are dropped after Yes, and No writes nothing at all.
TEST_F(LabelSetupTest, APreDefinedLayoutKeepsItsSheetWhenOnlyTextMayBeSaved)
{
    auto form = administration();
    EXPECT_EQ(form->cbLabelName->currentText(), QStringLiteral("Avery 5160")) << "the default shows first";
    EXPECT_TRUE(form->cbSetAsDefault->isChecked());
    EXPECT_FALSE(form->cbSetAsDefault->isEnabled());
    // The stored 2.625 is shown with two decimals. Saving this text back would change the sheet,
    // which is what the width check after the first save looks for.
    EXPECT_EQ(form->eLabelWidth->text(), QStringLiteral("2.63"));
    EXPECT_EQ(form->mFields->toPlainText(), QStringLiteral("{Name}\n{City}, {State} {Zip Code}"));

    // The font and the options are free to change on a pre-defined layout.
    whenModal<QFontDialog>([](QFontDialog *dialog) {
        QFont font(QStringLiteral("Liberation Serif"));
        font.setPointSize(14);
        font.setBold(true);
        dialog->setCurrentFont(font);
        dialog->accept();
    });
    form->bFont->click();
    form->cbUseUpper->setChecked(true);
    EXPECT_TRUE(form->lblChanged());
    // lblChanged() reports any edit, PropChanged() an edit of the sheet. Font and capitals set the
    // first and not the second, so the save asks nothing.
    EXPECT_FALSE(form->PropChanged());
    form->bSave->click();
    EXPECT_TRUE(messages.questions.isEmpty());
    EXPECT_EQ(value("select FONTSIZE from LABELS where LABELNO=1").toInt(), 14);
    EXPECT_DOUBLE_EQ(value("select LBLWIDTH from LABELS where LABELNO=1").toDouble(), 2.625)
        << "a measurement shown rounded is saved as stored";
    // Bold and capitals are now on, and the final F shows that the layout still counts as
    // pre-defined.
    EXPECT_EQ(value("select FONTBOLD || USEUPPER || LBLCUSTOM from LABELS where LABELNO=1").toString(), "TTF");

    // Its sheet is not: Yes saves the text and options and keeps the stored measurements.
    form->seLabelsAcross->setValue(2);
    form->eLabelWidth->setText(QStringLiteral("4.00"));
    form->cbUseUpper->setChecked(false);
    form->bSave->click();
    EXPECT_EQ(messages.questions,
              QStringList{"Only Text Properties and Options can be saved for Avery 516. Save these changes?"});
    EXPECT_EQ(value("select LBLACROSS from LABELS where LABELNO=1").toInt(), 3);
    EXPECT_DOUBLE_EQ(value("select LBLWIDTH from LABELS where LABELNO=1").toDouble(), 2.625);
    // The first F is the option that was saved; the second F and lbAV5160 show that the layout has
    // not turned into a custom one.
    EXPECT_EQ(value("select USEUPPER || LBLCUSTOM || LBLRPPNAME from LABELS where LABELNO=1").toString(), "FFlbAV5160");
    EXPECT_EQ(form->seLabelsAcross->value(), 3) << "the window shows the layout as stored";
    EXPECT_FALSE(form->lblChanged());

    // No to the question saves nothing.
    messages.answer = QMessageBox::No;
    form->seLabelsDown->setValue(5);
    form->cbUseUpper->setChecked(true);
    form->bSave->click();
    // Ten rows and F for capitals: after No, even the option that could have been saved is left
    // out.
    EXPECT_EQ(value("select LBLDOWN || USEUPPER from LABELS where LABELNO=1").toString(), "10F");
}

TEST_F(LabelSetupTest, ANewDefaultLeavesTheOldOneUnmarkedAndANewLayoutNeedsAName)
{
    auto form = administration();
    choose(*form, QStringLiteral("Clients"));
    // Choosing another layout is enough to ask for a new run of the labels; nothing has been saved
    // yet.
    EXPECT_TRUE(form->ReRunLabel());
    EXPECT_TRUE(form->cbSetAsDefault->isEnabled());
    form->cbSetAsDefault->setChecked(true);
    form->bSave->click();
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(u'\n').toStdString();
    // The agency's own choice; the layouts every agency shares keep the database's default.
    EXPECT_EQ(value("select LABEL_LINKNO from AGENCYDEFAULTLABEL where AGENCY_LINKNO=1").toInt(), 2);
    // Joins number and mark of the two layouts in order of number. "1T,2F" means the shared marks
    // did not move although the agency's default did.
    EXPECT_EQ(value("select list(LABELNO || DEFAULTLBL, ',') from (select * from LABELS order by LABELNO)").toString(),
              "1T,2F");
    // The box is disabled for the layout that is the default, so a default is replaced by marking
    // another one and not by clearing this box.
    EXPECT_FALSE(form->cbSetAsDefault->isEnabled());

    form->bNew->click();
    EXPECT_TRUE(form->IsNewLabel());
    EXPECT_EQ(form->bNew->text(), QStringLiteral("Clear"));
    // An unsaved layout has nothing to copy or delete, so both commands stay off until the first
    // save.
    EXPECT_FALSE(form->bSaveAs->isEnabled());
    EXPECT_FALSE(form->bDelete->isEnabled());
    EXPECT_TRUE(form->eLabelName->isVisible());
    EXPECT_EQ(form->eTextLeft->text(), QStringLiteral("0.25"));
    EXPECT_TRUE(form->cbDontPrintBlank->isChecked());
    form->bSave->click();
    EXPECT_EQ(messages.errors, QStringList{"LabelName cannot be blank."});
    // After the refusal the form stays in its new-layout state with the name field open, so the
    // entry can be completed.
    EXPECT_TRUE(form->IsNewLabel());
    EXPECT_TRUE(form->eLabelName->isVisible());
    EXPECT_EQ(value("select count(*) from LABELS").toInt(), 2);

    form->eLabelName->setText(QStringLiteral("Party invitations"));
    form->seLabelsAcross->setValue(2);
    form->seLabelsDown->setValue(5);
    form->mFields->setPlainText(QStringLiteral("{Name}"));
    form->bSave->click();
    // Still the one error from the blank name; this save added none.
    EXPECT_EQ(messages.errors.size(), 1);
    EXPECT_FALSE(form->IsNewLabel());
    EXPECT_EQ(form->cbLabelName->currentText(), QStringLiteral("Party invitations"));
    // Reads as lbCustom, T for custom, F for not default, then 2 across and 5 down.
    EXPECT_EQ(value("select LBLRPPNAME || LBLCUSTOM || DEFAULTLBL || LBLACROSS || LBLDOWN from LABELS "
                    "where LBLNAME='Party invitations'")
                  .toString(),
              "lbCustomTF25");
    // Stored under agency 0, like the layouts that addLayout writes.
    EXPECT_EQ(value("select AGENCY_LINKNO from LABELS where LBLNAME='Party invitations'").toInt(), 0);

    // A second layout of the same name is refused by the database and written nowhere.
    whenModal<QInputDialog>([](QInputDialog *dialog) {
        dialog->setTextValue(QStringLiteral("Clients"));
        dialog->accept();
    });
    form->bSaveAs->click();
    // The blank name left the first error, so the refusal by the database is the entry at index 1.
    ASSERT_EQ(messages.errors.size(), 2);
    EXPECT_TRUE(messages.errors[1].startsWith(QStringLiteral("Error Saving Label: ")));
    EXPECT_TRUE(messages.errors[1].contains(QStringLiteral("A Label by that name already exists.")));
    // The two layouts from SetUp and the party one; the refused copy is not among them.
    EXPECT_EQ(value("select count(*) from LABELS").toInt(), 3);
}

TEST_F(LabelSetupTest, DeletingRefusesTheDefaultAndPreDefinedLayouts)
{
    // Added before the form is built, so that its list already holds all four layouts.
    addLayout(3, "Spare", "T", "F");
    addLayout(4, "Avery 5161", "F", "F");
    auto form = administration();
    struct Case
    {
        const char *layout;
        const char *message;
        // The number of layouts in the table after this case. The cases build on each other: two
        // refusals keep all 4, then the one real delete leaves 3.
        int left;
    };
    // "Avery 5160" is both default and pre-defined and gets the message about the default, so that
    // check comes first.
    const Case cases[] = {{"Avery 5160", "Cannot delete default label.", 4},
                          {"Avery 5161", "Cannot delete Pre-Defined label.", 4},
                          {"Spare", "Delete?", 3}};
    for (const Case &c : cases) {
        // `shown` takes refusals and questions alike, so one comparison serves all three cases
        // once it is emptied.
        messages.shown.clear();
        choose(*form, QString::fromLatin1(c.layout));
        form->bDelete->click();
        EXPECT_EQ(messages.shown, QStringList{QString::fromLatin1(c.message)}) << c.layout;
        EXPECT_EQ(value("select count(*) from LABELS").toInt(), c.left) << c.layout;
    }
    EXPECT_EQ(form->cbLabelName->findText(QStringLiteral("Spare")), -1);
    EXPECT_EQ(form->cbLabelName->currentText(), QStringLiteral("Avery 5160")) << "the default shows after a delete";
    // A delete asks for a new run of the labels too, since the layout in use may have changed.
    EXPECT_TRUE(form->ReRunLabel());
}

TEST_F(LabelSetupTest, TheBarcodeOptionAddsAndRemovesOnlyItsOwnLines)
{
    auto form = administration();
    form->mFields->setPlainText(QStringLiteral("{Name}\n{City}"));
    form->cbPrintBarcode->click();
    // Ticking appends two lines: one holding a single space, then the barcode field.
    EXPECT_EQ(form->mFields->toPlainText(), QStringLiteral("{Name}\n{City}\n \n{Zip Code Barcode}"));
    // The barcode moved up and a line added below it: only the barcode and its blank line go.
    form->mFields->setPlainText(QStringLiteral("{Name}\n \n{Zip Code Barcode}\n{City}\n{Country}"));
    form->cbPrintBarcode->click();
    EXPECT_EQ(form->mFields->toPlainText(), QStringLiteral("{Name}\n{City}\n{Country}"));
    EXPECT_FALSE(form->cbPrintBarcode->isChecked());

    // Insert Field puts the display token at the caret.
    form->pcLabel->setCurrentIndex(5);
    form->bInsertField->click();
    ASSERT_TRUE(form->lbFields->isVisible());
    ASSERT_EQ(form->lbFields->count(), 41);
    QTextCursor caret = form->mFields->textCursor();
    caret.movePosition(QTextCursor::End);
    // textCursor() returns a copy, so moving it has no effect on the editor until it is set back.
    form->mFields->setTextCursor(caret);
    // value(0) gives a null pointer when nothing matches, which the ASSERT below catches.
    QListWidgetItem *phone = form->lbFields->findItems(QStringLiteral("{Phone}"), Qt::MatchExactly).value(0);
    ASSERT_NE(phone, nullptr);
    emit form->lbFields->itemClicked(phone);
    EXPECT_FALSE(form->lbFields->isVisible());
    EXPECT_EQ(form->mFields->toPlainText(), QStringLiteral("{Name}\n{City}\n{Country}{Phone}"));
}

// Both OK and Cancel ask about unsaved changes. Answering Cancel keeps the window and the edit, so
// the second button meets the same change, and Yes then saves and closes.
TEST_F(LabelSetupTest, ClosingWithChangesAsksAndCancelKeepsTheWindowOpen)
{
    auto form = administration();
    form->cbUseUpper->setChecked(true);
    messages.answer = QMessageBox::Cancel;
    form->bOK->click();
    EXPECT_EQ(messages.questions, QStringList{"Label record has been changed. Save Changes?"});
    EXPECT_TRUE(form->isVisible());
    messages.answer = QMessageBox::Yes;
    form->bCancel->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(value("select USEUPPER from LABELS where LABELNO=1").toString(), "T");
}

// Checks the right in two places: the form disables its commands without it, and the server
// refuses the update even when the form lets it through.
TEST_F(LabelSetupTest, WithoutTheRightTheWindowOnlyShowsAndTheServerRefusesAnUpdate)
{
    auto shown = administration(false);
    for (QPushButton *command : {shown->bNew, shown->bSave, shown->bSaveAs, shown->bDelete}) {
        EXPECT_FALSE(command->isEnabled()) << command->objectName().toStdString();
    }
    EXPECT_TRUE(shown->eLabelName->isReadOnly());
    shown.reset();

    // A login that is no administrator reaches the server only to be refused.
    m_session->SetUserAuthorization(1);
    // The form is told that changes are allowed, which keeps Save enabled, so the refusal has to
    // come from the server.
    auto form = administration();
    choose(*form, QStringLiteral("Clients"));
    form->cbUseUpper->setChecked(true);
    form->bSave->click();
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_EQ(messages.errors[0], QStringLiteral("Error Saving Label: No permission to change settings."));
    EXPECT_EQ(value("select USEUPPER from LABELS where LABELNO=2").toString(), "F");
    // No pending change remains in the dataset, so a later save would not send the refused one
    // again.
    EXPECT_EQ(form->dmLab().GetMainQueryDataset().changeCount(), 0) << "the refused change is taken back";
}

TEST_F(LabelSetupTest, TheStartPositionDialogMarksUsedLabelsAndHandsBackItsCell)
{
    auto form = administration();
    // Column and row start out different and end up exchanged, 2 and 3 becoming 3 and 2. Mixing
    // them up on the way back would leave the old values standing.
    form->seStartCol->setValue(2);
    form->seStartRow->setValue(3);
    whenModal<TfmLabelPos>([](TfmLabelPos *position) {
        EXPECT_EQ(position->LabelColCount(), 3);
        EXPECT_EQ(position->LabelRowCount(), 10);
        // Width 2.63 by height 1 as shown in the window. The tolerance is tight enough to rule out
        // the stored 2.625.
        EXPECT_NEAR(position->LabelWidthHeightRatio(), 2.63, 0.001);
        EXPECT_EQ(position->lColumnNo->text(), QStringLiteral("2"));
        EXPECT_EQ(position->lRowNo->text(), QStringLiteral("3"));
        // Rows follow from the column width so that cells have the label's shape: a column of 100
        // pixels would give 100 / 2.63 = 38.02, rounded to 38.
        EXPECT_EQ(position->dgLabels->rowHeight(0),
                  std::lround(position->dgLabels->columnWidth(0) / position->LabelWidthHeightRatio()));
        QDir().mkpath(QStringLiteral(KV_SHOTS_DIR));
        position->grab().save(QStringLiteral(KV_SHOTS_DIR "/label_position.png"));
        // setCurrentCell takes row, then column, both counted from 0, so (1, 2) is row 2, column 3
        // in the labels, which count from 1.
        position->dgLabels->setCurrentCell(1, 2);
        EXPECT_EQ(position->lColumnNo->text(), QStringLiteral("3"));
        EXPECT_EQ(position->lRowNo->text(), QStringLiteral("2"));
        position->bOK->click();
    });
    form->bSelectPos->click();
    EXPECT_EQ(form->seStartCol->value(), 3);
    EXPECT_EQ(form->seStartRow->value(), 2);
    form->pcLabel->setCurrentIndex(0);
    form->grab().save(QStringLiteral(KV_SHOTS_DIR "/label_setup.png"));
}
