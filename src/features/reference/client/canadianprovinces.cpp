/*
 * Finds a province code by reducing the given text to a bare key of upper-case letters and looking
 * that key up in a table built on first use. The table's own writings go through the same
 * provinceKey, so both sides meet in the same form.
 */
#include "features/reference/client/canadianprovinces.h"

#include <QHash>

namespace {

/// Upper case without accents and without the marks people put between the letters.
QString provinceKey(const QString &text)
{
    // Form D splits an accented letter into its base letter and a combining mark; the mark is no
    // letter, so the loop drops it. "N.-É." becomes "NE" and "Qué." becomes "QUE".
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString key;
    key.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.isLetter())
            key.append(c.toUpper());
    }
    return key;
}

const QHash<QString, QString> &provinceCodes()
{
    static const QHash<QString, QString> codes = [] {
        struct Province
        {
            const char *code;
            std::initializer_list<const char *> writings;
        };
        const Province provinces[] = {
            {"AB", {"Alberta", "Alta."}},
            {"BC", {"British Columbia", "Colombie-Britannique", "B.C.", "C.-B."}},
            {"MB", {"Manitoba", "Man."}},
            {"NB", {"New Brunswick", "Nouveau-Brunswick", "N.B.", "N.-B."}},
            {"NL", {"Newfoundland and Labrador", "Newfoundland", "Terre-Neuve-et-Labrador", "Terre-Neuve",
                    "N.L.", "Nfld.", "T.-N.-L.", "NF"}},
            {"NS", {"Nova Scotia", "Nouvelle-Écosse", "N.S.", "N.-É."}},
            {"NT", {"Northwest Territories", "Territoires du Nord-Ouest", "N.W.T.", "T.N.-O."}},
            {"NU", {"Nunavut", "Nvt."}},
            {"ON", {"Ontario", "Ont."}},
            {"PE", {"Prince Edward Island", "Île-du-Prince-Édouard", "P.E.I.", "Î.-P.-É."}},
            {"QC", {"Quebec", "Québec", "Que.", "Qué.", "P.Q.", "PQ"}},
            {"SK", {"Saskatchewan", "Sask."}},
            {"YT", {"Yukon", "Yukon Territory", "Y.T.", "Yuk."}},
        };
        QHash<QString, QString> byKey;
        for (const Province &province : provinces) {
            const QString code = QString::fromLatin1(province.code);
            // The codes are already bare upper-case letters and serve as their own key; a writing
            // such as "N.S." reduces to the same "NS" and just repeats the entry.
            byKey.insert(code, code);
            for (const char *writing : province.writings)
                byKey.insert(provinceKey(QString::fromUtf8(writing)), code);
        }
        return byKey;
    }();
    return codes;
}

} // namespace

QString CanadianProvinceCode(const QString &province)
{
    return provinceCodes().value(provinceKey(province));
}
