#pragma once

#include <QString>
#include <QStringView>

/**
 * One fixed caption of the invoice documents in the three document languages: 1 English,
 * 2 French, 3 Spanish. The texts are used exactly, blanks included, also where one is empty.
 */
struct InvoiceCaption
{
    const char16_t *english;
    const char16_t *french;
    const char16_t *spanish;

    /// The text in `language` (1 to 3); English for any other index.
    constexpr QStringView in(int language) const
    {
        return language == 2 ? QStringView(french) : language == 3 ? QStringView(spanish) : QStringView(english);
    }
    QString text(int language) const { return in(language).toString(); }
};
