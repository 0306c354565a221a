#pragma once
// A benchmark runs unattended: a message box or dialog that comes up where none should means
// the run went wrong. This prints what it said and ends the program instead of waiting for
// somebody to press OK. A message the run itself brings about (expectMessage()) is answered with
// OK instead, once.

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

// The start of the one message the run is about to bring about.
inline QString& expectedMessage()
{
    static QString start;
    return start;
}

inline void expectMessage(const QString& start)
{
    expectedMessage() = start;
}

inline void failOnAnyDialog(QObject* owner)
{
    auto* watch = new QTimer(owner);
    QObject::connect(watch, &QTimer::timeout, owner, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        auto* box = qobject_cast<QMessageBox*>(dialog);
        if (box && !expectedMessage().isEmpty() && box->text().startsWith(expectedMessage())) {
            expectedMessage().clear();
            box->accept();
            return;
        }
        std::fprintf(stderr, "unexpected dialog \"%s\": %s\n", qPrintable(dialog->windowTitle()),
                     box ? qPrintable(box->text()) : "");
        std::exit(1);
    });
    watch->start(200);
}
