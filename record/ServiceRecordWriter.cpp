// Writing a service record to disk: the PDF (A4, laid out by Qt's rich-text engine, with a
// footer line on every sheet) and the HTML beside it. Both go through QSaveFile, so a record
// that cannot be written whole leaves no half-written file behind and is never reported done.
#include "record/ServiceRecord.h"

#include "files/OutputFile.h"
#include "record/ServiceRecordHtml.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

namespace {

constexpr int Resolution = 300; // dots per inch of the PDF's coordinate system
const QString FontFamily = QStringLiteral("DejaVu Sans");

void setError(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
}

QString cannotWrite(const QString& path, const QString& reason)
{
    return QCoreApplication::translate("ServiceRecord", "Cannot write %1: %2").arg(path, reason);
}

// Lays the record out on A4 sheets and prints it into `out`; false when the PDF engine
// refuses to start.
bool printRecord(const ServiceRecord& record, QIODevice* out)
{
    QPdfWriter writer(out);
    writer.setResolution(Resolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(22, 20, 22, 14), QPageLayout::Millimeter));
    writer.setCreator(serviceRecordFooterLine(record));
    writer.setTitle(record.ownMmsi.isEmpty()
                        ? QCoreApplication::translate("ServiceRecord", "Service record")
                        : QCoreApplication::translate("ServiceRecord", "Service record — MMSI %1")
                              .arg(record.ownMmsi));

    QTextDocument document;
    document.documentLayout()->setPaintDevice(&writer);
    document.setDefaultFont(QFont(FontFamily, 10));
    document.setDocumentMargin(0);
    document.setHtml(serviceRecordHtml(record, RecordMedium::Pdf));

    QPainter painter;
    if (!painter.begin(&writer))
        return false;

    // The footer sits below the body: a thin rule, then one line of small grey text.
    QFont footerFont(FontFamily);
    footerFont.setPointSizeF(7.5);
    const QFontMetricsF footerMetrics(footerFont, &writer);
    const QRectF sheet = writer.pageLayout().paintRectPixels(Resolution);
    const qreal footerHeight = footerMetrics.height() * 4;
    const QSizeF body(sheet.width(), sheet.height() - footerHeight);
    document.setPageSize(body);

    const int pages = document.pageCount();
    const QString footerLine = serviceRecordFooterLine(record);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        painter.save();
        const qreal top = page * body.height();
        painter.translate(0, -top);
        document.drawContents(&painter, QRectF(QPointF(0, top), body));
        painter.restore();

        const qreal ruleY = sheet.height() - footerMetrics.height() * 1.6;
        painter.setPen(QPen(QColor(0x99, 0x99, 0x99), Resolution / 150.0));
        painter.drawLine(QPointF(0, ruleY), QPointF(sheet.width(), ruleY));
        painter.setFont(footerFont);
        painter.setPen(QColor(0x55, 0x55, 0x55));
        const QRectF footerRect(0, ruleY, sheet.width(), sheet.height() - ruleY);
        painter.drawText(footerRect, Qt::AlignLeft | Qt::AlignBottom, footerLine);
        painter.drawText(
            footerRect, Qt::AlignRight | Qt::AlignBottom,
            QCoreApplication::translate("ServiceRecord", "Page %1 of %2").arg(page + 1).arg(pages));
    }
    return painter.end();
}

} // namespace

bool writeServiceRecord(const ServiceRecord& record, const QString& pdfPath, QString* error)
{
    const QString htmlPath = serviceRecordHtmlPath(pdfPath);
    if (QFileInfo(htmlPath).absoluteFilePath() == QFileInfo(pdfPath).absoluteFilePath()) {
        setError(error, cannotWrite(pdfPath, QCoreApplication::translate(
                                                 "ServiceRecord", "the PDF needs a name of its own "
                                                                  "beside the HTML file")));
        return false;
    }

    // A device or a pipe given as either file is refused, never replaced by a regular file.
    for (const QString& path : {pdfPath, htmlPath}) {
        if (const std::optional<QString> problem = outputFileProblem(path)) {
            setError(error, *problem);
            return false;
        }
    }

    QSaveFile pdf(pdfPath);
    if (!pdf.open(QIODevice::WriteOnly)) {
        setError(error, cannotWrite(pdfPath, pdf.errorString()));
        return false;
    }
    QSaveFile html(htmlPath);
    if (!html.open(QIODevice::WriteOnly)) {
        setError(error, cannotWrite(htmlPath, html.errorString()));
        return false;
    }

    if (!printRecord(record, &pdf)) {
        setError(error,
                 cannotWrite(pdfPath, QCoreApplication::translate(
                                          "ServiceRecord", "the PDF could not be laid out")));
        return false;
    }
    html.write(serviceRecordHtml(record).toUtf8());

    // The HTML is committed first: if the PDF then fails, the HTML goes again, so the two files
    // stand or fall together.
    if (!html.commit()) {
        setError(error, cannotWrite(htmlPath, html.errorString()));
        return false;
    }
    if (!pdf.commit()) {
        setError(error, cannotWrite(pdfPath, pdf.errorString()));
        QFile::remove(htmlPath);
        return false;
    }
    return true;
}
