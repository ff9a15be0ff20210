// Reads a screen dump in the format of xwd (also that of the frame buffer file
// Xvfb keeps with -fbdir) and checks or prints pixels of it.
//   xwdprobe FILE X,Y=#rrggbb...   exit 0 when every pixel has its colour
//                                  (within 3 per channel), else 1
//   xwdprobe FILE X,Y...           print each pixel as #rrggbb
//   xwdprobe FILE --png OUT        write the dump as a PNG file
//   xwdprobe FILE --find X,Y=#rrggbb...
//                                  print DX,DY, the first shift (top row
//                                  first) at which every pixel X+DX,Y+DY has
//                                  its colour; exit 1 when there is none

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QRegularExpression>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

// The header's fields, each a 32-bit big-endian number, in file order.
enum Field {
    // The order is the file's: each name is its field's index in the header array, so names not
    // used here must stay too.
    HeaderSize,
    FileVersion,
    PixmapFormat,
    PixmapDepth,
    PixmapWidth,
    PixmapHeight,
    XOffset,
    ByteOrder,
    BitmapUnit,
    BitmapBitOrder,
    BitmapPad,
    BitsPerPixel,
    BytesPerLine,
    VisualClass,
    RedMask,
    GreenMask,
    BlueMask,
    BitsPerRgb,
    ColormapEntries,
    ColorCount,
    // ColorCount is index 19; five more fields, not read here, complete the header's fixed 25 * 4
    // = 100 bytes.
    FieldCount = 25
};

constexpr quint32 ZPixmap = 2;
constexpr int ColorEntrySize = 12;
// Keeps a row's pixels, at most 16384 * 4 = 65536 bytes, far from overflowing 32 bits.
constexpr quint32 MaxSide = 16384;

quint32 bigEndian(const uchar *p)
{
    // Widened before the shift: a byte of 0x80 or more, promoted to int, would reach the sign bit
    // at << 24.
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}

// One channel of a pixel value, scaled to 0..255 whatever the mask's width.
int channel(quint32 value, quint32 mask)
{
    // Without a set bit the loop below would find no end.
    if (mask == 0)
        return 0;
    int shift = 0;
    while (!((mask >> shift) & 1))
        ++shift;
    // The mask's bits are taken to be adjacent. With mask 0xf800 the shift is 11 and max 31, so a
    // field of 16 gives 16 * 255 / 31 = 131 and 31 gives 255.
    const quint32 max = mask >> shift;
    return int(((value & mask) >> shift) * 255 / max);
}

// Fills *image and returns true, or sets *error and returns false; *image is not touched before
// the checks on the header and the file's length have passed.
bool readDump(const QString &path, QImage *image, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    const QByteArray data = file.readAll();
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    if (data.size() < FieldCount * 4) {
        *error = QStringLiteral("too short for a header");
        return false;
    }
    quint32 h[FieldCount];
    for (int i = 0; i < FieldCount; ++i)
        h[i] = bigEndian(bytes + 4 * i);
    if (h[FileVersion] != 7 || h[PixmapFormat] != ZPixmap) {
        *error = QStringLiteral("not a version 7 ZPixmap dump");
        return false;
    }
    const quint32 bpp = h[BitsPerPixel];
    const quint32 width = h[PixmapWidth];
    const quint32 height = h[PixmapHeight];
    if ((bpp != 32 && bpp != 24) || width == 0 || height == 0 || width > MaxSide || height > MaxSide
        || h[BytesPerLine] < width * (bpp / 8)) {
        *error = QStringLiteral("unsupported layout (%1 bits per pixel, %2 x %3)")
                     .arg(bpp)
                     .arg(width)
                     .arg(height);
        return false;
    }
    // The pixels follow the header, whose stated size may go beyond the 100 fixed bytes, and the
    // colour table: 100 + 256 * 12 = 3172, for example. 64-bit sums keep large fields from
    // wrapping around before they are compared with the file size.
    const qint64 pixels = qint64(h[HeaderSize]) + qint64(h[ColorCount]) * ColorEntrySize;
    if (h[HeaderSize] < FieldCount * 4 || h[ColorCount] > 65536
        || pixels + qint64(h[BytesPerLine]) * height > data.size()) {
        *error = QStringLiteral("truncated");
        return false;
    }
    const bool msbFirst = h[ByteOrder] != 0;
    const int size = int(bpp / 8);
    *image = QImage(int(width), int(height), QImage::Format_RGB32);
    for (quint32 y = 0; y < height; ++y) {
        const uchar *row = bytes + pixels + qint64(h[BytesPerLine]) * y;
        auto *out = reinterpret_cast<QRgb *>(image->scanLine(int(y)));
        for (quint32 x = 0; x < width; ++x) {
            const uchar *p = row + x * size;
            quint32 value = 0;
            // Builds the value in the dump's byte order, not the host's: the bytes 4f 38 16 00
            // with the least significant first give 0x0016384f, as do 00 16 38 4f with the most
            // significant first.
            for (int b = 0; b < size; ++b)
                value |= quint32(p[b]) << (8 * (msbFirst ? size - 1 - b : b));
            out[x] = qRgb(channel(value, h[RedMask]), channel(value, h[GreenMask]),
                          channel(value, h[BlueMask]));
        }
    }
    return true;
}

bool close(QRgb a, QRgb b)
{
    // Per channel, not summed: #16384f matches #193b4c, but not #1a384f.
    constexpr int tolerance = 3;
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
           && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

struct Probe
{
    QPoint point;
    QRgb colour;
    // Tells a probe without a colour from one that asks for black, which the colour field alone
    // would not.
    bool hasColour;
};

bool parseProbes(int first, int argc, char *argv[], QList<Probe> *probes)
{
    static const QRegularExpression point(QStringLiteral("^(\\d+),(\\d+)(?:=(#[0-9a-fA-F]{6}))?$"));
    for (int i = first; i < argc; ++i) {
        const QRegularExpressionMatch match = point.match(QString::fromLocal8Bit(argv[i]));
        if (!match.hasMatch()) {
            std::fprintf(stderr, "xwdprobe: '%s' is not X,Y or X,Y=#rrggbb\n", argv[i]);
            return false;
        }
        probes->append({QPoint(match.captured(1).toInt(), match.captured(2).toInt()),
                        QColor(match.captured(3)).rgb(), !match.captured(3).isEmpty()});
    }
    return true;
}

// Where the picture the probes describe lies in @p image.
int find(const QImage &image, const QList<Probe> &probes)
{
    QRect extent;
    for (const Probe &probe : probes) {
        if (!probe.hasColour) {
            std::fprintf(stderr, "xwdprobe: --find needs a colour for each point\n");
            return 2;
        }
        // Grows to the smallest rectangle around the points, whose right and bottom edges limit
        // the shifts.
        extent |= QRect(probe.point, QSize(1, 1));
    }
    // Shifts start at 0 and end where the outermost probe would leave the image: with probes up to
    // (30, 40) in 240 x 320 pixels, dx runs to 209 and dy to 279. So pixel() is not asked for a
    // point outside.
    for (int dy = 0; dy + extent.bottom() < image.height(); ++dy) {
        for (int dx = 0; dx + extent.right() < image.width(); ++dx) {
            bool all = true;
            for (const Probe &probe : probes) {
                if (!close(image.pixel(probe.point + QPoint(dx, dy)), probe.colour)) {
                    all = false;
                    break;
                }
            }
            if (all) {
                std::printf("%d,%d\n", dx, dy);
                return 0;
            }
        }
    }
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: xwdprobe FILE X,Y[=#rrggbb]... | FILE --png OUT"
                             " | FILE --find X,Y=#rrggbb...\n");
        return 2;
    }
    QImage image;
    QString error;
    if (!readDump(QString::fromLocal8Bit(argv[1]), &image, &error)) {
        std::fprintf(stderr, "xwdprobe: %s: %s\n", argv[1], qPrintable(error));
        return 2;
    }
    if (QByteArray(argv[2]) == "--png") {
        // The count is checked first, as there is no file name in argv[3] without it.
        if (argc != 4 || !image.save(QString::fromLocal8Bit(argv[3]))) {
            std::fprintf(stderr, "xwdprobe: cannot write the PNG file\n");
            return 2;
        }
        return 0;
    }

    const bool finding = QByteArray(argv[2]) == "--find";
    QList<Probe> probes;
    if (!parseProbes(finding ? 3 : 2, argc, argv, &probes))
        return 2;
    // find() returns the exit status itself: 0 for found, 1 for not found, 2 for a probe without a
    // colour.
    if (finding)
        return probes.isEmpty() ? 2 : find(image, probes);
    bool allMatch = true;
    for (const Probe &probe : probes) {
        const int x = probe.point.x();
        const int y = probe.point.y();
        if (!image.rect().contains(x, y)) {
            std::fprintf(stderr, "xwdprobe: %d,%d lies outside the %d x %d screen\n", x, y,
                         image.width(), image.height());
            return 2;
        }
        const QRgb seen = image.pixel(x, y);
        const QString seenName = QColor(seen).name();
        if (!probe.hasColour) {
            std::printf("%d,%d %s\n", x, y, qPrintable(seenName));
        } else if (!close(seen, probe.colour)) {
            std::printf("%d,%d is %s, not %s\n", x, y, qPrintable(seenName),
                        qPrintable(QColor(probe.colour).name()));
            // The loop goes on after a mismatch, so one run can report several wrong pixels; a
            // point outside the image ends it with 2 at once.
            allMatch = false;
        }
    }
    return allMatch ? 0 : 1;
}
