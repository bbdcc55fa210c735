#pragma once

#include "bareattachment.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>

#include <firebird/Interface.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

/**
 * The baseline of a list read: `sql` prepared once on a bare attachment of
 * `path` (read-committed, read-only), its `values` bound as text (the server
 * converts each to its parameter's type), then run and fetched whole once and
 * once per iteration, each row's values copied out as a client's dataset
 * keeps them. With `maxRows` zero or more, each run reads no more than that
 * many rows and closes the cursor, as a grid showing one screen does. Prints
 * the plan once per `name`; answers the number in column `keyColumn` of each
 * row of the last run, for comparing with the module's. With `showRows` set,
 * each run also hands it the rows read as texts (a number in decimal, NULL
 * empty), as a plain view would show them.
 */
using BareRowTexts = std::vector<std::vector<std::string>>;
inline std::vector<long long> runBareSelect(benchmark::State &state, const QString &path, const char *name,
                                            const std::string &sql, const std::vector<std::string> &values,
                                            unsigned keyColumn, int maxRows = -1,
                                            const std::function<void(const BareRowTexts &)> &showRows = {})
{
    using namespace Firebird;
    IMaster *master = fb_get_master_interface();
    IStatus *rawStatus = master->getStatus();
    ThrowStatusWrapper status(rawStatus);
    IUtil *util = master->getUtilInterface();
    IAttachment *attachment = bareAttach(status, path);
    IXpbBuilder *tpb = util->getXpbBuilder(&status, IXpbBuilder::TPB, nullptr, 0);
    tpb->insertTag(&status, isc_tpb_read);
    tpb->insertTag(&status, isc_tpb_read_committed);
    tpb->insertTag(&status, isc_tpb_rec_version);
    ITransaction *transaction =
        attachment->startTransaction(&status, tpb->getBufferLength(&status), tpb->getBuffer(&status));
    tpb->dispose();

    IStatement *prepared =
        attachment->prepare(&status, transaction, 0, sql.c_str(), 3, IStatement::PREPARE_PREFETCH_METADATA);
    // Google Benchmark calls a case several times while it settles the iteration count: one plan per case.
    static std::set<std::string> plansShown;
    if (plansShown.insert(name).second)
        std::printf("Plan of the bare %s: %s\n", name,
                    QByteArray(prepared->getPlan(&status, false)).trimmed().constData());
    IMessageMetadata *described = prepared->getInputMetadata(&status);
    IMetadataBuilder *builder = described->getBuilder(&status);
    const unsigned inputs = described->getCount(&status);
    for (unsigned i = 0; i < inputs; ++i) {
        builder->setType(&status, i, SQL_VARYING + 1);
        builder->setLength(&status, i, unsigned(std::max<size_t>(values[i].size(), 1)));
        builder->setCharSet(&status, i, 0);
    }
    IMessageMetadata *inMeta = builder->getMetadata(&status);
    builder->release();
    described->release();
    std::vector<unsigned char> input(inMeta->getMessageLength(&status));
    for (unsigned i = 0; i < inputs; ++i) {
        auto *value = reinterpret_cast<paramvary *>(input.data() + inMeta->getOffset(&status, i));
        value->vary_length = ISC_USHORT(values[i].size());
        std::memcpy(value->vary_string, values[i].data(), values[i].size());
        *reinterpret_cast<short *>(input.data() + inMeta->getNullOffset(&status, i)) = 0;
    }
    IMessageMetadata *meta = prepared->getOutputMetadata(&status);
    std::vector<unsigned char> buffer(meta->getMessageLength(&status));
    const unsigned columns = meta->getCount(&status);
    std::vector<unsigned> offsets(columns), nullOffsets(columns), types(columns), lengths(columns);
    for (unsigned i = 0; i < columns; ++i) {
        offsets[i] = meta->getOffset(&status, i);
        nullOffsets[i] = meta->getNullOffset(&status, i);
        types[i] = meta->getType(&status, i) & ~1u;
        lengths[i] = meta->getLength(&status, i);
    }

    struct PlainValue
    {
        long long number = 0;
        std::string text;
        bool isNull = false;
    };
    std::vector<std::vector<PlainValue>> rows;
    const auto runOnce = [&] {
        IResultSet *cursor = prepared->openCursor(&status, transaction, inMeta, input.data(), meta, 0);
        rows.clear();
        const unsigned char *data = buffer.data();
        while ((maxRows < 0 || rows.size() < size_t(maxRows))
               && cursor->fetchNext(&status, buffer.data()) == IStatus::RESULT_OK) {
            std::vector<PlainValue> row(columns);
            for (unsigned i = 0; i < columns; ++i) {
                PlainValue &value = row[i];
                value.isNull = *reinterpret_cast<const short *>(data + nullOffsets[i]) != 0;
                if (value.isNull)
                    continue;
                if (types[i] == SQL_VARYING) {
                    const auto *text = reinterpret_cast<const paramvary *>(data + offsets[i]);
                    value.text.assign(reinterpret_cast<const char *>(text->vary_string), text->vary_length);
                } else if (types[i] == SQL_TEXT) {
                    value.text.assign(reinterpret_cast<const char *>(data + offsets[i]), lengths[i]);
                } else {
                    std::memcpy(&value.number, data + offsets[i], std::min<size_t>(lengths[i], sizeof value.number));
                }
            }
            rows.push_back(std::move(row));
        }
        cursor->close(&status);
        benchmark::DoNotOptimize(rows.data());
        if (!showRows)
            return;
        BareRowTexts texts(rows.size());
        for (size_t r = 0; r < rows.size(); ++r) {
            texts[r].reserve(columns);
            for (const PlainValue &value : rows[r])
                texts[r].push_back(value.isNull ? std::string()
                                   : value.text.empty() ? std::to_string(value.number)
                                                        : value.text);
        }
        showRows(texts);
    };
    runOnce();
    for (auto _ : state)
        runOnce();
    std::vector<long long> keys;
    for (const std::vector<PlainValue> &row : rows)
        keys.push_back(row[keyColumn].number);
    meta->release();
    inMeta->release();
    prepared->free(&status);
    transaction->commit(&status);
    attachment->detach(&status);
    rawStatus->dispose();
    return keys;
}
