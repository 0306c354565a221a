#pragma once
// The update window on the technician's bench: the window alone, a simulated beacon on a
// pseudo-terminal as its port, somebody to answer the message boxes, and a folder for update
// files. The step machine is ticked by hand unless a test is about the timing itself.

#include "sim/BeaconSimulator.h"
#include "tests/support/ModalAnswerer.h"
#include "update/TForm_BootL.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <functional>

// The sentences the window sends on the way into the bootloader, as they stand on the wire.
inline const QByteArray ResetLine = QByteArrayLiteral("$PQXY,SET,RESET*17\r\n");
inline const QByteArray BootloadLine = QByteArrayLiteral("$PQXY,BOO,QXbootload*5B\r\n");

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

class UpdateWindowBench {
public:
    UpdateWindowBench()
    {
        if (!beacon.start())
            qFatal("beacon simulator: %s", qPrintable(beacon.errorString()));
        PortSettings settings;
        settings.portName = beacon.portName();
        window.setCOM_Port(settings.portName);
        window.setSWver(QStringLiteral("2.3"));
        window.setFileChooser([this](QWidget*) { return chosenFile; });
    }

    // Shows the window as the main window would; true when its port is open.
    bool show(bool admin = false)
    {
        window.setAdmin(admin);
        window.show();
        return window.port().isOpen();
    }

    template <typename T> T* child(const char* name)
    {
        T* found = window.findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("update window has no %s", name);
        return found;
    }

    // Every line of the window's log, empty ones included.
    QStringList log()
    {
        const QString text = child<QPlainTextEdit>("Memo_Log")->toPlainText();
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // "Open update file" with the technician picking `path`.
    void chooseFile(const QString& path)
    {
        chosenFile = path;
        window.BitBtnOpenCryptClick();
    }

    // "Start Update", with the timer left to the test.
    void startByHand()
    {
        window.BitBtn_SendClick();
        window.bootTimer().stop();
    }

    // Ticks the step machine by hand, letting the beacon answer in between: a tick whenever
    // the step has something to do, a short wait while it waits for an answer. Returns
    // whether `done` came true in time.
    bool drive(const std::function<bool()>& done, int timeoutMs = 10000)
    {
        const QDeadlineTimer deadline(timeoutMs);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            const int step = window.step();
            if (step != 0 && step != 3 && step != 6 && step != 52)
                window.Timer_BootLTimer();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(1);
        }
        return true;
    }

    bool driveToStep(int step)
    {
        return drive([this, step] { return window.step() == step; });
    }
    // Until the transfer has cleaned up: file and port closed, step 0.
    bool driveToEnd()
    {
        return drive([this] { return window.step() == 0 && !window.port().isOpen(); });
    }

    QTemporaryDir folder;
    BeaconSimulator beacon;
    TForm_BootL window;
    ModalAnswerer dialogs;
    QString chosenFile;
};
