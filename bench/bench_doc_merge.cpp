// The letter merge of a two-page RTF template with 20 fields for 1,000 records
// against a plain QByteArray::replace of the same bracketed fields over the
// same bytes, field by field for each record. Both sides start from the
// template's bytes and the records' texts and end with each record's merged
// bytes. Ends with the line "ratio doc_merge_1k: <ours/plain replace>".

#include "benchreport.h"

#include "features/merge/client/mergefieldcatalogue.h"
#include "features/templates/client/documentrtfmerge.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QHash>

#include <vector>

namespace {

constexpr int records = 1'000;

// The position in this array ties everything together: keys, brackets and the generated values are
// all indexed by it. Each name must be known to the merge catalogue, or main stops before
// measuring.
const char *const fieldNames[] = {
    "Courtesy Title", "First Name",       "Last Name",       "Company Name",    "Primary AddrLine1",
    "Primary City",   "Primary State",    "Primary Zip Code", "Primary Country", "Phone",
    "FAX",            "E-mail",           "Fam/Emp First Name", "Fam/Emp Last Name", "Salutation",
    "Profile #",     "Current Date:MMMM D, YYYY", "User Login Agent First Name", "Primary Agent First Name",
    "Fam/Emp Salutation",
};
constexpr int fieldCount = int(std::size(fieldNames));

struct Fixture
{
    DocTempFuncs::MergeFieldLists fields;
    QByteArray templateRtf;
    QStringList keys;
    std::vector<QHash<QString, QString>> valuesByKey;
};

// Points at a local of main, set before the benchmarks run; they read it without a null check and
// do not change it.
Fixture *fixture = nullptr;

/// Two pages of letter text as the document editor writes it, the fields spread over its paragraphs.
QByteArray twoPageTemplate()
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil Georgia;}}\n"
                     "{\\colortbl ;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}\n";
    // Sixty paragraphs over 20 fields place each field three times. Field 0, for example, falls in
    // paragraphs 0, 20 and 40.
    for (int paragraph = 0; paragraph < 60; ++paragraph) {
        rtf += "\\pard\\li0\\sa120 {\\f0\\fs22\\cf1 Thank you for choosing us for your journey. Our agents "
               "are glad to confirm the arrangements below and remain at your disposal }";
        const QByteArray field = fieldNames[paragraph % fieldCount];
        // The escapes \'ab and \'bb are the « and » characters around a field name. An RTF hex
        // escape takes exactly two digits, so a name starting with a hex letter, such as "FAX",
        // can follow directly. Each field appears once in bold and twice after a tab: for field 0,
        // paragraph 0 is divisible by 3 while 20 and 40 are not.
        rtf += paragraph % 3 == 0 ? "{\\b\\'ab" + field + "\\'bb}" : "\\tab\\'ab" + field + "\\'bb";
        rtf += "{\\f1\\fs22\\cf2  for any change to the trip.}\\par\n";
    }
    // Closes the group opened by the very first brace of the header.
    return rtf + '}';
}

void prepare(Fixture &data)
{
    data.fields = DocTempFuncs::TemplateEditorMergeFields(TCountryCodeType::Ver_US, false);
    data.templateRtf = twoPageTemplate();
    const DocumentRtfMerge merge(data.fields);
    for (const char *name : fieldNames)
        data.keys << merge.keyOf(QString::fromLatin1(name));
    data.valuesByKey.resize(records);
    // Record 2, field 3 gets "Value 3 of record 2". The texts are plain ASCII without RTF special
    // characters, so the plain side can insert them as Latin-1 bytes without escaping.
    for (int record = 0; record < records; ++record) {
        for (int field = 0; field < fieldCount; ++field)
            data.valuesByKey[record].insert(data.keys.at(field),
                                            QStringLiteral("Value %1 of record %2").arg(field).arg(record));
    }
}

void BM_DocumentRtfMerge(benchmark::State &state)
{
    // Built once outside the loop, so the timing covers merging and not the setup of the field
    // lists.
    const DocumentRtfMerge merge(fixture->fields);
    for (auto _ : state) {
        for (const QHash<QString, QString> &values : fixture->valuesByKey) {
            const auto value = [&values](const QString &key) { return values.value(key); };
            benchmark::DoNotOptimize(merge.MergeRtfFields(fixture->templateRtf, value));
        }
    }
    // Counts records rather than passes, so the reported rate is records merged per second.
    state.SetItemsProcessed(state.iterations() * records);
}

void BM_PlainReplace(benchmark::State &state)
{
    // Search texts are prepared untimed. Including the opening mark keeps "First Name" from
    // matching inside "Fam/Emp First Name".
    std::vector<QByteArray> brackets;
    for (const char *name : fieldNames)
        brackets.push_back("\\'ab" + QByteArray(name) + "\\'bb");
    for (auto _ : state) {
        for (const QHash<QString, QString> &values : fixture->valuesByKey) {
            // The copy shares the template's bytes until the first replace detaches it, so the
            // fixture stays unchanged and every record starts from the same template.
            QByteArray merged = fixture->templateRtf;
            // One pass over the whole text per field, 20 for each record, and each pass replaces
            // all three places. The key lookup and the Latin-1 conversion are timed too.
            for (int field = 0; field < fieldCount; ++field)
                merged.replace(brackets[field], values.value(fixture->keys.at(field)).toLatin1());
            benchmark::DoNotOptimize(merged);
        }
    }
    state.SetItemsProcessed(state.iterations() * records);
}

BENCHMARK(BM_DocumentRtfMerge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReplace)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!BenchReport::start(argc, argv, BenchReport::Turns::Interleaved))
        return 1;
    Fixture data;
    prepare(data);
    fixture = &data;
    // Fields with an empty key would all share one entry in a record's values, so the run ends
    // here with an error instead of measuring a merge with wrong texts.
    for (const QString &key : std::as_const(data.keys)) {
        if (key.isEmpty()) {
            std::fprintf(stderr, "a field of the template is not in the catalogue\n");
            return 1;
        }
    }

    BenchReport::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("doc_merge_1k", "BM_DocumentRtfMerge", "BM_PlainReplace");
    benchmark::Shutdown();
    return 0;
}
