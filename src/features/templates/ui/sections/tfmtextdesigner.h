#pragma once

#include "features/templates/client/sections/tsdelement.h"
#include "features/templates/ui/sections/tfmfielddesigner.h"

#include <QStringList>

#include <functional>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class TSDText;

/**
 * The "Text Designer": the placement panel beside the text (merge fields included), its font, its
 * alignment and the "Remove BLANK Lines" and "Word Wrap" flags. The stretch-font, click, link and tag
 * controls stay hidden; their values travel through the dialog unchanged. "Insert Merge Field" shows
 * only when Execute() is given field names.
 */
class TfmTextDesigner : public TfmFieldDesigner
{
    Q_OBJECT

public:
    /// The parts of the profile a text may link to.
    static const QStringList &LinkNames();

    explicit TfmTextDesigner(QWidget *parent = nullptr);

    /// The memo's lines, each followed by CR LF, the last one too; setting splits the value into lines.
    QString Text() const;
    void SetText(const QString &text);
    const SectionFont &Font() const { return m_font; }
    void SetFont(const SectionFont &font);
    /// The element's alignment (0 left, 1 right, 2 centre); the choice is shown Left, Center, Right.
    int Alignment() const;
    void SetAlignment(int alignment);
    bool StretchFont() const;
    void SetStretchFont(bool on);
    bool EnableOnClick() const;
    void SetEnableOnClick(bool on);
    QString LinkToTable() const;
    void SetLinkToTable(const QString &link);
    void SetReadOnly(bool readOnly) override;

    void btnFontClick();

    QPlainTextEdit *mmText = nullptr;
    QPushButton *btnFont = nullptr;
    QLabel *lbFont = nullptr;
    QLabel *lbFontName = nullptr;
    QCheckBox *chStretchFont = nullptr;
    QCheckBox *chEnableOnClick = nullptr;
    QLabel *lbLinkToTable = nullptr;
    QComboBox *cbLinkToTable = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    /// The field into the memo in place of its selection (at the caret when nothing is selected).
    void insertField(const QString &caption) override;

private:
    SectionFont m_font;
};

/**
 * The set-up of a text element through the Text Designer: its text, font, alignment and flags go in,
 * with the designer's field names and brackets (none outside a designer); on OK the caption and the
 * designed text take the dialog's text, the font, placement and flags come back. Cancel changes nothing.
 * `prepare` (when given) runs on the dialog before it shows.
 */
bool ShowTextSetup(TSDText &element, TSectionDesigner *designer, bool readOnly, QWidget *parent,
                   const std::function<void(TfmTextDesigner &)> &prepare = {});
