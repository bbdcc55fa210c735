#pragma once

#include "features/templates/client/sections/tsdelement.h"

#include <QByteArray>

enum TEncodeType : int { etNone = 0, etBase64 = 1, etHex = 2 };

/// A rich text, kept as the RTF bytes its editor saves.
class TSDRtfText : public TSDElement
{
public:
    TChildControl kind() const override { return ctRtfText; }
    QString className() const override { return QStringLiteral("TSDRtfText"); }
    std::unique_ptr<TSDElement> clone() const override { return std::make_unique<TSDRtfText>(*this); }
    /// The body is always written in base64 or hex: an unencoded body is written as base64.
    void writeProperties(PropertyLines &list, int h, int v) const override;
    void WriteComponentText(const QString &name, QStringList &list) const override;

    TEncodeType EncodeType = etBase64;
    QByteArray Rtf;
    QString OriginalText;
    bool WordWrap = true;
    bool RemoveBlanks = false;
    /// The element takes the size of its merged content (at least 4 by 4 pixels) when this is set.
    bool AutoSize = false;
    /// What the section's host said of the last field merged.
    mutable QString Hint;

protected:
    void readKey(QStringView key, QStringView value, const SectionLines &list, int &index) override;

private:
    int m_readSize = 0;
};
