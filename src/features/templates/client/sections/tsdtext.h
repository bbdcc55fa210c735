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

protected:
    void readKey(QStringView key, QStringView value, const SectionLines &list, int &index) override;
    void afterRead() override;
    void writeCaption(PropertyLines &list) const;
    void writeFontAndFlags(PropertyLines &list) const;
    void writeComponentLines(const QString &name, QStringList &list) const;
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

protected:
    void readKey(QStringView key, QStringView value, const SectionLines &list, int &index) override;
    void afterRead() override {}
};
