/*
 * Each filled slot is decoded from its text and then compared with the beacon's own number and
 * with the slots before it, so one slot can add several lines. An empty list means no doubt was
 * found.
 */
#include "codec/MmsiChecks.h"

#include "codec/MmsiDecoder.h"

#include <QCoreApplication>

namespace {

QString slotName(std::size_t slot)
{
    // Slots count from 0 in the array but from 1 in the text: slot 1 reads "ShipID #2".
    return QCoreApplication::translate("MmsiChecks", "ShipID #%1").arg(slot + 1);
}

} // namespace

QStringList checkMmsisBeforeSave(const QString& ownMmsi, const ShipMmsis& ships)
{
    QStringList doubts;
    for (std::size_t slot = 0; slot < ships.size(); ++slot) {
        const QString& mmsi = ships[slot];
        if (mmsi.isEmpty())
            continue;
        const MmsiInfo info = decodeMmsi(mmsi);
        const bool shipOrGroup =
            info.kind == MmsiKind::ShipStation || info.kind == MmsiKind::GroupOfShips;
        if (!shipOrGroup) {
            doubts.append(QCoreApplication::translate("MmsiChecks", "%1: %2 is not a ship (%3).")
                              .arg(slotName(slot), mmsi, info.kindText()));
        } else if (!info.knownCountry()) {
            // Reached only for ships and groups, so a slot of another kind gets one line about its
            // kind and none about its MID.
            doubts.append(QCoreApplication::translate("MmsiChecks",
                                                      "%1: the MID %2 of %3 belongs to no country.")
                              .arg(slotName(slot), info.mid, mmsi));
        }
        if (!ownMmsi.isEmpty() && mmsi == ownMmsi)
            doubts.append(
                QCoreApplication::translate("MmsiChecks", "%1 holds the beacon's own MMSI %2.")
                    .arg(slotName(slot), mmsi));
        for (std::size_t earlier = 0; earlier < slot; ++earlier) {
            if (ships[earlier] == mmsi) {
                doubts.append(
                    QCoreApplication::translate("MmsiChecks", "%1 and %2 hold the same MMSI %3.")
                        .arg(slotName(earlier), slotName(slot), mmsi));
                // The first match is enough: the same number in slots 0, 1 and 2 gives #1 with #2
                // and #1 with #3, but not #2 with #3.
                break;
            }
        }
    }
    return doubts;
}
