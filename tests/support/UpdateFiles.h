#pragma once
// Update files for tests, and what the beacon must receive for them: the firmware update's and
// the configuration write's way into the bootloader, and the frames of an image.

#include "sim/BeaconSimulator.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

// The sentences sent on the way into the bootloader, as they stand on the wire.
inline const QByteArray ResetLine = QByteArrayLiteral("$PQXY,SET,RESET*17\r\n");
inline const QByteArray BootloadLine = QByteArrayLiteral("$PQXY,BOO,QXbootload*5B\r\n");
// The question to the restarted beacon after a confirmed update: what firmware it runs.
inline const QByteArray FirmwareRequestLine = QByteArrayLiteral("$PQXY,GET,MMSI*4C\r\n");

// Image bytes behind one "DataNext".
inline constexpr qsizetype UpdateBlock = 1552;

// An update file: a text preamble with its version, the blank line that ends it, the 32-byte
// header and the image data.
inline QByteArray updateFile(const QByteArray& header, const QByteArray& data,
                             const QByteArray& version = QByteArrayLiteral("2.4.1"))
{
    return "Orvalo MOB firmware\r\nSWver: " + version + "\r\n\r\n" + header + data;
}

// A header that begins with CR and LF, so that a reader swallowing extra line ends shows up.
inline QByteArray testHeader()
{
    QByteArray header("\r\n");
    for (int i = 0; header.size() < 32; ++i)
        header.append(char(0xA0 + i));
    return header;
}

// Image bytes of every value, with things inside that look like wire traffic: a bootloader
// answer, a frame keyword, line ends and NUL bytes. The tool must pass them through untouched.
inline QByteArray testImage(qsizetype size)
{
    QByteArray image(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        image[i] = char((i * 7 + 3) & 0xFF);
    const QByteArray lookalikes = QByteArrayLiteral("$PQXY,BOO,Next*65\r\nDataNext\n\r\0");
    for (qsizetype at = 100; at + lookalikes.size() < size; at += 1000)
        image.replace(at, lookalikes.size(), lookalikes);
    return image;
}

inline QByteArray dataFrame(const QByteArray& block)
{
    return "DataNext" + block;
}

// What the beacon must receive for a whole update of `header` + `data`: the way into the
// bootloader, the header, and the data in blocks (one empty block when there is no data).
inline QByteArray updateOnTheWire(const QByteArray& header, const QByteArray& data)
{
    QByteArray wire = ResetLine + BootloadLine + "DataStart" + header;
    for (qsizetype at = 0; at < data.size(); at += UpdateBlock)
        wire += dataFrame(data.mid(at, UpdateBlock));
    if (data.isEmpty())
        wire += dataFrame({});
    return wire;
}

// The keywords of the frames the beacon received, in order.
inline QStringList frameKeywords(const QList<BeaconSimulator::ReceivedFrame>& frames)
{
    QStringList list;
    for (const BeaconSimulator::ReceivedFrame& frame : frames)
        list.append(QString::fromLatin1(frame.keyword));
    return list;
}
