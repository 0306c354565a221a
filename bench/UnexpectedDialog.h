#pragma once
// A benchmark runs unattended: a message box or dialog that comes up where none should means
// the run went wrong. This prints what it said and ends the program instead of waiting for
// somebody to press OK.

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

inline void failOnAnyDialog(QObject* owner)
{
    auto* watch = new QTimer(owner);
    QObject::connect(watch, &QTimer::timeout, owner, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        const auto* box = qobject_cast<QMessageBox*>(dialog);
        std::fprintf(stderr, "unexpected dialog \"%s\": %s\n", qPrintable(dialog->windowTitle()),
                     box ? qPrintable(box->text()) : "");
        std::exit(1);
    });
    watch->start(200);
}
