// Makes the Windows icon (app/icons/orvalo.ico, kept in the tree) from the window icon:
//
//   orvalo_windows_icon app/icons/orvalo.png app/icons/orvalo.ico
//
// The small sizes Explorer and the Start menu show (16, 24, 32, 48 pixels) are stored as
// 32-bit bitmaps, the large one (256 pixels) as the PNG itself, as Windows icons have it since
// Vista; the installer maker reads either.
#include <QBuffer>
#include <QFile>
#include <QCoreApplication>
#include <QImage>
#include <QtEndian>

#include <cstdio>

namespace {

void append16(QByteArray& bytes, quint16 value)
{
    const quint16 little = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&little), 2);
}

void append32(QByteArray& bytes, quint32 value)
{
    const quint32 little = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&little), 4);
}

// A 32-bit bitmap as icons keep it: the header with twice the height (colour and mask), the
// rows bottom-up in BGRA, then the transparency mask, all clear: alpha decides.
QByteArray bitmapEntry(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const int size = argb.width();
    QByteArray bytes;
    append32(bytes, 40);
    append32(bytes, quint32(size));
    append32(bytes, quint32(size * 2));
    append16(bytes, 1);
    append16(bytes, 32);
    append32(bytes, 0);
    append32(bytes, 0);
    append32(bytes, 0);
    append32(bytes, 0);
    append32(bytes, 0);
    append32(bytes, 0);
    for (int y = size - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < size; ++x)
            append32(bytes, row[x]);
    }
    const int maskRow = ((size + 31) / 32) * 4;
    bytes.append(QByteArray(maskRow * size, '\0'));
    return bytes;
}

QByteArray pngEntry(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: orvalo_windows_icon <icon.png> <icon.ico>\n");
        return 2;
    }
    const QImage source(QString::fromLocal8Bit(argv[1]));
    if (source.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const int sizes[] = {16, 24, 32, 48, 256};
    QList<QByteArray> entries;
    for (const int size : sizes) {
        const QImage scaled = source.scaled(size, size, Qt::KeepAspectRatio,
                                            Qt::SmoothTransformation);
        entries.append(size == 256 ? pngEntry(scaled) : bitmapEntry(scaled));
    }

    QByteArray icon;
    append16(icon, 0);
    append16(icon, 1);
    append16(icon, quint16(entries.size()));
    quint32 offset = 6 + 16 * quint32(entries.size());
    for (int index = 0; index < entries.size(); ++index) {
        const int size = sizes[index];
        icon.append(char(size >= 256 ? 0 : size));
        icon.append(char(size >= 256 ? 0 : size));
        icon.append(char(0));
        icon.append(char(0));
        append16(icon, 1);
        append16(icon, 32);
        append32(icon, quint32(entries[index].size()));
        append32(icon, offset);
        offset += quint32(entries[index].size());
    }
    for (const QByteArray& entry : entries)
        icon.append(entry);

    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly) || file.write(icon) != icon.size()) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
