#pragma once
// Whether a history file is still as this computer last knew it healthy. SQLite's integrity
// check reads the whole file: a second over a workshop's million jobs, ten from a cold disk,
// more from a network drive. So it runs when the file changed since this computer's tool last
// found it healthy or last closed it: changed by another program, put back from a copy, left
// half-written by a crash during a checkpoint, or never looked at here.
//
// What is remembered of a file (in the user's settings, group "HistoryChecked", one key per
// file): its size, its last write and status change times to the finest the system gives, and
// which file it is on its volume (a copy put in its place is another file). A program that
// writes into the file changes its status change time, which no program can set back. What
// another program writes while one of this computer's connections has the file open is taken
// for the tool's own when that connection closes; so is what it writes within the same step of
// the file system's clock as the connection's last write, where files are stamped from a coarse
// clock (Linux before 6.13 and Windows: milliseconds; a FAT volume: two seconds). A crash
// leaves what the file's write-ahead log holds to SQLite, whose checksums tell a whole frame
// from a torn one.

#include <QByteArray>
#include <QString>

namespace HistoryFileCheck {

// True when `path` is the file this computer last remembered as healthy, unchanged since.
bool unchangedSinceKnownHealthy(const QString& path);

// Remembers the file as it is now as healthy: after the integrity check found it so, and when
// one of this computer's connections to it closes.
void rememberHealthy(const QString& path);

// Forgets every file (the next open of each reads it whole).
void forgetAll();

} // namespace HistoryFileCheck
