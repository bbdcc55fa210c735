#pragma once

#include "features/templates/client/sections/tsdelement.h"

/// A text of merge fields and words; its caption may span lines.
class TSDText : public TSDElement
{
public:
    TChildControl kind() const override { return ctText; }
    QString className() const override { return QStringLiteral("TSDText"); }
    std::unique_ptr<TSDElement> clone() const override { return std::make_unique<TSDText>(*this); }
    void writeProperties(PropertyLines &list, int h, int v) const override;
    void WriteComponentText(const QString &name, QStringList &list) const override;

    QString Caption;
    /// The caption before merging (set by the section reader).
    QString OriginalText;
    int Alignment = 0;
    bool WordWrap = false;
    bool RemoveBlanks = false;
    bool StretchFont = false;
    bool EnableOnClick = false;
    bool AutoSize = false;
    bool ParentFont = false;
    bool ShowAccelChar = true;
    bool Transparent = true;
    /// The font's style and colour at rest, which hover styling restores.
    SectionDesigner::FontStyles RestingStyles;
    qint32 RestingColor = clWindowText;
    /// What the section's host said of the text at the last merge.
    mutable QString Hint;

    /// Keeps the designed text, older designs' two-character brackets turned into « and ».
    void SetOriginalText(const QString &text) { OriginalText = SectionDesigner::RepairFieldBrackets(text); }
    /// The designed text that merges start from: OriginalText, or the caption when none was kept.
    const QString &DesignText() const { return OriginalText.isEmpty() ? Caption : OriginalText; }
    /// Whether the element answers the mouse like a link (hover styling; the host handles the click).
    virtual bool ClickEnabled() const { return EnableOnClick; }
    /// The link style while the mouse is over a clickable element; leaving gives the font back as it was.
    void HoverEnter();
    void HoverLeave();
    bool Hovered() const { return m_hovered; }
    /// The font as designed: the one at rest while the link style is on.
    SectionFont DesignFont() const;

protected:
    void readKey(QStringView key, QStringView value, const SectionLines &list, int &index) override;
    void afterRead() override;
    void writeCaption(PropertyLines &list) const;
    void writeFontAndFlags(PropertyLines &list) const;
    void writeComponentLines(const QString &name, QStringList &list) const;

private:
    bool m_hovered = false;
};

/// A text that may also follow the rows of a linked table.
class TSDTextExt : public TSDText
{
public:
    TChildControl kind() const override { return ctTextExt; }
    std::unique_ptr<TSDElement> clone() const override { return std::make_unique<TSDTextExt>(*this); }
    void writeProperties(PropertyLines &list, int h, int v) const override;
    void WriteComponentText(const QString &name, QStringList &list) const override;

    QString LinkToTable;

    /// A linked text is clickable whatever EnableOnClick says.
    bool ClickEnabled() const override { return EnableOnClick || !LinkToTable.isEmpty(); }

protected:
    void readKey(QStringView key, QStringView value, const SectionLines &list, int &index) override;
    void afterRead() override {}
};
