#pragma once
// How a firmware update ended, with what its callers show and record.

#include "history/JobReason.h"

#include <QMetaType>
#include <QString>

struct UpdateResult {
    Q_GADGET

public:
    enum class Outcome {
        Confirmed,        // the bootloader took the image and restarts
        NotConfirmed,     // the image went out, but no "Restarting" came
        Cancelled,        // the bootloader reported "Error"
        Failed,           // a write failed, or the beacon restarted before the image was complete
        BootloaderSilent, // no "Initialized", or no answer to a frame, in time
        Stopped,          // stopped before its next frame (the user, Ctrl+C, another job)
    };
    Q_ENUM(Outcome)

    Outcome outcome = Outcome::Stopped;
    // Bytes of the image (after the header) handed to the port, and in all.
    qint64 imageBytesSent = 0;
    qint64 imageSize = 0;
    // Why it ended so; none for a confirmed update.
    JobReason reason;
    // The firmware version the restarted beacon reported after a confirmed update; empty when
    // it reported none (older firmware) or did not answer in time.
    QString firmwareAfter;
    // The header had gone out: the beacon's old firmware is gone, and unless the update was
    // confirmed it has no working firmware until an update completes.
    bool firmwareTouched = false;

    bool confirmed() const { return outcome == Outcome::Confirmed; }
};

Q_DECLARE_METATYPE(UpdateResult)
