// The program: the application object, start-up, then the message loop until the main window
// closes.
#include "app/Startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    Startup startup;
    return application.exec();
}
