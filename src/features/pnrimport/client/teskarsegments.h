#pragma once

#include <QString>

#include <memory>

class TeskarRecordReader;
struct TPnrReservation;

/**
 * The Teskar records of cars, hotels, cruise and rail segments, rail
 * bookings, tours and fee segments: each makes its reservation and provider
 * through the reader's shared steps; a reader answers false when its
 * vendor choice was cancelled.
 */
class TeskarSegmentRecords
{
public:
    explicit TeskarSegmentRecords(TeskarRecordReader &reader) : m_reader(reader) {}

    bool readCar();
    bool readHotel();
    bool readSeaRail();
    bool readRail();
    bool readTour();
    void readMisc();

private:
    TeskarRecordReader &m_reader;
};
