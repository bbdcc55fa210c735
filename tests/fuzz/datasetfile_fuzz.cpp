// The binary dataset files (the translation data, saved datasets). The input
// is read as a file's bytes as they stand when its first byte is even, else as
// the payload behind a correct header (length and checksum), so that runs get
// past the checksum into the structure and rows. Beyond not crashing:
// - a stream that is refused leaves the dataset as it was;
// - a stream that loads writes back to a stream that loads to the same bytes.
#include "data/dataset/dataset.h"
#include "data/dataset/dataseterror.h"
#include "data/dataset/datasetstream.h"
#include "data/dataset/streambytes.h"
#include "fuzzcheck.h"

#include <QBuffer>

using StreamBytes::streamOf;

namespace {

QByteArray saved(const DataSet &dataSet)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    DataSetStream::saveToStream(dataSet, buffer);
    return bytes;
}

void load(DataSet &dataSet, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    DataSetStream::loadFromStream(dataSet, buffer);
}

/// A dataset with a row of its own, to see that a refused stream leaves it alone.
void fill(DataSet &dataSet)
{
    FieldDefs defs;
    defs.add(QStringLiteral("NAME"), ftString, 10);
    dataSet.setFieldDefs(defs);
    dataSet.createDataSet();
    dataSet.append();
    dataSet.fieldByName(QStringLiteral("NAME")).setValue(QStringLiteral("kept"));
    dataSet.post();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char *>(data) + 1, qsizetype(size) - 1);
    const QByteArray bytes = data[0] % 2 == 0 ? rest : streamOf(rest);

    DataSet dataSet;
    fill(dataSet);
    const QByteArray before = saved(dataSet);
    try {
        load(dataSet, bytes);
    } catch (const DataSetError &) {
        Fuzz::check(saved(dataSet) == before, "a refused stream leaves the dataset as it was");
        return 0;
    }
    const QByteArray written = saved(dataSet);
    DataSet again;
    load(again, written);
    Fuzz::check(saved(again) == written, "a loaded stream writes back to one that loads the same");
    return 0;
}
