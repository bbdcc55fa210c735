#pragma once

#include "ui/tfmrecordbase.h"

#include <QStringList>

class QAction;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;
class QToolBar;
class QToolButton;
class TdmEmailSignatureClient;
class TdmSpellChecker;
class TLoginSecurity;

/**
 * "E-mail Signature": the description (at most 80 characters) and the rich
 * text of one signature of the list's module, written into the module's rows
 * as RTF; nothing reaches the database until the list saves. "Insert Fields"
 * offers the sender's and the primary agent's merge fields, typed at the
 * caret as «Field Name». The text is spell checked unless the login has the
 * spell checker ("SpellChecker1") among its disabled menu items.
 *
 * OK writes the row only when something changed; OK without a change is
 * Cancel. Cancel and the close box ask "Save changes before closing?" when
 * something changed.
 */
class TfmEmailSignature : public TfmRecordBase
{
    Q_OBJECT

public:
    /// `login`, not owned, may be null (then spelling is checked).
    explicit TfmEmailSignature(const TLoginSecurity *login, QWidget *parent = nullptr);
    ~TfmEmailSignature() override;

    /// The module whose current row is edited (not owned).
    void SetDmSig(TdmEmailSignatureClient *module) { m_dmSig = module; }
    /// Shows the current row (or a new one) modally; true when it was written into the module's rows.
    bool EditSignature(bool isNew);

    /// The merge field names offered, in their order.
    const QStringList &MergeFieldNames() const { return m_mergeNames; }
    /// Types «`name`» at the caret, as choosing it in the list does.
    void InsertMergeField(const QString &name);
    /// The spell checking of the text; null when the login may not use it.
    TdmSpellChecker *SpellCheckerDoc() const { return m_spellChecker; }

    QLineEdit *edDescription = nullptr;
    QTextEdit *wpDoc = nullptr;
    QToolBar *tbDoc = nullptr;
    QToolButton *btnInsertPic2 = nullptr;
    QAction *SpellCheckAction = nullptr;
    QToolButton *btnInsertFieldSig = nullptr;
    QListWidget *bMergeFieldsSig = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bCancel = nullptr;

protected:
    void ReadDataSetToForm() override;
    void WriteFormToDataSet() override;
    void AppendRecord() override;
    void AfterSaveToDataSet() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void addSpellChecking(const TLoginSecurity *login);
    void toggleMergeFields();
    void okClicked();

    TdmEmailSignatureClient *m_dmSig = nullptr;
    TdmSpellChecker *m_spellChecker = nullptr;
    QStringList m_mergeNames;
    bool m_saved = false;
};
