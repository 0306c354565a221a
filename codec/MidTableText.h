#pragma once
// The text of codec/data/maritime-identification-digits.tsv, built into the library: the source
// that defines this function is generated from the data file at build time.

#include <QByteArrayView>

QByteArrayView midTableText();
